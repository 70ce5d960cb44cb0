/*
 * Parses the ticker file into entries and composes the line from those current at a given moment.
 * The parser counts non-empty lines in groups of five and depends on staying in step: a bad date
 * costs one item, but a line without a date separator ends the parse. Composing compares times as
 * wall-clock seconds, so no time zone or daylight saving rule is applied.
 */
#include "shell/TickerText.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/LocalTime.h"

namespace quibblo {

namespace {

constexpr std::string_view kSeparator = " ... ";
// Start, end, duration, tag and text, in that order; the switch in ParseTickerText relies on it.
constexpr int kLinesPerItem = 5;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal integer the way "%d" does (leading white space, an
// optional sign, at least one digit), limited to the range of int, and moves
// `text` past it.
std::optional<int> ReadInt(std::string_view& text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    // Returns before `text` is changed, so a failed read leaves it where it was.
    if (at >= text.size() || !IsDigit(text[at])) {
        return std::nullopt;
    }
    long long magnitude = 0;
    // One more than the largest int, which is the magnitude of the smallest. Clamping at every
    // digit keeps the product far from overflowing, however many digits follow.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), kLimit);
    }
    text.remove_prefix(at);
    // "-2147483648" keeps its exact value, while "2147483648" becomes 2147483647.
    const long long value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<int>(std::max<long long>(value, std::numeric_limits<int>::min()));
}

bool ReadLiteral(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// Days from 1970-01-01 to the given date, for any year (proleptic
// Gregorian calendar); the month is 1..12, the day counts on from the 1st.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    year -= month <= 2 ? 1 : 0;
    // Rounds down for negative years too, where plain division would round towards zero, so
    // yearOfEra stays within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March counts as month 0 and January as 10. April gives (153 + 2) / 5 = 31 days before it,
    // and January gives 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 moves day zero to 1970-01-01. That date has era 4 and
    // dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

enum class DateLine { Read, Unreadable, NoSeparator };

// "month/day/year", blanks or "-", "hour:minute", optionally AM or PM.
DateLine ReadDateLine(std::string_view line, TickerTime& time) {
    // A blank is preferred, so "-" separates date and time only in a line without blanks.
    auto separator = line.find_first_of(" \t");
    if (separator == std::string_view::npos) {
        separator = line.find('-');
    }
    if (separator == std::string_view::npos) {
        return DateLine::NoSeparator;
    }

    auto date = line;
    const auto month = ReadInt(date);
    // Each part is read only if the one before it succeeded, so checking year and minute below
    // covers all five numbers.
    const auto day = month && ReadLiteral(date, '/') ? ReadInt(date) : std::nullopt;
    const auto year = day && ReadLiteral(date, '/') ? ReadInt(date) : std::nullopt;

    auto clock = line.substr(separator);
    // Skips a dash between blanks as well, so "1/2/2024 - 10:30" is read like "1/2/2024 10:30".
    clock.remove_prefix(std::min(clock.find_first_not_of(" \t-"), clock.size()));
    const auto timeText = clock;
    const auto hour = ReadInt(clock);
    const auto minute = hour && ReadLiteral(clock, ':') ? ReadInt(clock) : std::nullopt;
    if (!year || !minute) {
        return DateLine::Unreadable;
    }

    // Assigned only once everything has been read; an unreadable line leaves the caller's time
    // untouched.
    time = TickerTime{*year, *month, *day, *hour, *minute, 0};
    // 12 AM is the first hour of the day, 12 PM noon; only upper case counts.
    const auto marker = timeText.find('M');
    if (marker != std::string_view::npos && marker > 0) {
        const char half = timeText[marker - 1];
        // "10:30 PM" becomes 22:30. An hour of 13 or more is already on the 24-hour clock and
        // stays as it is.
        if (half == 'P' && time.hour >= 1 && time.hour <= 11) {
            time.hour += 12;
        } else if (half == 'A' && time.hour == 12) {
            time.hour = 0;
        }
    }
    return DateLine::Read;
}

int LeadingNumber(std::string_view line) { return ReadInt(line).value_or(0); }

}  // namespace

std::int64_t TickerTime::WallSeconds() const {
    const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
    // Rounds down: month 13 carries one year forward to January, and month 0 has index -1, which
    // carries one year back to December.
    const std::int64_t yearCarry = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const std::int64_t days =
        DaysFromCivil(year + yearCarry, monthIndex - yearCarry * 12 + 1, 1) + (static_cast<std::int64_t>(day) - 1);
    return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

TickerTime TickerTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    platform::ToLocalTime(now, local);
    // std::tm counts years from 1900 and months from 0.
    return TickerTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

TickerParseResult ParseTickerText(std::string_view fileText) {
    // Nothing after the first zero byte is parsed; without one, find returns npos and the whole
    // text is kept.
    fileText = fileText.substr(0, fileText.find('\0'));
    TickerParseResult result;
    TickerEntry item;
    bool itemReadable = true;
    int lineInItem = 0;
    std::size_t start = 0;
    while (start < fileText.size()) {
        const auto end = std::min(fileText.find_first_of("\r\n", start), fileText.size());
        const auto line = fileText.substr(start, end - start);
        start = end + 1;
        // A "\r\n" pair yields an empty line between its two characters. Empty lines do not
        // advance lineInItem, so blank lines between items do no harm.
        if (line.empty()) {
            continue;
        }
        switch (lineInItem) {
            case 0:
            case 1: {
                const auto read = ReadDateLine(line, lineInItem == 0 ? item.start : item.end);
                // Without a separator this is no date line, and the groups of five may be out of
                // step. The items finished so far are still returned.
                if (read == DateLine::NoSeparator) {
                    result.complete = false;
                    return result;
                }
                // One bad date marks the item, but its remaining lines are still consumed so that
                // the next item starts in the right place.
                itemReadable = itemReadable && read == DateLine::Read;
                break;
            }
            // A line without a leading number gives 0, and such an item does not show at any tick
            // count from 0 up.
            case 2: item.duration = LeadingNumber(line); break;
            case 3: item.tag = line; break;
            default:
                item.text = line;
                if (itemReadable) {
                    result.entries.push_back(std::move(item));
                }
                // Needed after the move and after a skipped item alike, so that nothing of the old
                // item reaches the next.
                item = TickerEntry{};
                itemReadable = true;
                break;
        }
        lineInItem = (lineInItem + 1) % kLinesPerItem;
    }
    // An item cut off by the end of the text is dropped, since items are added only at their fifth
    // line.
    return result;
}

std::string ComposeTickerText(const std::vector<TickerEntry>& entries, const std::vector<std::string>& tags,
                              int tickCount, const TickerTime& now) {
    const auto nowSeconds = now.WallSeconds();
    std::string composed;
    for (const auto& entry : entries) {
        const bool tagged = std::find(tags.begin(), tags.end(), entry.tag) != tags.end();
        // Both ends are inclusive, so an item still shows during the very second it ends.
        const bool current = entry.start.WallSeconds() <= nowSeconds && nowSeconds <= entry.end.WallSeconds();
        // A duration of 60 covers tick counts 0 to 59.
        if (tagged && current && tickCount < entry.duration) {
            if (!composed.empty()) {
                composed += kSeparator;
            }
            composed += entry.text;
        }
    }
    return composed;
}

}  // namespace quibblo
