// The worker thread and the user-interface thread share one desktop.
#include <gmock/gmock.h>

#include "platform_x11/XServerFixture.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace quibblo::testing {
namespace {

using platform::MouseInput;
using platform::Rect;
using platform::ScreenPixels;
using platform::WindowInfo;
namespace MouseFlag = platform::MouseFlag;

using ConcurrentUseTest = XServerTest<BareServer>;

TEST_F(ConcurrentUseTest, WindowQueriesAndCapturesFromTwoThreadsStayCorrect) {
    const Window live = client_->Create(
        {.title = "live", .x = 10, .y = 10, .width = 50, .height = 50, .background = client_->Colour(255, 0, 0)});
    const Window dead = client_->Create({.title = "dead"});
    client_->MapAndWait(live);
    client_->Destroy(dead);
    constexpr int kRounds = 100;
    std::atomic<int> queryFailures = 0;
    std::atomic<int> captureFailures = 0;

    // Captures of two sizes from two threads keep replacing the shared
    // capture image; each must see only its own.
    const auto capture = [&](int size) {
        ScreenPixels pixels;
        if (!desktop_->CaptureScreen(Rect{20, 20, 20 + size, 20 + size}, pixels) || pixels.width != size ||
            pixels.bytes[2] != 255 || pixels.bytes[0] != 0) {
            ++captureFailures;
        }
    };
    std::thread worker([&] {
        for (int i = 0; i < kRounds; ++i) {
            // A call on a vanished window raises a protocol error that must
            // be caught by this call, not by the other thread's.
            const auto windows = desktop_->TopLevelWindows();
            const bool listed =
                std::any_of(windows.begin(), windows.end(), [&](const WindowInfo& w) { return w.handle == live; });
            if (!listed || desktop_->Window(dead).has_value() || desktop_->IsWindow(dead)) {
                ++queryFailures;
            }
            capture(20);
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        desktop_->SendMouseInput(MouseInput{(i % 2) * 30000, 30000, MouseFlag::Move | MouseFlag::Absolute});
        capture(30);
    }
    worker.join();

    EXPECT_EQ(queryFailures, 0);
    EXPECT_EQ(captureFailures, 0);
}

}  // namespace
}  // namespace quibblo::testing
