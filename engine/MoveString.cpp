/*
 * Converts column moves between numbers and "k-l" text; parsing splits at the first dash and sends
 * both halves through the same strict number reader, so one bad half rejects the whole text.
 */
#include "engine/MoveString.h"

#include <charconv>

namespace quibblo {

namespace {

std::optional<int> ParseColumnNumber(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so the end check is
    // what refuses "2x", or the "2-3" left over from "1-2-3".
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ColumnMove> ParseMoveString(std::string_view text) {
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto from = ParseColumnNumber(text.substr(0, dash));
    const auto to = ParseColumnNumber(text.substr(dash + 1));
    if (!from || !to) {
        return std::nullopt;
    }
    return ColumnMove{*from, *to};
}

std::string FormatMoveString(int from, int to) { return std::to_string(from) + "-" + std::to_string(to); }

}  // namespace quibblo
