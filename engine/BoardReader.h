#pragma once

namespace quibblo {

class Board;

// The read that starts every move search: keep the game window, find the
// game area and read the playing board into liveGrid, resolved. Returns
// false, leaving the status text set, when there is no game or no readable
// board; the search then does not run.
class BoardReader {
public:
    virtual ~BoardReader() = default;
    virtual bool ReadBoard(Board& board) = 0;
    // Leaves the playing board for a new game through the game's own
    // screens, pressing its buttons as a player would; false when the game
    // showed no way there. The next read answers the new-game prompt. Runs
    // inside a search, with boardLock held.
    virtual bool StartNewGame(Board& board) = 0;
};

// The reader a Board starts with: it never finds a game.
BoardReader& NoGameReader();

}  // namespace quibblo
