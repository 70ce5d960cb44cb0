// The move search's strategies on the board files that show where they
// differ, and the ranked list of decisions the executor falls back through.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "engine/GridRules.h"
#include "engine/MoveSearch.h"
#include "engine/MoveString.h"

namespace quibblo {
namespace {

using test::LoadBoardFixture;

// The first decision as "stage k-l", or "none".
std::string FirstDecision(const SearchPosition& position, SearchStrategy strategy) {
    MoveSearch search(position, strategy);
    const auto decision = search.Next();
    if (!decision) {
        return "none";
    }
    const char* stage = decision->stage == SearchStage::Escape ? "escape" : "other";
    return std::string(stage) + " " + FormatMoveString(decision->Move());
}

// Every decision the search gives, in its order, as "k-l".
std::vector<std::string> AllDecisions(const SearchPosition& position, SearchStrategy strategy) {
    MoveSearch search(position, strategy);
    std::vector<std::string> moves;
    while (const auto decision = search.Next()) {
        moves.push_back(FormatMoveString(decision->Move()));
    }
    return moves;
}

TEST(SearchStrategy, ClassicLeavesOutMovesTheGameRefuses) {
    struct Case {
        const char* board;
        const char* unfiltered;
        const char* classic;
    };
    const Case cases[] = {
        {"escape-pinned-source.board", "escape 0-5", "escape 1-5"},
        {"escape-onto-own-group.board", "escape 0-1", "escape 0-7"},
        {"escape-group-does-not-fit.board", "escape 0-7", "none"},
        {"lookahead-onto-own-group.board", "other 2-3", "other 0-3"},
    };
    for (const Case& c : cases) {
        const SearchPosition position = LoadBoardFixture(c.board);
        EXPECT_EQ(FirstDecision(position, SearchStrategy::Unfiltered), c.unfiltered) << c.board;
        EXPECT_EQ(FirstDecision(position, SearchStrategy::Classic), c.classic) << c.board;
    }
}

TEST(SearchStrategy, ClassicOffersAMoveIntoABoardWithoutMovesOnlyAfterEveryOther) {
    // Taken from a demo game that the classic search left stuck: its
    // crowding escape 4-5, and the moves 4-6 and 4-7, leave no move the game
    // takes; the other five moves the game takes leave some.
    SearchPosition position = LoadBoardFixture("crowded-escape-into-dead-end.board");
    const std::vector<std::string> deadEnds{"4-5", "4-6", "4-7"};
    const auto isDeadEnd = [&](const std::string& move) {
        return std::find(deadEnds.begin(), deadEnds.end(), move) != deadEnds.end();
    };
    const std::vector<std::string> offered = AllDecisions(position, SearchStrategy::Classic);
    ASSERT_FALSE(offered.empty());
    EXPECT_FALSE(isDeadEnd(offered.front())) << offered.front();
    const auto firstDeadEnd = std::find_if(offered.begin(), offered.end(), isDeadEnd);
    EXPECT_TRUE(std::all_of(firstDeadEnd, offered.end(), isDeadEnd)) << testing::PrintToString(offered);

    // With every move that leaves a move refused, the others are still
    // offered: a board that ends the game is better than no move at all.
    position.refused = {ColumnMove{4, 0}, ColumnMove{4, 1}, ColumnMove{4, 2}, ColumnMove{6, 5}, ColumnMove{7, 5}};
    const std::vector<std::string> left = AllDecisions(position, SearchStrategy::Classic);
    ASSERT_FALSE(left.empty());
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), isDeadEnd)) << testing::PrintToString(left);
}

TEST(SearchStrategy, NamesReadBackAndUnknownNamesAreRefused) {
    for (const SearchStrategy strategy : {SearchStrategy::Unfiltered, SearchStrategy::Classic, SearchStrategy::Deep}) {
        EXPECT_EQ(ParseStrategy(StrategyName(strategy)), strategy);
    }
    EXPECT_EQ(ParseStrategy("Classic"), std::nullopt);
    EXPECT_EQ(ParseStrategy(""), std::nullopt);
}

TEST(MoveSearchDecisions, ComeStageByStageAndEndWithNothing) {
    // A pinned column and a lone blue: the single stage finds nothing, the
    // escape is the only decision.
    const SearchPosition position = LoadBoardFixture("escape-pinned-source.board");
    MoveSearch search(position, SearchStrategy::Classic);
    const auto first = search.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stage, SearchStage::Escape);
    EXPECT_FALSE(search.Next());
    EXPECT_FALSE(search.Next()) << "a finished search stays finished";
}

TEST(MoveSearchDecisions, RefusedMovesAreSkippedInEveryStage) {
    SearchPosition position = LoadBoardFixture("escape-onto-own-group.board");
    position.refused = {ColumnMove{0, 7}};
    EXPECT_EQ(FirstDecision(position, SearchStrategy::Classic), "escape 0-6");
    position.refused = {ColumnMove{0, 7}, ColumnMove{0, 6}, ColumnMove{0, 5}, ColumnMove{0, 4},
                        ColumnMove{0, 3}, ColumnMove{0, 2}, ColumnMove{1, 7}};
    EXPECT_EQ(FirstDecision(position, SearchStrategy::Classic), "escape 1-6");
}

}  // namespace
}  // namespace quibblo
