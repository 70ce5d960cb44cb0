#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quibblo {

// A move between two columns, written "k-l" (source column, target column).
struct ColumnMove {
    int from = 0;
    int to = 0;
};

// Reads "k-l": two non-negative decimal numbers without sign or leading
// zeros, joined by '-'.
std::optional<ColumnMove> ParseMoveString(std::string_view text);

// "k-l" of a source and a target column.
std::string FormatMoveString(int from, int to);

}  // namespace quibblo
