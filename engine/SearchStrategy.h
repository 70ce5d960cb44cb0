#pragma once

#include <optional>
#include <string_view>

namespace quibblo {

// How the move search chooses.
enum class SearchStrategy {
    // The stages exactly as first built, including the moves the game
    // refuses: an escape move whose piece is pinned or whose group does not
    // fit where it would land.
    Unfiltered,
    // The same stages and tie-breaks, without moves the game cannot take,
    // and with a move that leaves the game no move only after every other.
    Classic,
    // A beam search over sequences of moves, scored as the game scores them.
    Deep,
};

inline constexpr SearchStrategy kDefaultStrategy = SearchStrategy::Classic;

// "unfiltered", "classic", "deep".
std::string_view StrategyName(SearchStrategy strategy);
std::optional<SearchStrategy> ParseStrategy(std::string_view name);

}  // namespace quibblo
