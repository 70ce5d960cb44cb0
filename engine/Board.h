#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Cell.h"
#include "engine/GameGeometry.h"
#include "engine/Grid.h"
#include "engine/GridRules.h"
#include "engine/InputPrimitives.h"
#include "engine/MoveMetrics.h"
#include "engine/MoveSearch.h"
#include "engine/MoveString.h"
#include "engine/PlayMemory.h"
#include "engine/SearchRecord.h"
#include "engine/SharedText.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "platform/StopSignal.h"

namespace quibblo {

class BoardReader;

// The engine's central object: the board of the game being watched, the
// grids the engine works on, the game rules, and the flags through which the
// controller, board reading and the move search talk to each other.
//
// The grids, the scratch lists, moveHistory, loosePieces and the layout
// values are guarded by boardLock. Members read by other threads without the
// lock are atomics or SharedText.
class Board {
public:
    static constexpr int rows = kRows;

    // Every look at the screen and every mouse action goes through desktop;
    // every wait through clock. Both must outlive the Board.
    Board(platform::Desktop& desktop, platform::Clock& clock);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Sets layoutIndex, columns, minGroup and boardLeft from the layout
    // table; false (and nothing changed) for an unknown index.
    bool SetLayout(int index);

    // The grid rules below are those of engine/GridRules.h on this layout,
    // with the Board's scratch lists.
    grid_rules::GridShape Shape() const;

    // --- Grid queries -------------------------------------------------------
    bool InBounds(int r, int k) const { return r >= 0 && r < rows && k >= 0 && k < columns; }
    // The first Empty cell of column k from row 0 down; nullptr when full.
    Cell* FirstEmpty(Grid& grid, int k) const;
    // The lowest piece of column k; nullptr when the column is empty.
    Cell* TopPiece(Grid& grid, int k) const;
    void ResetHints();

    // --- Group rules --------------------------------------------------------
    CellNeighbours Neighbours(Grid& grid, const Cell& cell) const;
    // Appends the 4-connected same-kind group of start to groupScratch, in
    // depth-first order starting with start.
    void SameKindGroup(Grid& grid, const Cell& start);
    // Appends start and every Bubble connected to it through Bubbles to
    // bubbleScratch.
    void BubbleChain(Grid& grid, const Cell& start);
    // Bubble runs above, left and right of each member.
    int BubbleRunCount(const Grid& grid, const CellList& group) const;
    // Empties a plain group of at least minGroup members and every Bubble
    // chain touching it; sets markedOut when a member was marked.
    bool RemoveGroup(Grid& grid, const CellList& group, bool& markedOut);
    // Lets the pieces of every column settle towards row 0, keeping their order.
    void Compact(Grid& grid) const;
    void Renumber(Grid& grid) const;
    void CopyGrid(Grid& target, const Grid& source) const;

    // --- Simulation ---------------------------------------------------------
    // Stacks group (or a Bubble source alone) into the target column from the
    // landing cell target down, then compacts. False when target is nullptr
    // or occupied, or the group would run past the last row.
    bool ApplyMove(Grid& grid, const Cell& source, const CellList& group, const Cell* target);
    // ApplyMove on grid (a copy of the board), then the full cascade and its
    // measurements.
    bool SimulateMove(Grid& grid, const Cell& source, const CellList& group, const Cell* target, MoveMetrics& metrics);
    // Recomputes the groups of liveGrid, removing qualifying ones when asked;
    // true when something was removed.
    bool RegroupLive(bool remove);
    // Compacts liveGrid and recomputes its groups; always false.
    bool SettleLive();
    // Settles liveGrid and clears groups until nothing more clears.
    void ResolveLive();

    // --- Move execution (game area to screen, drags and clicks) ----------------
    // A game-area point on the screen, from the game window's outer rectangle
    // and gameAnchor; nothing while the anchor is unset or the window is gone.
    std::optional<platform::Point> GameToScreen(platform::Point gamePoint) const;
    // Where a cell's column is pressed or released: the centre of the square
    // two rows below the cell, at most the lowest row.
    std::optional<platform::Point> CellToScreen(const Cell& cell) const;
    // The view point that marks a cell's column, from viewClientSize.
    platform::Point CellToHint(const Cell& cell) const;
    // Shows the move (sets the hints) and, with playFlag, drags it in the game
    // window, records it in moveHistory and predicts liveGrid. False when the
    // target is neither empty nor a pair kind, or, with playFlag, when the
    // user holds the primary button or the game is not placed on the screen.
    // Cells are cells of liveGrid; the caller holds boardLock.
    bool ExecuteMove(const Cell& source, const Cell* target);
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

