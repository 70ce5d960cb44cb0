// The deep search: what it ranks first where it sees further than the
// classic search, the moves it leaves out, how wide it searches by the
// tallest column, and a stop while it searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "engine/DeepSearch.h"
#include "engine/Grid.h"
#include "engine/GridRules.h"
#include "engine/Layout.h"
#include "engine/MoveString.h"
#include "engine/PlayMemory.h"
#include "platform/StopSignal.h"

namespace quibblo {
namespace {

using test::LoadBoardFixture;

std::string FirstMove(const SearchPosition& position, SearchStrategy strategy) {
    MoveSearch search(position, strategy);
    const auto decision = search.Next();
    return decision ? FormatMoveString(decision->Move()) : "none";
}

std::vector<ColumnMove> Ranked(const SearchPosition& position, const platform::StopSignal* stop = nullptr) {
    int simulations = 0;
    std::vector<ColumnMove> moves;
    for (const SearchDecision& decision : RankMovesDeep(position, DeepSearchLimits{}, stop, simulations)) {
        moves.push_back(decision.Move());
    }
    return moves;
}

TEST(DeepSearch, SetsUpAThreePassCascadeWhereClassicOnlyJoinsAMarkedPiece) {
    const SearchPosition position = LoadBoardFixture("deep-cascade-over-marked-join.board");
    EXPECT_EQ(FirstMove(position, SearchStrategy::Classic), "3-0");
    EXPECT_EQ(FirstMove(position, SearchStrategy::Deep), "0-3");
}

TEST(DeepSearch, ANewRowDueRightAfterTheMoveMustFindRoomInEveryColumn) {
    SearchPosition position = LoadBoardFixture("deep-row-due-on-a-full-column.board");
    ASSERT_EQ(position.movesUntilNewRow, 1);
    int simulations = 0;
    const std::vector<SearchDecision> ranked = RankMovesDeep(position, DeepSearchLimits{}, nullptr, simulations);
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(ranked.front().Move().from, 0) << FormatMoveString(ranked.front().Move());
    // Every move that leaves column 0 full is known to lose.
    for (const SearchDecision& decision : ranked) {
        EXPECT_EQ(decision.doomed, decision.Move().from != 0) << FormatMoveString(decision.Move());
    }

    // Without the counter the search cannot know; it takes the points.
    position.movesUntilNewRow = 0;
    EXPECT_EQ(FirstMove(position, SearchStrategy::Deep), "2-3");
}

TEST(DeepSearch, RanksEveryMoveTheGameTakesOnceAndLeavesOutRefusedOnes) {
    SearchPosition position = LoadBoardFixture("deep-cascade-over-marked-join.board");
    const std::vector<ColumnMove> all = Ranked(position);
    // Five columns, none pinned or full, no pair: every source to every other
    // column except a group dropped onto itself.
    EXPECT_EQ(all.size(), 20u);
    for (const ColumnMove& move : all) {
        EXPECT_NE(move.from, move.to);
        EXPECT_EQ(std::count(all.begin(), all.end(), move), 1) << FormatMoveString(move);
    }

    position.refused = {ColumnMove{4, 1}, ColumnMove{3, 0}};
    const std::vector<ColumnMove> left = Ranked(position);
    EXPECT_EQ(left.size(), all.size() - 2);
    for (const ColumnMove& refused : position.refused) {
        EXPECT_EQ(std::count(left.begin(), left.end(), refused), 0) << FormatMoveString(refused);
    }
}

TEST(DeepSearch, APairMoveComesFirstAndIsPredictedToTakeBothPiecesAway) {
    const SearchPosition position = test::ResolvedPosition(test::BoardTextOf(1, {"h H B G . ."}, ""), "pair");
    PlayMemory memory;
    MoveChooser chooser(position, SearchStrategy::Deep, memory);
    const auto choice = chooser.Next();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->decision.Move(), (ColumnMove{0, 1}));
    EXPECT_EQ(choice->decision.bonusPause, 1000);
    EXPECT_TRUE(choice->clears);
    const SearchPosition after = test::ResolvedPosition(test::BoardTextOf(1, {". . B G . ."}, ""), "after");
    EXPECT_EQ(choice->boardAfter, GridHash(after.shape, after.grid));
}

int SimulationsOf(const SearchPosition& position, const DeepSearchLimits& limits) {
    int simulations = 0;
    RankMovesDeep(position, limits, nullptr, simulations);
    return simulations;
}

// A board of the widest layout where no two pieces of a kind touch: every
// column four pieces high but column 0, which is `tallest` high.
SearchPosition BoardWithTallestColumn(int tallest) {
    constexpr const char* kKinds = "RGBY";
    const int columns = FindLayout(4)->columns;
    std::vector<std::string> rows;
    for (int r = 0; r < std::max(tallest, 4); ++r) {
        std::string row;
        for (int k = 0; k < columns; ++k) {
            row += k == 0 ? "" : " ";
            row += (k == 0 ? r < tallest : r < 4) ? kKinds[(r + k) % 4] : '.';
        }
        rows.push_back(row);
    }
    return test::ResolvedPosition(test::BoardTextOf(4, rows, ""), "tallest " + std::to_string(tallest));
}

TEST(DeepSearch, SearchesWiderTheTallerTheTallestColumn) {
    const DeepSearchLimits limits;
    struct Case {
        int tallest;
        DeepSearchWidth DeepSearchLimits::*width;
    };
    for (const Case& c :
         {Case{limits.crowdedFrom - 1, &DeepSearchLimits::calm}, Case{limits.crowdedFrom, &DeepSearchLimits::crowded},
          Case{limits.nearLossFrom - 1, &DeepSearchLimits::crowded},
          Case{limits.nearLossFrom, &DeepSearchLimits::nearLoss}, Case{kRows, &DeepSearchLimits::nearLoss}}) {
        const SearchPosition position = BoardWithTallestColumn(c.tallest);
        DeepSearchLimits only = limits;
        only.calm = only.crowded = only.nearLoss = limits.*c.width;
        EXPECT_EQ(SimulationsOf(position, limits), SimulationsOf(position, only)) << "tallest " << c.tallest;
    }

    // The tiers differ: on the same board, each wider one simulates more.
    const SearchPosition position = BoardWithTallestColumn(limits.crowdedFrom);
    std::vector<int> simulated;
    for (const DeepSearchWidth& width : {limits.calm, limits.crowded, limits.nearLoss}) {
        DeepSearchLimits only = limits;
        only.calm = only.crowded = only.nearLoss = width;
        simulated.push_back(SimulationsOf(position, only));
    }
    EXPECT_LT(simulated[0], simulated[1]);
    EXPECT_LT(simulated[1], simulated[2]);
}

TEST(DeepSearch, AStopEndsTheSearchWithNothingToPlay) {
    const SearchPosition position = LoadBoardFixture("deep-cascade-over-marked-join.board");
    platform::StopSignal stop;
    stop.Raise();
    EXPECT_TRUE(Ranked(position, &stop).empty());

    // Automatic play's chooser then offers nothing either, not even the
    // last-resort moves it keeps for when the search has none.
    PlayMemory memory;
    MoveChooser chooser(position, SearchStrategy::Deep, memory, &stop);
    EXPECT_FALSE(chooser.Next().has_value());
    EXPECT_TRUE(chooser.Stopped());
}

}  // namespace
}  // namespace quibblo
