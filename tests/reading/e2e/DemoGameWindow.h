#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"
#include "sim/Game.h"

namespace quibblo::testing {

// The demo game in a browser-like window of the in-memory desktop: the
// window shows the game's current picture at an offset inside a light page,
// and the primary-button presses, releases and moves that reach the window
// go to the game. The game runs on the virtual clock.
class DemoGameWindow {
public:
    DemoGameWindow(platform::FakeDesktop& desktop, platform::VirtualClock& clock, std::uint64_t seed,
                   const platform::Rect& outer, platform::Point gameOffset);
    virtual ~DemoGameWindow();

    DemoGameWindow(const DemoGameWindow&) = delete;
    DemoGameWindow& operator=(const DemoGameWindow&) = delete;

    sim::Game& Game() { return *game_; }
    platform::WindowHandle Handle() const { return window_; }
    // Closes the window and shows the same game in a new one.
    platform::WindowHandle Reopen(const platform::Rect& outer);

private:
    platform::WindowHandle Open(const platform::Rect& outer);
    void Route(const platform::LoggedInput& input);

    platform::FakeDesktop& desktop_;
    platform::VirtualClock& clock_;
    platform::Point gameOffset_;
    std::unique_ptr<sim::Game> game_;
    platform::WindowHandle window_ = platform::kNoWindow;
};

}  // namespace quibblo::testing
