/*
 * Covers the ticker from raw text to the line shown. ParseTickerText turns groups of five lines
 * into entries and reports whether it got through the whole text. TickerTime::WallSeconds makes
 * dates comparable even when their fields are out of range, which the parser lets through.
 * ComposeTickerText then joins the texts of the entries whose tag, time window and duration fit
 * the moment asked about. The parser tests vary one line or one layout at a time, so a failure
 * points at a single rule.
 */
#include "shell/TickerText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <climits>
#include <cstdint>

namespace quibblo {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using namespace std::string_view_literals;

// Builds one item in the order the parser expects. Each line gets its own newline, so calls can be
// joined with + to form a longer file.
std::string Item(std::string_view start, std::string_view end, std::string_view duration, std::string_view tag,
                 std::string_view text) {
    return std::string(start) + "\n" + std::string(end) + "\n" + std::string(duration) + "\n" + std::string(tag) +
           "\n" + std::string(text) + "\n";
}

// Leaves the seconds out, since the date lines in these texts go no further than minutes.
bool SameTime(const TickerTime& a, const TickerTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

struct TimeCase {
    const char* name;
    const char* line;
    TickerTime expected;
};

class TickerDateLine : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TickerDateLine, ReadsDateAndTime) {
    // Only the start line varies; the other four are valid, so a missing entry can only be due to
    // the date under test.
    const auto result = ParseTickerText(Item(GetParam().line, "1/1/2100 0:00", "1", "ALL", "x"));
    // ASSERT rather than EXPECT, because the next line indexes the first entry and must not run
    // when there is none.
    ASSERT_EQ(result.entries.size(), 1u);
    const auto& start = result.entries[0].start;
    EXPECT_TRUE(SameTime(start, GetParam().expected))
        << start.year << "-" << start.month << "-" << start.day << " " << start.hour << ":" << start.minute;
}

// Hour 12 is the special case: 12:30 AM is hour 0 and 12:30 PM stays 12, while 6:00 PM becomes 18.
// A lower-case "pm" has no effect, so that hour stays 6. Any mix of blanks, dashes and tabs tried
// here separates date from time.
INSTANTIATE_TEST_SUITE_P(Formats, TickerDateLine,
                         ::testing::Values(TimeCase{"Morning", "3/15/2019 6:05 AM", {2019, 3, 15, 6, 5}},
                                           TimeCase{"Evening", "3/15/2019 6:00 PM", {2019, 3, 15, 18, 0}},
                                           TimeCase{"Midnight", "3/15/2019 12:30 AM", {2019, 3, 15, 0, 30}},
                                           TimeCase{"Noon", "3/15/2019 12:30 PM", {2019, 3, 15, 12, 30}},
                                           TimeCase{"TwentyFourHour", "3/15/2019 18:45", {2019, 3, 15, 18, 45}},
                                           TimeCase{"LowerCaseIgnored", "3/15/2019 6:00 pm", {2019, 3, 15, 6, 0}},
                                           TimeCase{"PmWithoutBlank", "3/15/2019 6:00PM", {2019, 3, 15, 18, 0}},
                                           TimeCase{"DashSeparator", "3/15/2019-6:00", {2019, 3, 15, 6, 0}},
                                           TimeCase{"BlanksAndDashes", "3/15/2019 - -  7:10", {2019, 3, 15, 7, 10}},
                                           TimeCase{"Tab", "3/15/2019\t7:10", {2019, 3, 15, 7, 10}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The number in "15 seconds" is read up to the first character that is not a digit, giving 15.
TEST(ParseTickerText, ReadsAllFiveLinesOfEachItem) {
    const auto result = ParseTickerText(Item("3/15/2019 6:00 PM", "3/31/2019 11:59 PM", "120", "ALL", "News one") +
                                        Item("1/2/2020 1:00", "1/3/2020 2:00", "15 seconds", "VANTOR", "News two"));
    EXPECT_TRUE(result.complete);
    ASSERT_EQ(result.entries.size(), 2u);
    EXPECT_TRUE(SameTime(result.entries[0].end, {2019, 3, 31, 23, 59}));
    EXPECT_EQ(result.entries[0].duration, 120);
    EXPECT_EQ(result.entries[0].tag, "ALL");
    EXPECT_EQ(result.entries[0].text, "News one");
    EXPECT_EQ(result.entries[1].duration, 15);
    EXPECT_EQ(result.entries[1].text, "News two");
}

struct LayoutCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> texts;
    // False only when parsing stopped early at a date line without a separator. Dropping an
    // unreadable or unfinished item still counts as complete.
    bool complete;
};

class TickerLayout : public ::testing::TestWithParam<LayoutCase> {};

// Compares the texts alone, which is enough to tell which items survived and in what order.
TEST_P(TickerLayout, FindsTheItems) {
    const auto result = ParseTickerText(GetParam().text);
    std::vector<std::string> texts;
    for (const auto& entry : result.entries) {
        texts.push_back(entry.text);
    }
    EXPECT_EQ(texts, GetParam().texts);
    EXPECT_EQ(result.complete, GetParam().complete);
}

// The cases separate two kinds of damage. A date line with no time part ends the parsing, so the
// sound item B after it is not reached. A date or time that is present but unreadable costs only
// its own item. EndsAtNul needs the sv suffix: a plain literal would be cut at the NUL before the
// parser saw it, and the case would prove nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, TickerLayout,
    ::testing::Values(
        LayoutCase{"CrLfAndEmptyLines", "\r\n1/1/2019 1:00\r\n\r\n1/2/2019 1:00\r\r5\n\nALL\r\nA\r\n", {"A"}, true},
        LayoutCase{"NoFinalNewline", "1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nLast", {"Last"}, true},
        LayoutCase{"SingleCharacterLastLine", "1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nZ", {"Z"}, true},
        LayoutCase{"TrailingIncompleteItemDropped",
                   "1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nA\n1/1/2019 1:00\n1/2/2019 1:00\n5\n",
                   {"A"},
                   true},
        LayoutCase{"StartWithoutSeparatorStops",
                   "1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nA\n1/1/2019\n1/2/2019 1:00\n5\nALL\nB\n",
                   {"A"},
                   false},
        LayoutCase{"EndWithoutSeparatorStops", "1/1/2019 1:00\n1/2/2019\n5\nALL\nA\n", {}, false},
        LayoutCase{"UnreadableDateDropsOnlyItsItem",
                   "x/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nA\n1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nB\n",
                   {"B"},
                   true},
        LayoutCase{"UnreadableTimeDropsOnlyItsItem",
                   "1/1/2019 noon\n1/2/2019 1:00\n5\nALL\nA\n1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nB\n",
                   {"B"},
                   true},
        LayoutCase{"EndsAtNul",
                   "1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nA\0\n1/1/2019 1:00\n1/2/2019 1:00\n5\nALL\nB\n"sv,
                   {"A"},
                   true},
        LayoutCase{"Empty", "", {}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// 99999999999 exceeds the largest 32-bit int, 2147483647, so it becomes INT_MAX. The item is kept,
// with a month and an hour no calendar has.
TEST(ParseTickerText, OutOfRangeNumbersAreClampedNotOverflowed) {
    const auto result =
        ParseTickerText(Item("99999999999/1/2019 1:00", "1/2/2019 99999999999:99", "99999999999", "ALL", "A"));
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].start.month, INT_MAX);
    EXPECT_EQ(result.entries[0].end.hour, INT_MAX);
    EXPECT_EQ(result.entries[0].duration, INT_MAX);
}

struct CarryCase {
    const char* name;
    TickerTime time;
    // Seconds since 1970-01-01 0:00 on the wall clock, with no time zone applied.
    std::int64_t expectedSeconds;
};

class TickerTimeCarry : public ::testing::TestWithParam<CarryCase> {};

// Month 13 of 2019 is January 2020, and month 0 of 2020 is December 2019, 31 days before the new
// year. February 30, 2020 lies 31 + 29 = 60 days after January 1, which is March 1. Day 1 adds
// nothing, so a day d counts as d - 1 days; hence the - 1 in the lowest and highest day cases.
TEST_P(TickerTimeCarry, OverflowingFieldsCarryOver) {
    EXPECT_EQ(GetParam().time.WallSeconds(), GetParam().expectedSeconds);
}

constexpr std::int64_t kDay = 86400;
// 2019-01-01 and 2020-01-01, counted from 1970-01-01.
constexpr std::int64_t k2019 = 17897 * kDay;
// 2019 has 365 days, and 17897 + 365 = 18262.
constexpr std::int64_t k2020 = 18262 * kDay;

// The parser clamps numbers to the range of int, so every field may be
// INT_MIN or INT_MAX; the sum is still exact in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    WallSeconds, TickerTimeCarry,
    ::testing::Values(CarryCase{"Epoch", {1970, 1, 1, 0, 0}, 0}, CarryCase{"NextDay", {1970, 1, 2, 0, 0}, kDay},
                      CarryCase{"HourPastMidnight", {2019, 1, 1, 24, 30}, k2019 + kDay + 30 * 60},
                      CarryCase{"ThirteenthMonth", {2019, 13, 1, 0, 0}, k2020},
                      CarryCase{"MonthZero", {2020, 0, 1, 0, 0}, k2020 - 31 * kDay},
                      CarryCase{"FebruaryThirtieth", {2020, 2, 30, 0, 0}, k2020 + 60 * kDay},
                      CarryCase{"LowestDay", {1970, 1, INT_MIN, 0, 0}, (static_cast<std::int64_t>(INT_MIN) - 1) * kDay},
                      CarryCase{
                          "HighestDay", {1970, 1, INT_MAX, 0, 0}, (static_cast<std::int64_t>(INT_MAX) - 1) * kDay},
                      CarryCase{"LowestClockFields",
                                {1970, 1, 1, INT_MIN, INT_MIN, INT_MIN},
                                static_cast<std::int64_t>(INT_MIN) * (3600 + 60 + 1)},
                      CarryCase{"HighestClockFields",
                                {1970, 1, 1, INT_MAX, INT_MAX, INT_MAX},
                                static_cast<std::int64_t>(INT_MAX) * (3600 + 60 + 1)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Checks only the side of 1970 on which the extremes fall, not exact values. Two thousand million
// years are about 6.8e16 seconds, which fits in 64 bits; a sum that wrapped round would land on
// the wrong side.
TEST(TickerTime, ExtremeYearsAndMonthsStayOrdered) {
    const TickerTime lowest{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    const TickerTime highest{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    EXPECT_LT(lowest.WallSeconds(), (TickerTime{1970, 1, 1, 0, 0}).WallSeconds());
    EXPECT_GT(highest.WallSeconds(), (TickerTime{1970, 1, 1, 0, 0}).WallSeconds());
}

// The day is clamped to INT_MIN, which puts the start millions of years back, so an item ending on
// March 31 is current on March 20. Taking 1 from that day in plain int would overflow.
TEST(ParseTickerText, LowestDayStillComposes) {
    const auto result = ParseTickerText(Item("3/-99999999999/2019 1:00", "3/31/2019 1:00", "60", "ALL", "A"));
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].start.day, INT_MIN);
    EXPECT_EQ(ComposeTickerText(result.entries, {"ALL"}, 0, {2019, 3, 20, 12, 0}), "A");
}

// Entries share one time window, March 15 18:00 to March 31 23:59, and `during` lies inside it. A
// test that uses `during` therefore depends on tag, order or duration alone.
class ComposeTickerTextTest : public ::testing::Test {
protected:
    static TickerEntry Entry(std::string tag, std::string text, int duration = 60) {
        return TickerEntry{{2019, 3, 15, 18, 0}, {2019, 3, 31, 23, 59}, duration, std::move(tag), std::move(text)};
    }

    const std::vector<std::string> tags{"ALL", "DUZOROVI", "PUZZLE", "VANTOR"};
    const TickerTime during{2019, 3, 20, 12, 0};
};

// VANTOR is last among the tags and ALL first, yet the VANTOR item leads: the order comes from the
// entries, not from the tags.
TEST_F(ComposeTickerTextTest, JoinsCurrentItemsInFileOrder) {
    const std::vector<TickerEntry> entries{Entry("VANTOR", "first"), Entry("ALL", "second")};
    EXPECT_EQ(ComposeTickerText(entries, tags, 0, during), "first ... second");
}

// Neither letter case nor a trailing blank is forgiven.
TEST_F(ComposeTickerTextTest, TagsMatchExactly) {
    const std::vector<TickerEntry> entries{Entry("all", "lower"), Entry("ALL ", "padded"), Entry("ALL", "shown")};
    EXPECT_EQ(ComposeTickerText(entries, tags, 0, during), "shown");
}

// The end is a moment, not a whole minute: 23:59:00 still shows the item and 23:59:01 no longer
// does.
TEST_F(ComposeTickerTextTest, ShowsBetweenStartAndEndInclusive) {
    const std::vector<TickerEntry> entries{Entry("ALL", "news")};
    EXPECT_EQ(ComposeTickerText(entries, tags, 0, {2019, 3, 15, 17, 59, 59}), "");
    EXPECT_EQ(ComposeTickerText(entries, tags, 0, {2019, 3, 15, 18, 0, 0}), "news");
    EXPECT_EQ(ComposeTickerText(entries, tags, 0, {2019, 3, 31, 23, 59, 0}), "news");
    EXPECT_EQ(ComposeTickerText(entries, tags, 0, {2019, 3, 31, 23, 59, 1}), "");
}

// The third argument is the number of seconds already shown, and an item stays while that is less
// than its duration. Durations run side by side: at 60 both items are gone, not at 5 + 60 = 65.
TEST_F(ComposeTickerTextTest, ItemsLeaveWhenTheirDurationIsUsedUp) {
    const std::vector<TickerEntry> entries{Entry("ALL", "short", 5), Entry("ALL", "long", 60)};
    EXPECT_EQ(ComposeTickerText(entries, tags, 4, during), "short ... long");
    EXPECT_EQ(ComposeTickerText(entries, tags, 5, during), "long");
    EXPECT_EQ(ComposeTickerText(entries, tags, 60, during), "");
}

}  // namespace
}  // namespace quibblo
