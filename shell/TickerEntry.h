#pragma once

#include <cstdint>
#include <string>

namespace quibblo {

// A local wall-clock date and time as written in the ticker file. Fields out
// of their usual range carry over (hour 24 is midnight of the next day,
// month 13 is January of the next year).
struct TickerTime {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since 1970-01-01 00:00 on the same wall clock, for comparing.
    std::int64_t WallSeconds() const;

    // The current local time.
    static TickerTime Now();
};

// One news item of the ticker file.
struct TickerEntry {
    TickerTime start;
    TickerTime end;
    // Seconds of the ticker's run during which the item stays in rotation.
    int duration = 0;
    // The item shows only when this equals one of the ticker's tags exactly.
    std::string tag;
    std::string text;
};

}  // namespace quibblo
