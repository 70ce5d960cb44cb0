/*
 * Runs each browser test on a private X server. SetUp starts the server, the connections to it and
 * the page's web server, whose first output line gives the address; OpenPage builds the URL from
 * that line and returns once the browser is in front. StartPlay then launches quibblo-play on the
 * same display, and ExpectCleanStop ends it, so it needs a StartPlay before it. A failed ASSERT
 * leaves only the method it stands in, so later members can still be null when TearDown runs.
 */
#include "browser/BrowserDesktop.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdlib.h>

#include <iostream>
#include <thread>

#include "e2e/BystanderWindows.h"

namespace quibblo::testing {
namespace {

// Must match the start of the line the page server prints; OpenPage cuts it off to get at the
// port.
constexpr const char* kServingPrefix = "serving http://127.0.0.1:";

// XTest takes keycodes, not keysyms, so the key is looked up in the display's keyboard mapping
// first.
void PressKey(Display* display, KeySym key, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
}

}  // namespace

void BrowserDesktopTest::SetUp() {
    const Browser& browser = GetParam();
    ASSERT_TRUE(std::filesystem::exists(browser.program))
        << browser.program << " is not installed; scripts/deps.sh installs it";
    std::string error;
    server_ = XServerProcess::Start({.screen = Screen(), .windowManager = true}, &error);
    ASSERT_NE(server_, nullptr) << error;
    client_ = std::make_unique<TestClient>(server_->DisplayName());
    desktop_ = platform::OpenX11Desktop(server_->DisplayName().c_str(), &error);
    ASSERT_NE(desktop_, nullptr) << error;

    std::string tempTemplate = (std::filesystem::temp_directory_path() / "quibblo-browser-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. profile_ is set only after it succeeds,
    // so TearDown never removes a folder that was not created.
    ASSERT_NE(mkdtemp(tempTemplate.data()), nullptr);
    profile_ = tempTemplate;

    // Two windows beside the browser's: a large framed one to its right and
    // a small one, both opened first so the browser comes up in front.
    OpenBystanderWindows(*client_);

    page_ = OutputProcess::Start({QUIBBLO_PYTHON_PATH, QUIBBLO_SERVE_PATH, QUIBBLO_WEB_PAGE_DIR}, {});
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(page_->WaitForLines(kServingPrefix, 1, kShortWait)) << page_->Transcript();
}

void BrowserDesktopTest::TearDown() {
    // The transcripts have to be printed before the resets below destroy the processes that hold
    // them.
    if (HasFailure()) {
        if (play_) {
            std::cerr << "quibblo-play printed:\n" << play_->Transcript();
        }
        if (page_) {
            std::cerr << "the page reported:\n" << page_->Transcript();
        }
        if (browser_) {
            std::cerr << "the browser printed:\n" << browser_->Transcript();
        }
    }
    play_.reset();
    browser_.reset();
    page_.reset();
    desktop_.reset();
    client_.reset();
    server_.reset();
    // Comes after the browser is gone, so that it no longer writes into the folder. The error code
    // keeps a failed removal from throwing.
    if (!profile_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(profile_, ignored);
    }
}

void BrowserDesktopTest::OpenPage(const std::string& query, double deviceScale) {
    const Browser& browser = GetParam();
    const std::string serving = page_->Lines().front();
    const std::string url = "http://127.0.0.1:" + serving.substr(std::string(kServingPrefix).size()) + "?" + query;
    // HOME and the XDG folders point into the profile, so that nothing the
    // browser writes outlives the test.
    const std::string home = profile_.string();
    browser_ = OutputProcess::Start(
        browser.commandLine(browser.program, profile_ / "profile", url, deviceScale),
        {"DISPLAY=" + server_->DisplayName(), "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
         "XDG_CACHE_HOME=" + home + "/cache", "MOZ_ENABLE_WAYLAND=0", "WAYLAND_DISPLAY"});
    ASSERT_NE(browser_, nullptr);
    // The page's event line proves that the game runs, but not that its window is in front, so a
    // second wait follows.
    ASSERT_TRUE(page_->WaitForLines("screen splash", 1, kStartWait)) << "the page did not start the game";
    const bool shown = TestClient::WaitUntil(
        [&] {
            // The first visible window of the browser's class decides; while there is none, the
            // result is false and the wait goes on.
            for (const platform::WindowInfo& window : desktop_->TopLevelWindows()) {
                if (window.className == browser.windowClass && window.visible) {
                    return desktop_->ForegroundWindow() == window.handle;
                }
            }
            return false;
        },
        kShortWait);
    ASSERT_TRUE(shown) << "the browser window did not come to the front";
}

void BrowserDesktopTest::StartPlay(const std::vector<std::string>& args) {
    std::vector<std::string> argv{QUIBBLO_PLAY_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    play_ = OutputProcess::Start(argv, {"DISPLAY=" + server_->DisplayName()});
    ASSERT_NE(play_, nullptr);
}

// The keys go to whichever window has the focus, so the browser must be in front, as OpenPage
// leaves it. Control is released last; left down, it would alter later input.
void BrowserDesktopTest::PressZoomIn() {
    Display* display = client_->display();
    PressKey(display, XK_Control_L, true);
    PressKey(display, XK_plus, true);
    PressKey(display, XK_plus, false);
    PressKey(display, XK_Control_L, false);
    client_->Sync();
}

void BrowserDesktopTest::ExpectCleanStop() {
    play_->Signal(SIGTERM);
    // No value means the program was still running after the wait. The button and the last line
    // are checked only after its end, when it can no longer change either.
    const std::optional<int> status = play_->WaitForExit(kShortWait);
    ASSERT_TRUE(status.has_value()) << "quibblo-play did not end";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ((client_->Pointer().buttons & Button1Mask), 0u) << "a drag left the button down";
    const std::vector<std::string> lines = play_->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "stopped SIGTERM");
}

}  // namespace quibblo::testing
