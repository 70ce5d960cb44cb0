#include "app/controller/AutomationEngine.h"

#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"

namespace quibblo {

bool BoardEngine::FindAndPlayMove() {
    return board_.FindAndPlayMove();
}

bool BoardEngine::EnsureGameWindow() {
    return quibblo::EnsureGameWindow(board_);
}

}  // namespace quibblo
