/*
 * Maps strategies to their texts and back through one table, which keeps both directions in step.
 */
#include "engine/SearchStrategy.h"

#include <array>
#include <utility>

namespace quibblo {

namespace {

constexpr std::array<std::pair<SearchStrategy, std::string_view>, 3> kNames{{
    {SearchStrategy::Unfiltered, "unfiltered"},
    {SearchStrategy::Classic, "classic"},
    {SearchStrategy::Deep, "deep"},
}};

}  // namespace

std::string_view StrategyName(SearchStrategy strategy) {
    for (const auto& [value, name] : kNames) {
        if (value == strategy) {
            return name;
        }
    }
    // Reached only by a value without a row in kNames; ParseStrategy does not accept this text.
    return "?";
}

// The match is exact, case included: "Deep" gives nullopt.
std::optional<SearchStrategy> ParseStrategy(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace quibblo
