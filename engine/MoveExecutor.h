#pragma once

#include <initializer_list>
#include <optional>

#include "engine/GamePlacement.h"
#include "engine/GridRules.h"
#include "engine/InputPrimitives.h"
#include "engine/MoveSearch.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace quibblo {

class Board;

// Turns the moves the search chooses into input in the game window: the
// drag of a column move, the click of the loose-piece variant and of the
// game's own buttons. It owns the way to the screen (desktop, clock, input
// primitives) and where the game sits on it, and writes what a move changes
// on the Board: the hints, and in play mode the history, the moves played
// and the predicted liveGrid.
//
// Every look at the screen and every mouse action goes through desktop,
// every wait through clock; both and the Board must outlive the executor.
class MoveExecutor {
public:
    MoveExecutor(Board& board, platform::Desktop& desktop, platform::Clock& clock);
    MoveExecutor(const MoveExecutor&) = delete;
    MoveExecutor& operator=(const MoveExecutor&) = delete;

    // The screen pixel under a game-area pixel's centre, from the game
    // window's outer rectangle and the placement's mapping; nothing while the
    // game area is not placed or the window is gone.
    std::optional<platform::Point> GameToScreen(platform::Point gamePoint) const;
    // Where a cell's column is pressed or released: the centre of the square
    // two rows below the cell, at most the lowest row.
    std::optional<platform::Point> CellToScreen(CellPosition cell) const;
    // The view point that marks a cell's column, from the Board's viewClientSize.
    platform::Point CellToHint(CellPosition cell) const;

    // Shows the decision's move (sets the hints) and, with playFlag, drags it
    // in the game window, records it in moveHistory and playedMoves and
    // predicts liveGrid. False when the target is neither empty nor a pair
    // kind, or, with playFlag, when the user holds the primary button or the
    // game is not placed on the screen. The caller holds boardLock.
    bool Execute(const SearchDecision& decision);
    // The click-mode move: shows it and, with playFlag, clicks the piece's x
    // near the bottom of the game area. False when there is no piece or, with
    // playFlag, the game is not placed on the screen.
    bool ClickLoosePiece(const Cell* piece);
    // With playFlag, clicks a game-area point and puts the cursor back.
    void ClickGamePoint(platform::Point gamePoint);
    // True when the game window itself shows at every screen point, so that
    // input sent there reaches the game and no window raised over it. False,
    // with the status "Game window covered", otherwise.
    bool GameShowsAt(std::initializer_list<platform::Point> screenPoints);

    platform::Desktop& desktop;
    platform::Clock& clock;
    InputPrimitives input;
    GamePlacement placement;

private:
    // The screen pixel under the middle of a game-area rectangle.
    std::optional<platform::Point> GameAreaCentreOnScreen(platform::Point corner, platform::Size size) const;
    void Drag(platform::Point from, platform::Point to);
    void RecordPlayed(const ColumnMove& move);
    void PredictLiveGrid(CellPosition source, CellPosition target);

    Board& board_;
    grid_rules::RuleScratch scratch_;
};

}  // namespace quibblo
