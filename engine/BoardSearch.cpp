// The engine's entry point: read the board, ask the move search for its
// moves, and show or play the first one the executor takes.
#include <mutex>
#include <string>

#include "engine/Board.h"
#include "engine/BoardReader.h"

namespace quibblo {

namespace {

// In click mode: the loose piece lowest on screen (largest y; the first of
// equals); nullptr when none has a positive y.
const Cell* LowestLoosePiece(const std::vector<Cell>& pieces) {
    // Points into pieces, so the result holds only while that list is left unchanged.
    const Cell* lowest = nullptr;
    for (const Cell& piece : pieces) {
        if (piece.pixelY > 0 && (lowest == nullptr || piece.pixelY > lowest->pixelY)) {
            lowest = &piece;
        }
    }
    return lowest;
}

}  // namespace

bool Board::FindAndPlayMove() {
    // Cleared before the read, so the pause of an earlier pair move does not linger when this call
    // ends early.
    bonusPause = 0;
    if (!reader_.load()->ReadBoard(*this)) {
        return false;
    }
    // A stop asked for during the read: the worker is ending, start no move.
    if (stopRequest.IsRaised()) {
        return false;
    }
    // Held from the choice to the end of the execution, so the cells a decision names still hold
    // the pieces it was made for.
    std::lock_guard lock(boardLock);
    return SearchAndPlay();
}

// Gives the search its own grid and history, so moves tried there leave liveGrid alone. The
// refused moves are not filled in here; ChooseAndPlay adds them.
SearchPosition Board::CurrentPosition() const {
    SearchPosition position;
    position.grid = liveGrid;
    position.shape = Shape();
    position.history = moveHistory;
    position.fishPairEnabled = leftMarkerFlag || rightMarkerFlag;
    return position;
}

bool Board::SearchAndPlay() {
    lastSearch = SearchRecord{};
    if (clickMode) {
        const Cell* piece = LowestLoosePiece(loosePieces);
        if (piece != nullptr && ClickLoosePiece(piece)) {
            lastSearch.stage = SearchStage::LoosePiece;
        }
        // Also true when no piece was clicked; only lastSearch.stage tells the two cases apart.
        return true;
    }
    if (strategy.load() != SearchStrategy::AsSpecified) {
        return ChooseAndPlay();
    }
    MoveSearch search(CurrentPosition(), strategy.load());
    bool played = false;
    // A decision the executor turns down is dropped and the next one asked for, until one is taken
    // or none is left.
    while (!played) {
        const std::optional<SearchDecision> decision = search.Next();
        if (!decision) {
            break;
        }
        played = PlayDecision(*decision);
    }
    lastSearch.simulations = search.Simulations();
    return played;
}

bool Board::ChooseAndPlay() {
    SearchPosition position = CurrentPosition();
    const std::uint64_t board = GridHash(position.shape, position.grid);
    if (playFlag) {
        // The same hash as before the last move means that move changed nothing on the board. It
        // is noted before RefusedOn is asked, so that the list already contains it.
        if (lastPlayed_ && lastPlayed_->board == board) {
            playMemory.NoteRefused(board, lastPlayed_->move);
            statusText.Set("Move " + FormatMoveString(lastPlayed_->move) + " refused; trying another");
        }
        position.refused = playMemory.RefusedOn(board);
    }
    // Forgotten now, so that a turn that plays nothing leaves no old move to be blamed on the next
    // one.
    lastPlayed_.reset();
    MoveChooser chooser(position, strategy.load(), playMemory);
    bool offered = false;
    std::optional<Choice> played;
    while (!played) {
        const std::optional<Choice> choice = chooser.Next();
        if (!choice) {
            break;
        }
        offered = true;
        if (PlayDecision(choice->decision)) {
            played = choice;
        }
    }
    lastSearch.simulations = chooser.Simulations();
    // Outside play mode the game never sees the move. Recording it would make the unchanged board
    // look like a refusal later.
    if (!playFlag) {
        return played.has_value();
    }
    if (played) {
        playMemory.NotePlayed(board, *played);
        lastPlayed_ = PlayedMove{board, played->decision.Move()};
    } else if (!offered) {
        stuck = true;
        statusText.Set(std::string(kStuckStatus));
    }
    return played.has_value();
}

// The search worked on a copy, so its row and column are turned back into live cells here.
// lastSearch is filled in only after ExecuteMove succeeds and so describes a move that was taken.
bool Board::PlayDecision(const SearchDecision& decision) {
    Cell& source = liveGrid[decision.source.row][decision.source.column];
    Cell* target = &liveGrid[decision.target.row][decision.target.column];
    if (!ExecuteMove(source, target)) {
        return false;
    }
    lastSearch.stage = decision.stage;
    lastSearch.source = decision.source;
    lastSearch.target = decision.target;
    lastSearch.metrics = decision.metrics;
    if (decision.bonusPause > 0) {
        bonusPause = decision.bonusPause;
    }
    // A compared move that cleared at least a group starts the history afresh.
    if (playFlag && decision.metrics && decision.metrics->cleared >= minGroup) {
        moveHistory.clear();
    }
    return true;
}

// On success both pointers lead into liveGrid; on false both are null.
bool Board::EscapeSearch(Cell*& source, Cell*& target) {
    source = nullptr;
    target = nullptr;
    const auto escape = FindEscapeMove(liveGrid, Shape(), moveHistory, {}, strategy.load(), scratch);
    if (!escape) {
        return false;
    }
    source = &liveGrid[escape->source.row][escape->source.column];
    target = &liveGrid[escape->target.row][escape->target.column];
    return true;
}

}  // namespace quibblo
