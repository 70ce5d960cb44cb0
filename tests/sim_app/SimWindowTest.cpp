// The quibblo-sim window on a real X server with a window manager: it starts
// on the board when asked, closes promptly mid-drag, and says plainly when
// there is no display.

// GoogleTest before Xlib, whose None macro would otherwise rename its types.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/OutputProcess.h"
#include "platform_x11/TestClient.h"
#include "platform_x11/XServerProcess.h"

namespace quibblo::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kGameClass = "QuibbloSim";
// How soon a closed game must be gone: a second, as a user expects; a
// sanitized build is slower and checks its memory for leaks on the way out.
#ifdef QUIBBLO_SANITIZED_BUILD
constexpr auto kExitLimit = std::chrono::seconds(3);
#else
constexpr auto kExitLimit = std::chrono::seconds(1);
#endif
// The game area's top-left corner in the window (quibblo-sim's default offset).
constexpr int kOffset = 24;

class SimWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = XServerProcess::Start({.screen = "1280x1024x24", .windowManager = true}, &startError_);
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        ASSERT_NE(server_, nullptr) << startError_;
        client_ = std::make_unique<TestClient>(server_->DisplayName());
    }

    void TearDown() override {
        SetPrimaryButton(false);
        client_.reset();
    }

    std::unique_ptr<OutputProcess> StartGame(const std::vector<std::string>& args) {
        std::vector<std::string> argv{QUIBBLO_SIM_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        return OutputProcess::Start(argv, {"DISPLAY=" + server_->DisplayName(), "GDK_BACKEND=x11", "NO_AT_BRIDGE=1",
                                           "LSAN_OPTIONS=suppressions=" QUIBBLO_TOOLKIT_LEAKS});
    }

    // The game's client window once the window manager lists it, or None.
    Window WaitForGameWindow() {
        Window found = None;
        TestClient::WaitUntil(
            [&] {
                for (const Window window : ManagedWindows()) {
                    XClassHint hint{};
                    if (XGetClassHint(client_->display(), window, &hint) != 0) {
                        const bool ours = hint.res_class != nullptr && std::string(hint.res_class) == kGameClass;
                        XFree(hint.res_name);
                        XFree(hint.res_class);
                        if (ours && Viewable(window)) {
                            found = window;
                            return true;
                        }
                    }
                }
                return false;
            },
            10s);
        return found;
    }

    // Where a point of the window's client area is on the screen.
    std::pair<int, int> ScreenPoint(Window window, int x, int y) {
        int rootX = 0;
        int rootY = 0;
        Window child = None;
        XTranslateCoordinates(client_->display(), window, client_->root(), x, y, &rootX, &rootY, &child);
        return {rootX, rootY};
    }

    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(client_->display(), -1, x, y, CurrentTime);
        client_->Sync();
    }

    void SetPrimaryButton(bool down) {
        if (client_) {
            XTestFakeButtonEvent(client_->display(), 1, down ? True : False, CurrentTime);
            client_->Sync();
        }
    }

    // Asks the window manager to close the window, as its close button does;
    // the window manager then sends the client WM_DELETE_WINDOW.
    void RequestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(client_->display(), "_NET_CLOSE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2;  // the request comes from a user's tool
        XSendEvent(client_->display(), client_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        client_->Sync();
    }

    static std::unique_ptr<XServerProcess> server_;
    static std::string startError_;
    std::unique_ptr<TestClient> client_;

private:
    std::vector<Window> ManagedWindows() {
        const Atom list = XInternAtom(client_->display(), "_NET_CLIENT_LIST", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(client_->display(), client_->root(), list, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                           &after, &data);
        std::vector<Window> windows;
        if (data != nullptr) {
            const auto* ids = reinterpret_cast<const Window*>(data);
            windows.assign(ids, ids + count);
            XFree(data);
        }
        return windows;
    }

    bool Viewable(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(client_->display(), window, &attributes) != 0 && attributes.map_state == IsViewable;
    }
};

std::unique_ptr<XServerProcess> SimWindowTest::server_;
std::string SimWindowTest::startError_;

TEST_F(SimWindowTest, StartPlayingOpensOnTheBoard) {
    auto game = StartGame({"--start-playing"});
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->WaitForLines("screen playing", 1, 10s)) << game->Transcript();
    EXPECT_EQ(game->CountLines("screen splash"), 0) << game->Transcript();
    EXPECT_EQ(game->CountLines("screen level-intro"), 0) << game->Transcript();
}

