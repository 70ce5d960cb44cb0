/*
 * Gives each end-to-end test a private X server and runs the game and quibblo-play against it as
 * separate processes. SetUp opens two connections to the server: one acts as the user and as other
 * programs, the other looks at the windows. StartGame records the game's window handle, which the
 * window and game area queries then use, so it has to run before them. A program's end is judged
 * by its exit status, the pointer button and its last line of output.
 */
#include "e2e/GameDesktop.h"

#include <X11/extensions/XTest.h>
#include <signal.h>

#include <iostream>

#include "e2e/BystanderWindows.h"

namespace quibblo::testing {
namespace {

// What quibblo-sim sets as its WM_CLASS class and its title.
constexpr const char* kGameClass = "QuibbloSim";

}  // namespace

void GameDesktopTest::SetUp() {
    std::string error;
    // Both connections need the display name, so the server comes first. A failed assertion leaves
    // SetUp at once with the later members still null, which TearDown allows for.
    server_ = XServerProcess::Start(ServerOptions(), &error);
    ASSERT_NE(server_, nullptr) << error;
    client_ = std::make_unique<TestClient>(server_->DisplayName());
    desktop_ = platform::OpenX11Desktop(server_->DisplayName().c_str(), &error);
    ASSERT_NE(desktop_, nullptr) << error;
}

void GameDesktopTest::TearDown() {
    // The transcripts are printed before the resets below, because they are read from the process
    // objects.
    if (play_ && HasFailure()) {
        std::cerr << "quibblo-play printed:\n" << play_->Transcript();
    }
    if (game_ && HasFailure()) {
        std::cerr << "quibblo-sim printed:\n" << game_->Transcript();
    }
    // The connections are closed while the server still runs: Xlib by default ends the whole
    // process when a connection it is using breaks.
    play_.reset();
    game_.reset();
    desktop_.reset();
    client_.reset();
    server_.reset();
}

void GameDesktopTest::OpenOtherWindows() { OpenBystanderWindows(*client_); }

void GameDesktopTest::StartGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv{QUIBBLO_SIM_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    // GDK_BACKEND keeps GTK on X11 even where the tests run in a Wayland session, and NO_AT_BRIDGE
    // turns off its accessibility bridge.
    game_ = OutputProcess::Start(argv, {"DISPLAY=" + server_->DisplayName(), "GDK_BACKEND=x11", "NO_AT_BRIDGE=1"});
    ASSERT_NE(game_, nullptr);
    ASSERT_TRUE(game_->WaitForLines("screen splash", 1, kShortWait)) << game_->Transcript();
    const bool shown = TestClient::WaitUntil(
        [&] {
            for (const platform::WindowInfo& window : desktop_->TopLevelWindows()) {
                if (window.className == kGameClass && window.visible) {
                    // The handle is stored as soon as the window is visible, but polling goes on
                    // until that window is also the foreground one.
                    gameWindow_ = window.handle;
                    return desktop_->ForegroundWindow() == window.handle;
                }
            }
            return false;
        },
        kShortWait);
    ASSERT_TRUE(shown) << "the game window did not come to the front";
}

void GameDesktopTest::StartPlay(const std::vector<std::string>& args) {
    std::vector<std::string> argv{QUIBBLO_PLAY_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    play_ = OutputProcess::Start(argv, {"DISPLAY=" + server_->DisplayName()});
    ASSERT_NE(play_, nullptr);
}

void GameDesktopTest::SetPrimaryButton(bool down) {
    XTestFakeButtonEvent(client_->display(), 1, down ? True : False, CurrentTime);
    client_->Sync();
}

void GameDesktopTest::MovePointer(int x, int y) {
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(client_->display(), -1, x, y, CurrentTime);
    client_->Sync();
}

platform::Rect GameDesktopTest::GameAreaOnScreen() {
    int x = 0;
    int y = 0;
    Window child = None;
    // Translates the area's top-left corner from window to root coordinates. With the window's
    // origin at (100, 80), the corner is at (124, 104) and the result is 124, 104, 824, 604.
    XTranslateCoordinates(client_->display(), static_cast<Window>(gameWindow_), DefaultRootWindow(client_->display()),
                          kGameAreaOffset, kGameAreaOffset, &x, &y, &child);
    return {x, y, x + kGameAreaWidth, y + kGameAreaHeight};
}

// The state is asked of the server, so a button pressed by another client, such as quibblo-play,
// shows here too.
bool GameDesktopTest::PrimaryButtonDown() { return (client_->Pointer().buttons & Button1Mask) != 0; }

void GameDesktopTest::ExpectCleanStop(OutputProcess& play, int signal, const std::string& lastLine) {
    play.Signal(signal);
    ExpectCleanEnd(play, lastLine);
}

void GameDesktopTest::ExpectCleanEnd(OutputProcess& play, const std::string& lastLine) {
    // No value means the program was still running after the wait, so that is checked before the
    // status is read.
    const std::optional<int> status = play.WaitForExit(kShortWait);
    ASSERT_TRUE(status.has_value()) << "quibblo-play did not end";
    EXPECT_EQ(*status, 0) << play.Transcript();
    // A drag cut short would leave the button down.
    EXPECT_FALSE(PrimaryButtonDown());
    const std::vector<std::string> lines = play.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), lastLine);
}

}  // namespace quibblo::testing
