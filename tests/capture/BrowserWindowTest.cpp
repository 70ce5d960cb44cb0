// Which windows get the zoom reset: the production matcher on windows of the
// class names browsers really set, on X11 and on Windows, and of others.
#include <gtest/gtest.h>

#include <string>

#include "capture/BrowserWindow.h"
#include "platform/fake/FakeDesktop.h"

namespace quibblo::testing {
namespace {

TEST(BrowserWindowTest, RecognisesTheCommonBrowsersByTheirClassNames) {
    struct Case {
        const char* className;
        bool browser;
    };
    const Case cases[] = {
        {"Chromium", true},
        {"chromium", true},
        {"Chromium-browser", true},
        {"Google-chrome", true},
        {"google-chrome", true},
        {"firefox", true},
        {"firefox-esr", true},
        {"Firefox", true},
        {"Microsoft-edge", true},
        {"microsoft-edge", true},
        {"Chrome_WidgetWin_1", true},
        {"MozillaWindowClass", true},
        {"IEFrame", true},
        {"XTerm", false},
        {"quibblo-sim", false},
        {"", false},
        {"ApplicationFrameWindow", false},
    };
    platform::FakeDesktop desktop;
    for (const Case& c : cases) {
        platform::FakeWindowSetup setup;
        setup.className = c.className;
        setup.outer = {0, 0, 800, 600};
        const platform::WindowHandle window = desktop.AddWindow(setup);
        EXPECT_EQ(IsBrowserWindow(desktop, window), c.browser) << c.className;
    }
}

TEST(BrowserWindowTest, AnAppFrameIsABrowserOnlyWhenItHostsEdge) {
    platform::FakeDesktop desktop;
    platform::FakeWindowSetup frame;
    frame.className = "ApplicationFrameWindow";
    frame.outer = {0, 0, 800, 600};
    const platform::WindowHandle window = desktop.AddWindow(frame);
    EXPECT_FALSE(IsBrowserWindow(desktop, window));
    platform::FakeWindowSetup child;
    child.title = "Start page - Microsoft Edge";
    child.outer = {0, 0, 800, 600};
    child.parent = window;
    desktop.AddWindow(child);
    EXPECT_TRUE(IsBrowserWindow(desktop, window));
}

}  // namespace
}  // namespace quibblo::testing
