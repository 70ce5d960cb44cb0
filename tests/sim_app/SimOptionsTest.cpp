/*
 * Parses argument lists directly, without starting the program: a good list gives options, a bad
 * one gives no value and fills in the reason.
 */
#include "tools/quibblo-sim/SimOptions.h"

#include <gtest/gtest.h>

namespace quibblo::simapp {
namespace {

TEST(SimOptionsTest, DefaultsAndValues) {
    std::string problem;
    const auto none = ParseSimOptions({}, problem);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->seed, 1u);
    EXPECT_EQ(none->offsetX, 24);

    EXPECT_EQ(none->rowEvery, 0);
    EXPECT_FALSE(none->startPlaying);
    EXPECT_EQ(none->scale, 1.0);
    const auto set = ParseSimOptions(
        {"--seed", "77", "--offset", "0,400", "--row-every", "2", "--start-playing", "--scale", "1.25"}, problem);
    ASSERT_TRUE(set.has_value()) << problem;
    EXPECT_EQ(set->seed, 77u);
    // An x of 0 and a y of 400 are accepted, while the next test has -1 and 401 refused.
    EXPECT_EQ(set->offsetX, 0);
    EXPECT_EQ(set->offsetY, 400);
    EXPECT_EQ(set->rowEvery, 2);
    EXPECT_TRUE(set->startPlaying);
    EXPECT_EQ(set->scale, 1.25);
    EXPECT_TRUE(ParseSimOptions({"--help"}, problem)->help);
}

TEST(SimOptionsTest, BadArgumentsAreRefusedWithAReason) {
    // Some entries are readable numbers and still refused: 1e0 equals 1, but the scale takes no
    // exponent, and --row-every 0 is refused although 0 is the default.
    const std::vector<std::vector<std::string>> bad{
        {"--seed"},           {"--seed", "x1"},      {"--seed", "-3"},     {"--offset", "5"},
        {"--offset", "5,"},   {"--offset", "401,0"}, {"--offset", "-1,3"}, {"--offset", "3,4,5"},
        {"--row-every", "0"}, {"--row-every", "21"}, {"--colour"},         {"--scale", "0.9"},
        {"--scale", "2.01"},  {"--scale", "1,5"},    {"--scale", "1.5x"},  {"--scale", "1e0"},
        {"--scale", ""},      {"--scale", "."},
    };
    for (const auto& args : bad) {
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check
        // below.
        std::string problem;
        EXPECT_FALSE(ParseSimOptions(args, problem).has_value()) << args.back();
        EXPECT_FALSE(problem.empty()) << args.back();
    }
}

}  // namespace
}  // namespace quibblo::simapp
