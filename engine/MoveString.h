#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quibblo {

// A move between two columns, written "k-l" (source column, target column)
// only where it meets people: board files, tool output, status texts.
struct ColumnMove {
    int from = 0;
    int to = 0;

    // The move that takes a piece back where it came from.
    ColumnMove Reversed() const { return {to, from}; }
    friend bool operator==(const ColumnMove&, const ColumnMove&) = default;
};

// Reads "k-l": two non-negative decimal numbers without sign or leading
// zeros, joined by '-'.
std::optional<ColumnMove> ParseMoveString(std::string_view text);

// "k-l" of a source and a target column.
std::string FormatMoveString(int from, int to);
inline std::string FormatMoveString(const ColumnMove& move) { return FormatMoveString(move.from, move.to); }

}  // namespace quibblo