// The assistant may be in the middle of a drag (button held, pointer
// moving) whenever the user closes the game; the game must then still exit
// promptly and cleanly, every time. A window destroyed while it holds the
// pointer stops in a modal assertion and never exits. On a machine loaded by
// other work a single exit can take longer than a second without any fault,
// so each round has a hang limit and the typical round the exit limit.
TEST_F(SimWindowTest, ClosingMidDragExitsWithinASecond) {
    constexpr int kRounds = 20;
    std::vector<std::chrono::milliseconds> exitTimes;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto game = StartGame({"--start-playing", "--seed", std::to_string(round + 1)});
        ASSERT_NE(game, nullptr);
        const Window window = WaitForGameWindow();
        ASSERT_NE(window, static_cast<Window>(None)) << game->Transcript();
        ASSERT_TRUE(game->WaitForLines("screen playing", 1, 10s)) << game->Transcript();

        // Press on the board and drag towards another column.
        const auto [fromX, fromY] = ScreenPoint(window, kOffset + 200, kOffset + 300);
        MovePointer(fromX, fromY);
        SetPrimaryButton(true);
        for (int step = 1; step <= 5; ++step) {
            std::this_thread::sleep_for(20ms);
            MovePointer(fromX + step * 20, fromY);
        }
        RequestClose(window);
        const auto closed = std::chrono::steady_clock::now();
        const auto status = game->WaitForExit(10s);
        exitTimes.push_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closed));
        SetPrimaryButton(false);
        ASSERT_TRUE(status.has_value()) << "still running 10 s after the close\n" << game->Transcript();
        EXPECT_EQ(*status, 0) << game->Transcript();
        game.reset();
        ASSERT_TRUE(TestClient::WaitUntil([&] { return client_->ManagedWindowCount() == 0; }));
    }
    std::string times;
    for (const auto t : exitTimes) {
        times += " " + std::to_string(t.count());
    }
    std::sort(exitTimes.begin(), exitTimes.end());
    EXPECT_LT(exitTimes[exitTimes.size() / 2], kExitLimit) << "milliseconds from the close to the exit:" << times;
}

struct NoDisplayCase {
    const char* name;
    std::string display;  // "DISPLAY" alone removes the variable
    std::string wayland;  // likewise WAYLAND_DISPLAY
    const char* named;    // what the message names
};

TEST(SimWithoutDisplayTest, SaysADisplayIsNeededInOneLineAndExitsWithOne) {
    const std::vector<NoDisplayCase> cases{
        {"unset", "DISPLAY", "WAYLAND_DISPLAY", "X display"},
        {"empty", "DISPLAY=", "WAYLAND_DISPLAY=", "X display"},
        {"no server", "DISPLAY=:199", "WAYLAND_DISPLAY", "X display"},
        {"no compositor", "DISPLAY", "WAYLAND_DISPLAY=/nonexistent/wayland-199",
         "Wayland display \"/nonexistent/wayland-199\""},
    };
    for (const NoDisplayCase& run : cases) {
        SCOPED_TRACE(run.name);
        auto game = OutputProcess::Start({QUIBBLO_SIM_PATH}, {run.display, run.wayland, "GDK_BACKEND"});
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->WaitForExit(10s), 1);
        // The output is read on its own thread and may trail the exit.
        ASSERT_TRUE(game->WaitForLines("", 1, 5s));
        EXPECT_FALSE(game->WaitForLines("", 2, 300ms)) << "more than one line:\n" << game->Transcript();
        const std::string line = game->Lines().front();
        EXPECT_EQ(line.rfind("quibblo-sim: ", 0), 0u) << line;
        EXPECT_NE(line.find(run.named), std::string::npos) << line;
    }
}

TEST(SimCommandLineTest, HelpPrintsUsageAndExitsWithZeroWithoutADisplay) {
    auto game = OutputProcess::Start({QUIBBLO_SIM_PATH, "--help"}, {"DISPLAY"});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->WaitForExit(10s), 0);
    ASSERT_TRUE(game->WaitForLines("", 1, 5s));
    EXPECT_EQ(game->Lines().front().rfind("usage: quibblo-sim", 0), 0u) << game->Transcript();
}

}  // namespace
}  // namespace quibblo::testing
