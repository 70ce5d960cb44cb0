#include "app/controller/AutomationEngine.h"

#include "engine/Board.h"

namespace quibblo {

BoardEngine::BoardEngine(Board& board) : board_(board), reader_(board) { board_.SetReader(reader_); }

bool BoardEngine::FindAndPlayMove() { return board_.FindAndPlayMove(); }

bool BoardEngine::EnsureGameWindow() { return reader_.EnsureGameWindow(); }

}  // namespace quibblo
