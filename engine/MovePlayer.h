#pragma once

#include <cstdint>
#include <optional>

#include "engine/BoardReader.h"
#include "engine/MoveSearch.h"
#include "engine/PlayMemory.h"

namespace quibblo {

class Board;
class MoveExecutor;

// The engine's turn: read the board, choose a move with the move search,
// execute it through the executor, and record how it was chosen. Board,
// executor and reader must outlive the player.
class MovePlayer {
public:
    // Without a reader no game is ever found.
    MovePlayer(Board& board, MoveExecutor& executor, BoardReader& reader = NoGameReader());
    MovePlayer(const MovePlayer&) = delete;
    MovePlayer& operator=(const MovePlayer&) = delete;

    // Reads the board through the reader, then searches and shows or plays
    // one move; true when a move was shown or played. Takes boardLock after
    // the read.
    bool FindAndPlayMove();
    // The search on the board already in liveGrid (read and resolved): the
    // click-mode move, or the first of the move search's decisions that the
    // executor takes. The caller holds boardLock.
    bool SearchAndPlay();

private:
    // What the move search is given: liveGrid, the layout, moveHistory and
    // the markers.
    SearchPosition CurrentPosition() const;
    // Every strategy but the unfiltered one: the search with automatic play's
    // memory. In play mode a move after which the board did not change is
    // remembered as refused on that board and skipped, a move back to a
    // board seen since the last clearing move comes last, and when no move
    // is left NoMoveLeft decides what follows.
    bool ChooseAndPlay();
    // In automatic play with newGameIfStuck, the reader starts a new game
    // through the game's screens; when it cannot, or without the option,
    // stuck is raised for the controller, which stops automatic play. A
    // single move (autoPlay off) only says that no move is left.
    void NoMoveLeft();
    // Executes one decision and records it in lastSearch, bonusPause and
    // moveHistory; false when the executor refuses it.
    bool PlayDecision(const SearchDecision& decision);

    // The last move played by ChooseAndPlay and the board it was played on.
    struct PlayedMove {
        std::uint64_t board = 0;
        ColumnMove move;
    };

    Board& board_;
    MoveExecutor& executor_;
    BoardReader& reader_;
    // Refused moves and boards seen, for every strategy but the unfiltered one.
    PlayMemory playMemory_;
    std::optional<PlayedMove> lastPlayed_;
};

}  // namespace quibblo
