// quibblo-play's command line: the options it takes, and what it does with
// bad ones or without an X display.

#include <gtest/gtest.h>

#include "e2e/CommandLineRuns.h"
#include "tools/quibblo-play/PlayOptions.h"

namespace quibblo::testing {
namespace {

using play_tool::ParsePlayOptions;
using play_tool::PlayMode;

// The parses here are meant to succeed, so the reason in problem matters only as the message of a
// failed assertion.
TEST(PlayOptionsTest, ModesTimeLimitAndSpeed) {
    std::string problem;
    // The mode alone shows the defaults: no time limit, a cycle of 800 ms and, checked further
    // down, the classic strategy.
    const auto hint = ParsePlayOptions({"--hint"}, problem);
    ASSERT_TRUE(hint.has_value()) << problem;
    EXPECT_EQ(hint->mode, PlayMode::Hint);
    EXPECT_FALSE(hint->seconds.has_value());
    EXPECT_EQ(hint->cyclePeriodMs, 800u);

    // These values sit on the edges of their ranges: 86400 seconds and 1440 minutes are the
    // largest accepted, 200 ms the shortest cycle. The next test goes one step past each. The mode
    // stands between other options, so it need not come first.
    const auto play =
        ParsePlayOptions({"--seconds", "86400", "--play", "--speed", "200", "--minutes", "1440"}, problem);
    ASSERT_TRUE(play.has_value()) << problem;
    EXPECT_EQ(play->mode, PlayMode::Play);
    EXPECT_EQ(play->seconds, 86400u);
    EXPECT_EQ(play->minutes, 1440u);
    EXPECT_TRUE(play->playAgain);
    EXPECT_FALSE(ParsePlayOptions({"--play", "--no-play-again"}, problem)->playAgain);
    EXPECT_EQ(play->cyclePeriodMs, 200u);

    // Asking for help needs no mode beside it, although an empty argument list is refused.
    EXPECT_TRUE(ParsePlayOptions({"--help"}, problem)->help);

    EXPECT_EQ(hint->strategy, SearchStrategy::Classic);
    const auto unfiltered = ParsePlayOptions({"--play", "--strategy", "unfiltered"}, problem);
    ASSERT_TRUE(unfiltered.has_value()) << problem;
    EXPECT_EQ(unfiltered->strategy, SearchStrategy::Unfiltered);
    EXPECT_EQ(ParsePlayOptions({"--play", "--strategy", "deep"}, problem)->strategy, SearchStrategy::Deep);
}

TEST(PlayOptionsTest, BadArgumentsAreRefusedWithAReason) {
    // The numbers lie just outside a range or are written in a form that is not taken: "+500"
    // would be in range but for its sign. 4294967296 is 2 to the power of 32, which would wrap to
    // 0 if it were cut to 32 bits.
    const std::vector<std::vector<std::string>> bad{
        {},
        {"--hint", "--play"},
        {"--play", "--speed", "199"},
        {"--play", "--speed", "60001"},
        {"--play", "--speed", "+500"},
        {"--play", "--seconds", "0"},
        {"--play", "--seconds", "86401"},
        {"--play", "--seconds", "4294967296"},
        {"--play", "--seconds", "1.5"},
        {"--play", "--minutes", "0"},
        {"--play", "--minutes", "1441"},
        {"--play", "--seconds"},
        {"--play", "--fast"},
        {"--play", "--strategy"},
        {"--play", "--strategy", "deepest"},
    };
    for (const auto& args : bad) {
        // A new string for each case, so a reason left over from the case before cannot satisfy
        // the check that one was given.
        std::string problem;
        EXPECT_FALSE(ParsePlayOptions(args, problem).has_value()) << ::testing::PrintToString(args);
        EXPECT_FALSE(problem.empty()) << ::testing::PrintToString(args);
    }
}

// Every kind of line quibblo-play prints, and every stage word its move and
// hint lines carry, has its own entry in the help.
TEST(PlayOptionsTest, HelpExplainsEveryLineAndStage) {
    const std::string help = play_tool::kPlayUsage;
    const char* const entries[] = {
        "started MODE", "status TEXT", "move K-L STAGE", "hint K-L STAGE", "click",  "stopped REASON",
        "single",       "pair",        "crowded",        "lookahead",      "escape", "deep",
    };
    for (const char* entry : entries) {
        // The newline and two spaces tie the entry to the start of an indented help line, and the
        // space after it ends the word. A mention of "pair" inside a sentence, or a longer word
        // beginning with "deep", does not count.
        EXPECT_NE(help.find(std::string("\n  ") + entry + " "), std::string::npos) << entry;
    }
    EXPECT_NE(help.find("\"started play\" or \"started hint\""), std::string::npos);
}

// The status tells the outcomes apart: 2 for refused arguments, 0 for the help, 1 for the runs
// with a changed DISPLAY. Expected texts are only the start of the first line, so the last two
// accept whatever reason follows the program's name.
TEST(PlayCommandLineTest, ExitStatusAndMessage) {
    ExpectRunsEndAsListed(
        QUIBBLO_PLAY_PATH,
        {
            {{"--play", "--speed", "50"},
             {},
             2,
             "quibblo-play: --speed needs a whole number from 200 to 60000, not \"50\""},
            {{"--hint", "--play"}, {}, 2, "quibblo-play: --hint and --play exclude each other"},
            {{"--help"},
             {},
             0,
             "usage: quibblo-play (--hint | --play) [--seconds N] [--minutes N] [--speed MS] [--no-play-again]"},
            {{"--hint"}, {"DISPLAY"}, 1, "quibblo-play: "},
            {{"--hint"}, {"DISPLAY=:199"}, 1, "quibblo-play: "},
        });
}

}  // namespace
}  // namespace quibblo::testing
