/*
 * Forwards the two engine operations: the search to the player, the window check to the reader.
 */
#include "app/controller/AutomationEngine.h"

namespace quibblo {

// The reader is declared first, so it exists before the player receives it.
BoardEngine::BoardEngine(Board& board, MoveExecutor& executor)
    : reader_(board, executor), player_(board, executor, reader_) {}

bool BoardEngine::FindAndPlayMove() { return player_.FindAndPlayMove(); }

bool BoardEngine::EnsureGameWindow() { return reader_.EnsureGameWindow(); }

}  // namespace quibblo
