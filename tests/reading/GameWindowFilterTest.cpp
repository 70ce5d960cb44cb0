/*
 * Checks which window records may pass for the game's window, and which handles a list of records
 * yields. A browser record that passes is the common starting point; a case alters it in one
 * respect and states the verdict, so a failure points at a single rule. The last test runs the
 * selection over four records and looks at the order and the count.
 */
#include "capture/GameWindowFilter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quibblo {
namespace {

using platform::Rect;
using platform::WindowInfo;

WindowInfo Browser() {
    return WindowInfo{7, true, false, "Game - Browser", "Chrome_WidgetWin_1", Rect{0, 0, 1024, 768}};
}

// A change gets a fresh copy of the Browser() record. It is a plain function pointer, so the
// lambdas in the table must not capture anything.
struct FilterCase {
    const char* name;
    void (*change)(WindowInfo&);
    bool candidate;
};

// The size limits are exclusive: 450 wide or 400 high fails, one more passes. Matching heeds
// letter case, and text that starts past the length limits is not seen.
const FilterCase kFilterCases[] = {
    {"a large titled browser window", [](WindowInfo&) {}, true},
    {"width exactly 450", [](WindowInfo& w) { w.outer.right = 450; }, false},
    {"width 451", [](WindowInfo& w) { w.outer.right = 451; }, true},
    {"height exactly 400", [](WindowInfo& w) { w.outer.bottom = 400; }, false},
    {"height 401 off the origin",
     [](WindowInfo& w) {
         // Size is the difference of the edges: 1124 - 100 = 1024 wide, 501 - 100 = 401 high.
         w.outer = Rect{100, 100, 1124, 501};
     },
     true},
    {"hidden", [](WindowInfo& w) { w.visible = false; }, false},
    {"minimised", [](WindowInfo& w) { w.minimised = true; }, false},
    {"untitled", [](WindowInfo& w) { w.title.clear(); }, false},
    {"class holds a fragment inside", [](WindowInfo& w) { w.className = "MyButtonHost"; }, false},
    {"last fragment of the list", [](WindowInfo& w) { w.className = "Qt5QWindowIcon"; }, false},
    {"fragment in another letter case", [](WindowInfo& w) { w.className = "mybuttonhost"; }, true},
    {"store title whatever the class", [](WindowInfo& w) { w.title = "Microsoft Store - Games"; }, false},
    {"store title in another case", [](WindowInfo& w) { w.title = "microsoft store"; }, true},
    {"fragment beyond the class length read",
     [](WindowInfo& w) { w.className.assign(kClassNameLimit, 'x').append("Button"); }, true},
    {"store beyond the title length read",
     [](WindowInfo& w) { w.title.assign(kWindowTitleLimit, 'x').append("Microsoft Store"); }, true},
};

TEST(GameWindowFilter, DecidesEachCandidateByItsRecord) {
    for (const FilterCase& c : kFilterCases) {
        WindowInfo window = Browser();
        c.change(window);
        EXPECT_EQ(IsGameWindowCandidate(window), c.candidate) << c.name;
    }
}

TEST(GameWindowFilter, EveryExcludedFragmentExcludesItsClass) {
    for (std::string_view fragment : kExcludedClassFragments) {
        WindowInfo window = Browser();
        std::ostringstream className;
        // Text on both sides makes the match a search inside the name, not a comparison of the
        // whole or of its start.
        className << 'x' << fragment << 'y';
        window.className = className.str();
        EXPECT_FALSE(IsGameWindowCandidate(window)) << fragment;
    }
}

TEST(GameWindowFilter, SelectionKeepsFrontToBackOrderAndAppends) {
    std::vector<WindowInfo> windows;
    for (platform::WindowHandle h : {1, 2, 3, 4}) {
        WindowInfo w = Browser();
        w.handle = h;
        windows.push_back(w);
    }
    // Handle 2 drops out by its class and handle 4 by its height of 10.
    windows[1].className = "Shell_TrayWnd";
    windows[3].outer.bottom = 10;

    // The 99 already there must survive in first place. The result counts it too: two handles are
    // added, yet 3 is returned.
    std::vector<platform::WindowHandle> list{99};
    EXPECT_EQ(SelectCandidates(windows, list), 3);
    EXPECT_EQ(list, (std::vector<platform::WindowHandle>{99, 1, 3}));
}

}  // namespace
}  // namespace quibblo
