#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/Cell.h"
#include "engine/Grid.h"
#include "engine/GridRules.h"
#include "engine/Layout.h"
#include "engine/MoveString.h"
#include "engine/SearchRecord.h"
#include "engine/SearchStrategy.h"
#include "engine/SharedText.h"
#include "platform/Geometry.h"
#include "platform/StopSignal.h"

namespace quibblo {

// The board of the game being watched and the state through which the
// controller, board reading, the move search and move execution talk to each
// other: the grids, the layout, the move history, the hints, the flags and
// the status text. The logic lives elsewhere: the grid rules in
// engine/GridRules.h, the search in engine/MoveSearch.h, the turn of read,
// choose, execute and record in engine/MovePlayer.h, the input in
// engine/MoveExecutor.h.
//
// The grids, moveHistory, playedMoves, loosePieces and the layout values are
// guarded by boardLock. Members read by other threads without the lock are
// atomics or SharedText.
class Board {
public:
    static constexpr int rows = kRows;

    Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Sets layoutIndex, columns, minGroup and boardLeft from the layout
    // table; false (and nothing changed) for an unknown index.
    bool SetLayout(int index);
    // The layout as the grid rules take it.
    grid_rules::GridShape Shape() const { return grid_rules::GridShape{columns, minGroup}; }
    // Sets both hints to (-1, -1): no hint.
    void ResetHints();

    // Raised to stop the automation worker: waits outside a running drag end
    // early and FindAndPlayMove starts no move. Whoever raises it clears it
    // once the worker has ended.
    platform::StopSignal stopRequest;

    // --- Layout of the board showing -----------------------------------------
    int columns = kMaxColumns;
    std::uint8_t layoutIndex = kInitialLayout.index;
    std::uint8_t minGroup = kInitialLayout.minGroup;
    int boardLeft = kInitialLayout.boardLeft;

    // --- Grids and engine state ---------------------------------------------
    Grid liveGrid{};                      // mirrors the game
    Grid stagingGrid{};                   // the reader's staging area
    std::vector<ColumnMove> moveHistory;  // at most 2 moves, oldest first
    // The last moves dragged, oldest first, for bug reports; unlike
    // moveHistory never cleared by the search.
    static constexpr std::size_t kPlayedMovesKept = 10;
    std::vector<ColumnMove> playedMoves;
    std::atomic<platform::Point> sourceHint{platform::Point{}};
    std::atomic<platform::Point> targetHint{platform::Point{}};
    std::atomic<platform::Size> viewClientSize{platform::Size{}};  // client size of the board view
    std::atomic<std::int32_t> bonusPause{0};                       // ms to pause after a pair move
    SearchRecord lastSearch;                                       // how the last search chose its move
    std::atomic<SearchStrategy> strategy{kDefaultStrategy};
    // Raised in play mode when no move is left that the game has not
    // refused; the controller clears it.
    std::atomic<bool> stuck{false};
    std::mutex boardLock;

    // --- Shared with the controller ------------------------------------------
    std::atomic<bool> playFlag{false};  // executed moves drive the mouse
    std::atomic<bool> autoPlay{false};
    std::atomic<std::int32_t> cyclePeriod{800};
    std::atomic<std::int32_t> cycleCount{0};
    std::atomic<bool> showHint{false};
    std::atomic<bool> alwaysPlayAgain{true};
    std::atomic<bool> newGameIfStuck{true};
    std::atomic<bool> noMovePlayedYet{true};

    // --- Written by board reading and the screen handler ----------------------
    std::atomic<bool> boardValid{false};
    std::atomic<bool> clickMode{false};
    std::vector<Cell> loosePieces;
    std::atomic<bool> looseScanned{false};
    std::atomic<bool> rightMarkerFlag{false};
    std::atomic<bool> leftMarkerFlag{false};
    // The moves until the next new row, as the game's counter showed it at
    // the last read of the board; 0 when it could not be read.
    std::atomic<std::int32_t> movesUntilNewRow{0};
    SharedText statusText{"Game not found"};
    std::atomic<bool> gameOverSeen{false};
    std::atomic<bool> scoreScreenShown{false};  // the last screen handled was the score screen
    std::atomic<std::int32_t> waitingCount{0};
};

}  // namespace quibblo
