#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/TickerEntry.h"

namespace quibblo {

struct TickerParseResult {
    std::vector<TickerEntry> entries;
    // False when parsing stopped early at a date line it could not split
    // into date and time; the items before it are kept.
    bool complete = true;
};

// Reads the ticker file: up to its first NUL byte, lines end at CR, LF or
// CR LF, empty lines are skipped, and every five lines make one item: start
// ("month/day/year hour:minute [AM|PM]"), end, duration in seconds, tag and
// text. An unfinished item at the end is dropped, and so is an item whose
// date or time cannot be read.
TickerParseResult ParseTickerText(std::string_view fileText);

// The texts of the items whose tag is one of `tags`, whose start and end
// enclose `now` and whose duration exceeds `tickCount`, in file order,
// joined with " ... ". Empty when none qualifies.
std::string ComposeTickerText(const std::vector<TickerEntry>& entries, const std::vector<std::string>& tags,
                              int tickCount, const TickerTime& now);

}  // namespace quibblo
