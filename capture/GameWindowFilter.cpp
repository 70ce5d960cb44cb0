/*
 * Narrows a list of top-level windows to those that could be the game. A window must pass the
 * state, title, class and size tests, and those that do are appended in the order given. Nothing
 * is kept between calls.
 */
#include "capture/GameWindowFilter.h"

#include <algorithm>

namespace quibblo {

namespace {

std::string_view Limited(std::string_view text, std::size_t limit) {
    return text.substr(0, std::min(text.size(), limit));
}

}  // namespace

bool IsExcludedClass(std::string_view className) {
    for (std::string_view fragment : kExcludedClassFragments) {
        if (className.find(fragment) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool IsGameWindowCandidate(const platform::WindowInfo& window) {
    if (!window.visible || window.minimised) {
        return false;
    }
    const std::string_view title = Limited(window.title, kWindowTitleLimit);
    if (title.empty()) {
        return false;
    }
    if (IsExcludedClass(Limited(window.className, kClassNameLimit))) {
        return false;
    }
    if (title.find(kExcludedTitleFragment) != std::string_view::npos) {
        return false;
    }
    // Both limits are strict: an outer size of 451 x 401 passes, 450 x 401 does not.
    return window.outer.Width() > kMinCandidateWidth && window.outer.Height() > kMinCandidateHeight;
}

int SelectCandidates(const std::vector<platform::WindowInfo>& windows, std::vector<platform::WindowHandle>& list) {
    for (const platform::WindowInfo& window : windows) {
        if (IsGameWindowCandidate(window)) {
            list.push_back(window.handle);
        }
    }
    // The list is appended to and not cleared, so handles it held before the call count too.
    return static_cast<int>(list.size());
}

int EnumerateCandidates(const platform::Desktop& desktop, std::vector<platform::WindowHandle>& list) {
    return SelectCandidates(desktop.TopLevelWindows(), list);
}

}  // namespace quibblo
