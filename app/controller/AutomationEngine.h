#pragma once

#include "capture/ScreenBoardReader.h"

namespace quibblo {

class Board;

// The two engine operations the controller starts: one search (which plays
// the move found when the Board's playFlag is set, and otherwise records it
// as the hint) and the check that the game window is still there.
class AutomationEngine {
public:
    virtual ~AutomationEngine() = default;

    // True when a move was found and played or recorded.
    virtual bool FindAndPlayMove() = 0;
    // True when the Board's gameWindow is, or now becomes, a live window.
    virtual bool EnsureGameWindow() = 0;
};

// The engine of a Board reading the real screen: it owns the screen reader
// and installs it in the Board. The Board must outlive it.
class BoardEngine final : public AutomationEngine {
public:
    explicit BoardEngine(Board& board);

    bool FindAndPlayMove() override;
    bool EnsureGameWindow() override;

    // What the reader recognised: the game screen and its button picture.
    const GameScreen& Screen() const { return reader_.gameScreen; }
    GameScreen& Screen() { return reader_.gameScreen; }

private:
    Board& board_;
    ScreenBoardReader reader_;
};

}  // namespace quibblo
