/*
 * Looks up child windows by title and turns window-relative points into screen points. Both
 * functions ask the desktop afresh on each call, so results follow windows that move or close.
 */
#include "capture/GameWindowQueries.h"

#include <algorithm>
#include <cctype>

namespace quibblo {

namespace {

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle) {
    // std::tolower is undefined for negative values, so a char above 127 has to pass through
    // unsigned char first.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                   [&](char a, char b) { return lower(a) == lower(b); });
    // An empty needle is found at the start, which is also the end of an empty haystack; the
    // second test makes that a match.
    return found != haystack.end() || needle.empty();
}

}  // namespace

platform::WindowHandle FindChildWindowByTitle(const platform::Desktop& desktop, platform::WindowHandle parent,
                                              std::string_view text, bool caseSensitive) {
    for (const platform::WindowInfo& child : desktop.Descendants(parent)) {
        std::string_view title = child.title;
        title = title.substr(0, std::min(title.size(), kChildTitleLimit));
        // Without this skip, an empty text would match an untitled child.
        if (title.empty()) {
            continue;
        }
        const bool holds =
            caseSensitive ? title.find(text) != std::string_view::npos : ContainsIgnoringCase(title, text);
        if (holds) {
            return child.handle;
        }
    }
    return platform::kNoWindow;
}

platform::Point WindowPointToScreen(const platform::Desktop& desktop, platform::WindowHandle window, int x, int y) {
    const std::optional<platform::WindowInfo> info = desktop.Window(window);
    const platform::Rect outer = info ? info->outer : platform::Rect{};
    return {outer.left + x, outer.top + y};
}

}  // namespace quibblo
