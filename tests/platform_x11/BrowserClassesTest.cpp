// The browsers' class names as X11 programs really set them are recognised
// by the fragments; other programs' are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/BrowserClasses.h"

namespace quibblo::testing {
namespace {

using platform::BrowserClassFragments;
using platform::WindowSystem;

// The match is a case-sensitive substring search, so one fragment can cover a whole family of
// names such as "firefox" and "firefox-esr", while differences in capitals have to be covered by
// the fragments themselves.
bool IsBrowserClass(const std::string& className) {
    const auto fragments = BrowserClassFragments(WindowSystem::X11);
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](std::string_view fragment) { return className.find(fragment) != std::string::npos; });
}

TEST(BrowserClassesTest, RecognisesTheCommonBrowsersByTheirX11ClassNames) {
    struct Case {
        const char* className;
        bool browser;
    };
    // The empty name is here because a search for an empty fragment succeeds in every string, so
    // this case fails if such a fragment ever enters the list.
    const Case cases[] = {
        {"Chromium", true},       {"chromium", true},   {"Chromium-browser", true}, {"Google-chrome", true},
        {"google-chrome", true},  {"firefox", true},    {"firefox-esr", true},      {"Firefox", true},
        {"Microsoft-edge", true}, {"microsoft-edge", true},
        {"XTerm", false},         {"quibblo-sim", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBrowserClass(c.className), c.browser) << c.className;
    }
}

}  // namespace
}  // namespace quibblo::testing
