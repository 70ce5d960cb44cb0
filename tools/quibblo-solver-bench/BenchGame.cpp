/*
 * Plays one whole game on a virtual clock and gathers its figures. The loop in Play updates the
 * game, reads its events, and then either lets time pass while the game is busy or takes one turn
 * on the current screen. On the board, the policy names a move and a pointer press and release
 * carry it out; the game's event strings then tell whether it was taken, what was cleared and
 * whether the game is lost. Hashes of the boards seen since the last clear expose circles, and the
 * last board is kept for the post-mortem.
 */
#include "BenchGame.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/BoardEvaluation.h"
#include "engine/GameGeometry.h"
#include "engine/GridRules.h"
#include "engine/PackedBoard.h"
#include "engine/SpecialPairs.h"
#include "platform/ThreadCpuTime.h"
#include "sim/Geometry.h"

namespace quibblo::solver_bench {

namespace {

using game_geometry::kCellPitch;
// The y at which a column is pressed and released: the lowest row's centre.
constexpr int kColumnPressY = game_geometry::RowTop(13) + kCellPitch / 2;
// The y at which a loose piece is caught.
constexpr int kCatchY = 450;
constexpr std::uint32_t kStepMs = 50;

// One object plays one game, since nothing resets its counters. The clock callback given to game_
// captures this, so the object must stay at one address for as long as the game may call it.
class GameRun {
public:
    // The policy's seed is the game's with a fixed pattern of bits flipped: the two start from
    // different numbers, yet the same seed repeats the same pair.
    GameRun(PolicyKind policy, std::uint64_t seed, int moveLimit)
        : game_(seed, [this] { return now_; }), policy_(policy, seed ^ 0x9E3779B97F4A7C15ULL), moveLimit_(moveLimit) {}

    // Failed turns pass no virtual time, so up to kStallLimit of them in a row ask the policy
    // again about the same board. Any turn that does something, a button press included, sets the
    // count back to 0, while waiting on a busy game leaves it as it is.
    GameResult Play() {
        Press(sim::geo::kSplashPlay);
        int stalls = 0;
        while (!lost_ && result_.moves < moveLimit_) {
            if (stalls >= kStallLimit) {
                result_.end = game_.FinalWell().PieceCount() == 0 ? GameEnd::Emptied : GameEnd::Stalled;
                return result_;
            }
            game_.Update();
            CollectEvents();
            if (lost_) {
                break;
            }
            if (game_.Busy()) {
                Wait(kStepMs);
                continue;
            }
            stalls = TakeTurn() ? 0 : stalls + 1;
        }
        // A loss outranks the limit: when the move that reaches moveLimit_ also ends the game, the
        // result is Lost.
        result_.end = lost_ ? GameEnd::Lost : GameEnd::MoveLimit;
        if (lost_) {
            result_.postMortem = PostMortemOf(lastBoard_);
        }
        return result_;
    }

private:
    void Wait(std::uint32_t ms) { now_ += ms; }

    void Press(const sim::Box& box) { Click(box.CentreX(), box.CentreY()); }

    void Click(int x, int y) {
        game_.PointerDown(x, y);
        game_.PointerUp(x, y);
    }

    // One turn on the current screen; false when nothing could be done.
    bool TakeTurn() {
        using sim::Screen;
        namespace geo = sim::geo;
        // Reaching a score or new-game screen counts as a loss by itself, even if no gameover
        // event was read.
        switch (game_.CurrentScreen()) {
            case Screen::Playing: return PlayBoardMove();
            case Screen::LooseRound: CatchLowestPiece(); return true;
            case Screen::Splash: Press(geo::kSplashPlay); return true;
            case Screen::LevelIntro: Press(geo::kLevelIntroOk); return true;
            case Screen::LevelComplete: Press(geo::kLevelCompleteOk); return true;
            case Screen::BonusIntro: Press(geo::kBonusIntroOk); return true;
            case Screen::BonusResult: Press(geo::kBonusResultOk); return true;
            case Screen::PairNotice: Press(geo::kPairNoticeOk); return true;
            case Screen::Paused: Press(geo::kResume); return true;
            case Screen::ScoreUpper:
            case Screen::ScoreLower:
            case Screen::ScoreDark:
            case Screen::NewGamePrompt:
            case Screen::PlayAgainPrompt: lost_ = true; return true;
        }
        return false;
    }

