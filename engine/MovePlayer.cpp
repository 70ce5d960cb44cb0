// The engine's entry point: read the board, ask the move search for its
// moves, and show or play the first one the executor takes.
#include "engine/MovePlayer.h"

#include <mutex>
#include <string>

#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "engine/StatusTexts.h"

namespace quibblo {

namespace {

// In click mode: the loose piece lowest on screen (largest y; the first of
// equals); nullptr when none has a positive y.
const Cell* LowestLoosePiece(const std::vector<Cell>& pieces) {
    const Cell* lowest = nullptr;
    for (const Cell& piece : pieces) {
        if (piece.pixelY > 0 && (lowest == nullptr || piece.pixelY > lowest->pixelY)) {
            lowest = &piece;
        }
    }
    return lowest;
}

}  // namespace

MovePlayer::MovePlayer(Board& board, MoveExecutor& executor, BoardReader& reader)
    : board_(board), executor_(executor), reader_(reader) {}

bool MovePlayer::FindAndPlayMove() {
    board_.bonusPause = 0;
    if (!reader_.ReadBoard(board_)) {
        return false;
    }
    // A stop asked for during the read: the worker is ending, start no move.
    if (board_.stopRequest.IsRaised()) {
        return false;
    }
    std::lock_guard lock(board_.boardLock);
    return SearchAndPlay();
}

SearchPosition MovePlayer::CurrentPosition() const {
    SearchPosition position;
    position.grid = board_.liveGrid;
    position.shape = board_.Shape();
    position.history = board_.moveHistory;
    position.fishPairEnabled = board_.leftMarkerFlag || board_.rightMarkerFlag;
    position.movesUntilNewRow = board_.movesUntilNewRow;
    position.layout = FindLayout(board_.layoutIndex);
    return position;
}

bool MovePlayer::SearchAndPlay() {
    board_.lastSearch = SearchRecord{};
    if (board_.clickMode) {
        const Cell* piece = LowestLoosePiece(board_.loosePieces);
        if (piece != nullptr && executor_.ClickLoosePiece(piece)) {
            board_.lastSearch.stage = SearchStage::LoosePiece;
        }
        return true;
    }
    const SearchStrategy strategy = board_.strategy.load();
    if (strategy != SearchStrategy::Unfiltered) {
        return ChooseAndPlay();
    }
    MoveSearch search(CurrentPosition(), strategy);
    bool played = false;
    while (!played) {
        const std::optional<SearchDecision> decision = search.Next();
        if (!decision) {
            break;
        }
        played = PlayDecision(*decision);
    }
    board_.lastSearch.simulations = search.Simulations();
    return played;
}

bool MovePlayer::ChooseAndPlay() {
    SearchPosition position = CurrentPosition();
    const std::uint64_t boardHash = GridHash(position.shape, position.grid);
    if (board_.playFlag) {
        if (lastPlayed_ && lastPlayed_->board == boardHash) {
            playMemory_.NoteRefused(boardHash, lastPlayed_->move);
            board_.statusText.Set("Move " + FormatMoveString(lastPlayed_->move) + " refused; trying another");
        }
        position.refused = playMemory_.RefusedOn(boardHash);
    }
    lastPlayed_.reset();
    MoveChooser chooser(position, board_.strategy.load(), playMemory_, &board_.stopRequest);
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
    board_.lastSearch.simulations = chooser.Simulations();
    if (!board_.playFlag) {
        return played.has_value();
    }
    if (played) {
        playMemory_.NotePlayed(boardHash, *played);
        lastPlayed_ = PlayedMove{boardHash, played->decision.Move()};
    } else if (!offered && !chooser.Stopped()) {
        NoMoveLeft();
    }
    return played.has_value();
}

void MovePlayer::NoMoveLeft() {
    // A single move asked for (Play Hint) never abandons the user's game.
    if (!board_.autoPlay) {
        board_.statusText.Set(std::string(kNoMoveLeftStatus));
        return;
    }
    if (board_.newGameIfStuck && reader_.StartNewGame(board_)) {
        // The boards and refusals of the game left behind do not come back.
        playMemory_.Clear();
        lastPlayed_.reset();
        board_.statusText.Set(std::string(StatusText::StartingNewGame));
        return;
    }
    board_.stuck = true;
    board_.statusText.Set(std::string(kStuckStatus));
}

bool MovePlayer::PlayDecision(const SearchDecision& decision) {
    if (!executor_.Execute(decision)) {
        return false;
    }
    SearchRecord& record = board_.lastSearch;
    record.stage = decision.stage;
    record.source = decision.source;
    record.target = decision.target;
    record.metrics = decision.metrics;
    if (decision.bonusPause > 0) {
        board_.bonusPause = decision.bonusPause;
    }
    // A compared move that cleared at least a group starts the history afresh.
    if (board_.playFlag && decision.metrics && decision.metrics->cleared >= board_.minGroup) {
        board_.moveHistory.clear();
    }
    return true;
}

}  // namespace quibblo
