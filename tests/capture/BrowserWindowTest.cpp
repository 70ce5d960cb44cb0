// Which windows get the zoom reset: the production matcher on windows of the
// class names browsers really set, on X11 and on Windows, and of others; a
// desktop recognises only its own window system's browsers.
#include <gtest/gtest.h>

#include <string>

#include "capture/BrowserWindow.h"
#include "platform/fake/FakeDesktop.h"

namespace quibblo::testing {
namespace {

TEST(BrowserWindowTest, RecognisesTheCommonBrowsersByTheClassNamesOfTheDesktopsWindowSystem) {
    using platform::WindowSystem;
    struct Case {
        const char* className;
        bool browserOnX11;
        bool browserOnWindows;
    };
    const Case cases[] = {
        {"Chromium", true, false},
        {"chromium", true, false},
        {"Chromium-browser", true, false},
        {"Google-chrome", true, false},
        {"google-chrome", true, false},
        {"firefox", true, false},
        {"firefox-esr", true, false},
        {"Firefox", true, false},
        {"Microsoft-edge", true, false},
        {"microsoft-edge", true, false},
        {"Chrome_WidgetWin_1", false, true},
        {"MozillaWindowClass", false, true},
        {"IEFrame", false, true},
        {"XTerm", false, false},
        {"quibblo-sim", false, false},
        {"", false, false},
        {"ApplicationFrameWindow", false, false},
    };
    for (const WindowSystem system : {WindowSystem::X11, WindowSystem::Windows}) {
        platform::FakeDesktop desktop;
        desktop.SetWindowSystem(system);
        for (const Case& c : cases) {
            platform::FakeWindowSetup setup;
            setup.className = c.className;
            setup.outer = {0, 0, 800, 600};
            const platform::WindowHandle window = desktop.AddWindow(setup);
            const bool expected = system == WindowSystem::X11 ? c.browserOnX11 : c.browserOnWindows;
            EXPECT_EQ(IsBrowserWindow(desktop, window), expected)
                << c.className << (system == WindowSystem::X11 ? " on X11" : " on Windows");
        }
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
    // X11 has no such frame: the same windows are not a browser there.
    desktop.SetWindowSystem(platform::WindowSystem::X11);
    EXPECT_FALSE(IsBrowserWindow(desktop, window));
}

}  // namespace
}  // namespace quibblo::testing
