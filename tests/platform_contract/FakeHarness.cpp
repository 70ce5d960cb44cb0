/*
 * Drives the in-memory desktop through the harness interface, turning each request into direct
 * calls on a FakeDesktop that the harness owns. Changes take effect within the call, so nothing
 * needs waiting for.
 */
#include <functional>

#include "platform/fake/FakeDesktop.h"
#include "platform_contract/DesktopHarness.h"

namespace quibblo::testing {
namespace {

class FakeHarness final : public DesktopHarness {
public:
    FakeHarness() { desktop_.SetPrimaryScreenSize({1280, 1024}); }

    platform::Desktop& desktop() override { return desktop_; }

    platform::WindowHandle Open(const WindowSetup& setup) override {
        platform::FakeWindowSetup fakeWindow;
        fakeWindow.title = setup.title;
        fakeWindow.className = setup.className;
        // There is no frame here, so the content rectangle and the outer rectangle are the same.
        fakeWindow.outer = setup.client;
        const platform::WindowHandle window = desktop_.AddWindow(fakeWindow);
        // Blue goes to the highest byte: red 30, green 40, blue 230 becomes 0xE6281E.
        const std::uint32_t colour = std::uint32_t{setup.blue} << 16 | std::uint32_t{setup.green} << 8 | setup.red;
        desktop_.SetContentProvider(window, [colour](platform::WindowCanvas& canvas) {
            canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, colour);
        });
        // Also makes the new window the foreground one, as the X11 harness does.
        desktop_.BringToForeground(window);
        return window;
    }

    void Close(platform::WindowHandle window) override { desktop_.CloseWindow(window); }
    void Minimise(platform::WindowHandle window) override { desktop_.SetMinimised(window, true); }
    void Raise(platform::WindowHandle window) override { desktop_.BringToForeground(window); }
    platform::Rect ContentArea(platform::WindowHandle window) override {
        const auto info = desktop_.Window(window);
        // A window that is gone yields an empty rectangle.
        return info ? info->outer : platform::Rect{};
    }
    // Evaluated once, because no later moment could change the answer.
    bool Eventually(const std::function<bool()>& condition) override { return condition(); }

private:
    platform::FakeDesktop desktop_;
};

}  // namespace

std::unique_ptr<DesktopHarness> MakeFakeHarness() { return std::make_unique<FakeHarness>(); }

}  // namespace quibblo::testing
