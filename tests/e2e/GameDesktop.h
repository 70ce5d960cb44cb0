#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/OutputProcess.h"
#include "platform/x11/X11Desktop.h"
#include "platform_x11/TestClient.h"
#include "platform_x11/XServerProcess.h"

namespace quibblo::testing {

// A desktop of its own for each test: Xvfb with openbox, a test client that
// opens other windows and drives the pointer through XTEST, an X11 desktop
// connection that looks at the windows as quibblo-play does, and the demo
// game and quibblo-play started as separate programs. Everything the test
// started ends with it, programs before the server.
class GameDesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The private X server each test gets: with a window manager.
    virtual XServerProcess::Options ServerOptions() const { return {.screen = "1280x1024x24", .windowManager = true}; }

    // Two windows beside the game: a large framed one (a game-window
    // candidate) to its right and a small one.
    void OpenOtherWindows();
    // Starts quibblo-sim with the given arguments and waits until its window
    // is managed and front-most; its handle is then in gameWindow_.
    void StartGame(const std::vector<std::string>& args);
    void StartPlay(const std::vector<std::string>& args);

    std::optional<platform::WindowInfo> GameWindowInfo() const { return desktop_->Window(gameWindow_); }
    // Presses or releases the primary button where the pointer is, as a user would.
    void SetPrimaryButton(bool down);
    void MovePointer(int x, int y);
    bool PrimaryButtonDown();

    // The game area of the game window on the screen: quibblo-sim draws it
    // at its default offset into its client area.
    platform::Rect GameAreaOnScreen();

    // Ends the program with the signal and expects the clean end it promises:
    // exit status 0, the given last line, no mouse button left down.
    void ExpectCleanStop(OutputProcess& play, int signal, const std::string& lastLine);
    // The same clean end, for a program that ends by itself.
    void ExpectCleanEnd(OutputProcess& play, const std::string& lastLine);

    std::unique_ptr<XServerProcess> server_;
    std::unique_ptr<TestClient> client_;
    std::unique_ptr<platform::X11Desktop> desktop_;
    std::unique_ptr<OutputProcess> game_;
    std::unique_ptr<OutputProcess> play_;
    platform::WindowHandle gameWindow_ = platform::kNoWindow;

    static constexpr int kGameAreaOffset = 24;
    static constexpr int kGameAreaWidth = 700;
    static constexpr int kGameAreaHeight = 500;
    static constexpr auto kShortWait = std::chrono::seconds(10);
    static constexpr auto kLongWait = std::chrono::seconds(40);
};

}  // namespace quibblo::testing