    // Returns true only if the game took the move. The board is stored before the choice, so if
    // the move ends the game, the post-mortem looks at the board it was played on.
    bool PlayBoardMove() {
        // A board is counted once per move that led to it: a turn after a
        // refused move or no move at all shows the same board again.
        if (boardIsNew_) {
            CountCircle();
        }
        boardIsNew_ = false;
        lastBoard_ = PositionOf(game_, {});
        NoteNearLoss();
        // The clock covers Choose alone, not the pointer events or the game's update. An answer of
        // no move is timed too, so choiceMs can hold more entries than playedMoves.
        const auto start = platform::CurrentThreadCpuTime();
        const std::optional<ColumnMove> move = policy_.Choose(game_);
        const std::chrono::duration<double, std::milli> took = platform::CurrentThreadCpuTime() - start;
        result_.choiceMs.push_back(took.count());
        if (!move) {
            return false;
        }
        // The pointer calls report nothing here, so a taken move is recognised by its "move "
        // event, which raises result_.moves in CollectEvents.
        const int movesBefore = result_.moves;
        boardBeforeMove_ = lastBoard_;
        const int left = game_.Layout().boardLeft;
        // Presses the middle of the source column and releases over the middle of the target: for
        // column 2, x is left plus two and a half pitches.
        game_.PointerDown(left + kCellPitch * move->from + kCellPitch / 2, kColumnPressY);
        game_.PointerUp(left + kCellPitch * move->to + kCellPitch / 2, kColumnPressY);
        game_.Update();
        CollectEvents();
        // boardIsNew_ stays false here, so the next turn does not count the unchanged board as a
        // repeat.
        if (result_.moves == movesBefore) {
            policy_.MoveRefused();
            return false;
        }
        result_.playedMoves.push_back(*move);
        boardIsNew_ = true;
        return true;
    }

    // A board that shows again with nothing cleared since it last showed
    // closes a circle of moves; a forced one when every move the game took
    // from the board before led back to a board seen.
    void CountCircle() {
        const SearchPosition position = PositionOf(game_, {});
        const std::uint64_t board = GridHash(position.shape, position.grid);
        if (std::find(boardsSinceClear_.begin(), boardsSinceClear_.end(), board) != boardsSinceClear_.end()) {
            // boardBeforeMove_ is set by this point: the list can only hold a match after an
            // earlier board turn, since the very first board meets an empty list.
            if (SomeMoveAvoidsSeen(boardBeforeMove_, boardsSinceClear_)) {
                ++result_.circles;
            } else {
                ++result_.forcedRepeats;
            }
        } else {
            boardsSinceClear_.push_back(board);
        }
    }

    // Keeps when the boards began to be near a loss without a break.
    void NoteNearLoss() {
        const PackedBoard board = PackedBoard::FromGrid(lastBoard_.shape, lastBoard_.grid);
        // If the boards after moves 10 and 11 are near a loss, the start stays 10; a board that is
        // not resets it to -1, and a near one after move 13 starts again at 13.
        if (!LossNear(board)) {
            nearLossSince_ = -1;
        } else if (nearLossSince_ < 0) {
            nearLossSince_ = result_.moves;
            tallestThen_ = board.TallestHeight();
        }
    }

    PostMortem PostMortemOf(const SearchPosition& last) const {
        PostMortem report;
        report.level = game_.Level();
        report.layout = game_.Layout().index;
        const PackedBoard board = PackedBoard::FromGrid(last.shape, last.grid);
        report.tallest = board.TallestHeight();
        report.nearLossSince = nearLossSince_;
        // tallestThen_ keeps its old value after a run of near-loss boards is broken, so it is
        // reported only while such a run is open.
        report.tallestThen = nearLossSince_ >= 0 ? tallestThen_ : 0;
        PackedBoard after;
        PackedMove move;
        for (int from = 0; from < board.Columns(); ++from) {
            for (int to = 0; to < board.Columns(); ++to) {
                if (board.Play(from, to, last.fishPairEnabled, after, move) && after.TallestHeight() < kRows) {
                    ++report.savingMoves;
                }
            }
        }
        return report;
    }

