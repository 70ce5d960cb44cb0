#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/Browser.h"
#include "e2e/OutputProcess.h"
#include "platform/x11/X11Desktop.h"
#include "platform_x11/TestClient.h"
#include "platform_x11/XServerProcess.h"

namespace quibblo::testing {

// A desktop of its own for each test: Xvfb with openbox, two other windows,
// the demo game's page served on 127.0.0.1 by serve.py (whose output carries
// the page's event lines) and opened in a real browser with a fresh
// profile, and quibblo-play started beside it. Everything the test started
// ends with it, the programs before the server; the profile is removed.
class BrowserDesktopTest : public ::testing::TestWithParam<Browser> {
protected:
    void SetUp() override;
    void TearDown() override;
    // The private X server's screen.
    virtual const char* Screen() const { return "1280x1024x24"; }

    // Opens the page with the given URL query ("seed=5&row-every=1") on a
    // display scaled by deviceScale and waits until the browser's window is
    // front-most and the game shows its splash screen.
    void OpenPage(const std::string& query, double deviceScale = 1.0);
    void StartPlay(const std::vector<std::string>& args);
    // Presses Ctrl+plus in the browser window, as a user zooms the page.
    void PressZoomIn();
    // Ends quibblo-play with SIGTERM and expects its clean end.
    void ExpectCleanStop();

    std::unique_ptr<XServerProcess> server_;
    std::unique_ptr<TestClient> client_;
    std::unique_ptr<platform::X11Desktop> desktop_;
    std::filesystem::path profile_;
    // serve.py: its output is the page's event lines.
    std::unique_ptr<OutputProcess> page_;
    std::unique_ptr<OutputProcess> browser_;
    std::unique_ptr<OutputProcess> play_;

    static constexpr auto kShortWait = std::chrono::seconds(10);
    static constexpr auto kStartWait = std::chrono::seconds(40);
    static constexpr auto kLongWait = std::chrono::seconds(40);
};

}  // namespace quibblo::testing
