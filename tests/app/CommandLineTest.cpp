/*
 * Checks ParseCommandLine from both sides: the options it accepts and the argument lists it
 * refuses. A refusal gives an empty result and a text in problem for the user.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace quibblo {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string problem;
    const auto line = ParseCommandLine({"--start", "--settings", "/tmp/x.ini", "--backend", "wayland"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_TRUE(line->start);
    EXPECT_FALSE(line->help);
    EXPECT_EQ(line->settings, std::filesystem::path("/tmp/x.ini"));
    EXPECT_EQ(line->backend, platform::DesktopBackend::Wayland);
    // Options not given stay empty instead of taking a default, so a caller can tell them apart
    // from a choice.
    EXPECT_FALSE(ParseCommandLine({}, problem)->backend);
    EXPECT_TRUE(ParseCommandLine({"--help"}, problem)->help);
    EXPECT_TRUE(ParseCommandLine({"--version"}, problem)->version);
    EXPECT_FALSE(ParseCommandLine({}, problem)->settings);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
    // An option given twice is refused even when both values agree, as with x11 here. No list may
    // be empty, because the messages below use args.front().
    const std::vector<std::vector<std::string>> refused{
        {"--bogus"},
        {"start"},
        {"--settings"},
        {"--settings", ""},
        {"--start", "--start"},
        {"--settings", "a", "--settings", "b"},
        {"--backend"},
        {"--backend", "mir"},
        {"--backend", "x11", "--backend", "x11"},
    };
    for (const auto& args : refused) {
        std::string problem;
        EXPECT_FALSE(ParseCommandLine(args, problem)) << args.front();
        EXPECT_FALSE(problem.empty()) << args.front();
    }
}

}  // namespace
}  // namespace quibblo
