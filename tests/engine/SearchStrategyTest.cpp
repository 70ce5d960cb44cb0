// The move search's strategies on the board files that show where they
// differ, and the ranked list of decisions the executor falls back through.
#include <gtest/gtest.h>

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

TEST(SearchStrategy, ClassicLeavesOutMovesTheGameRefuses) {
    struct Case {
        const char* board;
        const char* asSpecified;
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
        EXPECT_EQ(FirstDecision(position, SearchStrategy::AsSpecified), c.asSpecified) << c.board;
        EXPECT_EQ(FirstDecision(position, SearchStrategy::Classic), c.classic) << c.board;
    }
}

TEST(SearchStrategy, NamesReadBackAndUnknownNamesAreRefused) {
    for (const SearchStrategy strategy : {SearchStrategy::AsSpecified, SearchStrategy::Classic, SearchStrategy::Deep}) {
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