    // --- Move search ----------------------------------------------------------
    // Reads the board through the reader, then searches and shows or plays
    // one move; true when a move was shown or played. Takes boardLock after
    // the read.
    bool FindAndPlayMove();
    // The search on the board already in liveGrid (read and resolved): the
    // click-mode move, or the first of the move search's decisions that
    // ExecuteMove takes. The caller holds boardLock.
    bool SearchAndPlay();
    // What the move search is given: liveGrid, the layout, moveHistory and
    // the markers. The caller holds boardLock.
    SearchPosition CurrentPosition() const;
    // Shows or plays one decision through ExecuteMove and records it in
    // lastSearch; false when ExecuteMove refuses it.
    bool PlayDecision(const SearchDecision& decision);
    // The search with automatic play's memory: in play mode a move after
    // which the board did not change is remembered as refused on that board
    // and skipped, a move back to a board seen since the last clearing move
    // comes last, and when no move is left stuck is raised. The caller holds
    // boardLock.
    bool ChooseAndPlay();
    // The escape move on liveGrid with the current strategy: cells of
    // liveGrid, or false with both nullptr.
    bool EscapeSearch(Cell*& source, Cell*& target);
    // The read that FindAndPlayMove starts with; without one, no game is found.
    void SetReader(BoardReader& reader) { reader_ = &reader; }

    // --- Platform -------------------------------------------------------------
    platform::Desktop& desktop;
    platform::Clock& clock;
    InputPrimitives input;
    // Raised to stop the automation worker: waits outside a running drag end
    // early and FindAndPlayMove starts no move. Whoever raises it clears it
    // once the worker has ended.
    platform::StopSignal stopRequest;

    // --- Layout of the board showing -----------------------------------------
    int columns = kMaxColumns;
    std::uint8_t layoutIndex = 4;
    std::uint8_t minGroup = 5;
    int boardLeft = 146;

    // --- Grids and engine state ---------------------------------------------
    Grid liveGrid{};     // mirrors the game
    Grid stagingGrid{};  // the reader's staging area, and scratch for a single simulation
    grid_rules::RuleScratch scratch;
    CellList& groupScratch = scratch.group;
    CellList& bubbleScratch = scratch.bubbles;
    std::vector<ColumnMove> moveHistory;  // at most 2 moves, oldest first
    // The last moves dragged, oldest first, for bug reports; unlike
    // moveHistory never cleared by the search.
    static constexpr std::size_t kPlayedMovesKept = 10;
    std::vector<ColumnMove> playedMoves;
    std::atomic<platform::Point> sourceHint{platform::Point{}};
    std::atomic<platform::Point> targetHint{platform::Point{}};
    std::atomic<platform::Size> viewClientSize{platform::Size{}};  // client size of the board view
    std::atomic<std::int32_t> bonusPause{0};                       // ms to pause after a pair move
    // Where the screen recogniser found the game area, relative to the game
    // window's outer rectangle; (0, 0) while unknown.
    std::atomic<platform::Point> gameAnchor{platform::Point{}};
    SearchRecord lastSearch;  // how the last search chose its move
    std::atomic<SearchStrategy> strategy{kDefaultStrategy};
    // Refused moves and boards seen, for every strategy but as-specified.
    PlayMemory playMemory;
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
    std::atomic<platform::WindowHandle> gameWindow{platform::kNoWindow};
    std::atomic<platform::WindowHandle> lastGameWindow{platform::kNoWindow};
    SharedText statusText{"Game not found"};
    std::atomic<std::int32_t> captureOffsetX{game_geometry::kCaptureOffsetX};
    std::atomic<bool> gameOverSeen{false};
    std::atomic<bool> scoreScreenShown{false};  // the last screen handled was the score screen
    std::atomic<std::int32_t> waitingCount{0};

private:
    // The last move played by ChooseAndPlay and the board it was played on.
    struct PlayedMove {
        std::uint64_t board = 0;
        ColumnMove move;
    };
    std::optional<PlayedMove> lastPlayed_;
    std::atomic<BoardReader*> reader_;
};

}  // namespace quibblo