    void CatchLowestPiece() {
        // y grows downwards, so the lowest piece has the greatest y; of equal ones the first is
        // kept.
        const sim::LoosePiece* lowest = nullptr;
        for (const sim::LoosePiece& piece : game_.LoosePieces()) {
            if (lowest == nullptr || piece.y > lowest->y) {
                lowest = &piece;
            }
        }
        if (lowest != nullptr) {
            Click(lowest->x, kCatchY);
        }
        // Time must pass even when there is nothing to catch: this turn counts as a success, so
        // the stall limit would not end a round whose clock stood still.
        Wait(kStepMs);
    }

    void CollectEvents() {
        for (const std::string& event : game_.TakeEvents()) {
            // rfind with position 0 is a prefix test. For "cleared 6", the number starts after the
            // eight characters of "cleared ", so 6 is added.
            if (event.rfind("move ", 0) == 0) {
                ++result_.moves;
            } else if (event.rfind("cleared ", 0) == 0) {
                result_.piecesCleared += std::stoi(event.substr(8));
                boardsSinceClear_.clear();
            } else if (event.rfind("pair ", 0) == 0) {
                boardsSinceClear_.clear();
            } else if (event.rfind("gameover ", 0) == 0) {
                lost_ = true;
            }
        }
        // Copied at each collection, so the result holds the latest score however the run ends.
        // The last-layout flag below is never taken back.
        result_.score = game_.Score();
        if (game_.Layout().index == static_cast<int>(sim::geo::kLayouts.size()) - 1) {
            result_.reachedLastLayout = true;
        }
    }

    // Declared before game_ so that it is already initialised if the game's constructor asks for
    // the time.
    std::uint32_t now_ = 0;
    sim::Game game_;
    Policy policy_;
    GameResult result_;
    std::vector<std::uint64_t> boardsSinceClear_;
    SearchPosition boardBeforeMove_;
    SearchPosition lastBoard_;  // the board of the last board turn
    int nearLossSince_ = -1;
    int tallestThen_ = 0;
    const int moveLimit_;
    // Starts true so that the opening board enters the list of boards seen.
    bool boardIsNew_ = true;
    bool lost_ = false;
};

}  // namespace

// The hashes in seen must come from GridHash over resolved grids of the same shape, as CountCircle
// makes them; otherwise equal boards would not match.
bool SomeMoveAvoidsSeen(const SearchPosition& position, const std::vector<std::uint64_t>& seen) {
    using namespace grid_rules;
    Grid grid = position.grid;
    RuleScratch scratch;
    for (int from = 0; from < position.shape.columns; ++from) {
        for (int to = 0; to < position.shape.columns; ++to) {
            const Cell* piece = TopPiece(grid, from);
            const Cell* top = TopPiece(grid, to);
            // Only the piece being moved must be unpinned; the one it lands on may be pinned. Both
            // directions of a pair are tried, as the loops cover each ordered pair of columns.
            if (from != to && piece != nullptr && top != nullptr && !piece->pinned &&
                SpecialPairPause(piece->kind, top->kind, position.fishPairEnabled) > 0) {
                return true;  // a pair leaves the board
            }
        }
    }
    for (const SearchDecision& move :
         EscapeMoves(grid, position.shape, {}, {}, SearchStrategy::Classic, scratch, kMaxColumns * kMaxColumns)) {
        // Each move is tried on its own copy. The group holds pointers into that copy, so the copy
        // has to exist before the group is gathered.
        Grid after = grid;
        Cell& source = after[move.source.row][move.source.column];
        CellList group;
        // A bubble travels alone; other pieces take their same-kind group along.
        if (source.kind == PieceKind::Bubble) {
            group.push_back(&source);
        } else {
            SameKindGroup(position.shape, after, source, group);
        }
        MoveMetrics metrics;
        SimulateMove(position.shape, after, source, group, FirstEmpty(after, move.target.column), metrics, scratch);
        if (std::find(seen.begin(), seen.end(), GridHash(position.shape, after)) == seen.end()) {
            return true;
        }
    }
    return false;
}

GameResult PlayGame(PolicyKind policy, std::uint64_t seed, int moveLimit) {
    auto run = std::make_unique<GameRun>(policy, seed, moveLimit);
    return run->Play();
}

}  // namespace quibblo::solver_bench
