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
};

// The reader a Board starts with: it never finds a game.
BoardReader& NoGameReader();

}  // namespace quibblo
