/*
 * Checks which limit each list position gives and how elapsed milliseconds are written as text.
 */
#include "app/controller/PlayTime.h"

#include <gtest/gtest.h>

namespace quibblo {
namespace {

TEST(PlayTimeLimit, IndexesTheListOfLimits) {
    constexpr std::uint32_t hour = 3600 * 1000;
    EXPECT_EQ(PlayTimeLimit(1), hour);
    EXPECT_EQ(PlayTimeLimit(3), 4 * hour);
    EXPECT_EQ(PlayTimeLimit(6), 24 * hour);
    for (const int none : {0, 7, 9, -1}) {
        EXPECT_EQ(PlayTimeLimit(none), std::nullopt) << none;
    }
}

TEST(FormatElapsed, ShowsHoursMinutesSecondsWrappingAtADay) {
    EXPECT_EQ(FormatElapsed(0), "00:00:00");
    // 3723999 ms is 3600 + 120 + 3 seconds and 999 ms; the rest is dropped, not rounded up.
    EXPECT_EQ(FormatElapsed(3723999), "01:02:03");
    EXPECT_EQ(FormatElapsed(25 * 3600 * 1000), "01:00:00");
}

}  // namespace
}  // namespace quibblo
