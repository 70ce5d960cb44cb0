#pragma once

#include "capture/ScreenBoardReader.h"
#include "engine/MovePlayer.h"

namespace quibblo {

class Board;
class MoveExecutor;

// The two engine operations the controller starts: one search (which plays
// the move found when the Board's playFlag is set, and otherwise records it
// as the hint) and the check that the game window is still there.
class AutomationEngine {
public:
    virtual ~AutomationEngine() = default;

    // True when a move was found and played or recorded.
    virtual bool FindAndPlayMove() = 0;
    // True when the game window is, or now becomes, a live window.
    virtual bool EnsureGameWindow() = 0;
};

// The engine of a Board reading the real screen: it owns the screen reader
// and the player that reads through it and plays through the executor.
// Board and executor must outlive it.
class BoardEngine final : public AutomationEngine {
public:
    BoardEngine(Board& board, MoveExecutor& executor);

    bool FindAndPlayMove() override;
    bool EnsureGameWindow() override;

    // What the reader recognised: the game screen and its button picture.
    const GameScreen& Screen() const { return reader_.gameScreen; }
    GameScreen& Screen() { return reader_.gameScreen; }

private:
    ScreenBoardReader reader_;
    MovePlayer player_;
};

}  // namespace quibblo
