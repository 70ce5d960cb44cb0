#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Grid.h"
#include "engine/GridRules.h"
#include "engine/MoveSearch.h"

namespace quibblo {

// The status automatic play shows when no move is left to try.
inline constexpr std::string_view kStuckStatus = "Stuck: no move left";
// The status when a single move was asked for and none is left.
inline constexpr std::string_view kNoMoveLeftStatus = "No move left";

// A hash of the used cells of a grid (kind, marker, pin), for telling boards
// apart.
std::uint64_t GridHash(const grid_rules::GridShape& shape, const Grid& grid);
// The pieces in the used columns of a grid.
int PieceCount(const grid_rules::GridShape& shape, const Grid& grid);

struct Choice;

// What automatic play remembers across moves that the search alone cannot
// know: the moves the game refused on a board, and the boards seen since the
// last move that cleared something. Both are bounded; the oldest entries go
// first.
class PlayMemory {
public:
    static constexpr std::size_t kRefusedLimit = 64;
    static constexpr std::size_t kSeenLimit = 256;

    void NoteRefused(std::uint64_t board, const ColumnMove& move);
    // The moves refused on this board, for SearchPosition::refused.
    std::vector<ColumnMove> RefusedOn(std::uint64_t board) const;

    // A board the game showed before a move; seen again, it becomes the
    // newest.
    void NoteSeen(std::uint64_t board);
    bool Seen(std::uint64_t board) const;
    // 0 for the board seen longest ago, counting up to the newest; boards
    // not seen come after all.
    std::size_t SeenOrder(std::uint64_t board) const;
    // A move cleared something: the boards before it cannot come back.
    void ForgetSeen() { seen_.clear(); }
    // The choice was played on board, which is remembered. The boards before
    // are forgotten once the move before is known to be taken (board is not
    // the one it was played on) when that move cleared something, or when
    // board is not the one it was predicted to leave: the game then brought
    // or took pieces the search could not foresee, a new row that may have
    // cleared with others. A refused clearing move forgets nothing.
    void NotePlayed(std::uint64_t board, const Choice& choice);
    void Clear();

private:
    struct Refusal {
        std::uint64_t board = 0;
        ColumnMove move;
    };
    std::deque<Refusal> refused_;
    std::deque<std::uint64_t> seen_;
    struct LastPlayed {
        std::uint64_t board = 0;
        std::uint64_t boardAfter = 0;
        bool clears = false;
    };
    std::optional<LastPlayed> last_;
};

// A decision together with what it is predicted to do.
struct Choice {
    SearchDecision decision;
    std::uint64_t boardAfter = 0;  // hash of the board after the move and its cascade
    bool clears = false;           // pieces leave the board (a cleared group or a pair)
    bool circle = false;           // the board after it was seen since the last clearing move
};

// The search's decisions in its order, except that a move leading back to a
// board seen since the last clearing move comes only after every other one:
// after the search's own moves come the other moves the game takes (escape
// moves that ignore the history), those that avoid a circle first. A move
// the search found doomed comes last of all: a circle is better than a lost
// game. The position's refused list should hold the memory's refusals for
// it.
class MoveChooser {
public:
    MoveChooser(const SearchPosition& position, SearchStrategy strategy, const PlayMemory& memory,
                const platform::StopSignal* stop = nullptr);

    std::optional<Choice> Next();
    int Simulations() const { return search_.Simulations(); }
    // The search was cut short by the stop signal: nothing more is offered.
    bool Stopped() const { return search_.Stopped(); }

private:
    Choice Predict(const SearchDecision& decision);

    grid_rules::GridShape shape_;
    Grid grid_;
    std::vector<ColumnMove> refused_;
    const PlayMemory& memory_;
    MoveSearch search_;
    std::vector<Choice> circles_;
    std::size_t nextCircle_ = 0;
    std::vector<Choice> doomed_;
    std::size_t nextDoomed_ = 0;
    std::vector<ColumnMove> searched_;  // every move the search gave
    bool lastResortQueued_ = false;
    grid_rules::RuleScratch scratch_;
};

}  // namespace quibblo
