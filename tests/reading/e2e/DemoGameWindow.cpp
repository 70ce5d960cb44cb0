/*
 * Two callbacks registered on the desktop tie a simulated game to a window: one draws the game
 * whenever content is asked for, the other turns logged mouse input into pointer calls. Both
 * update the game first, so pictures and input meet its state at the current virtual time.
 */
#include "DemoGameWindow.h"

#include "GameOnDesktop.h"
#include "capture/GameWindowQueries.h"
#include "sim/Renderer.h"

namespace quibblo::testing {

DemoGameWindow::DemoGameWindow(platform::FakeDesktop& desktop, platform::VirtualClock& clock, std::uint64_t seed,
                               const platform::Rect& outer, platform::Point gameOffset)
    : desktop_(desktop),
      clock_(clock),
      gameOffset_(gameOffset),
      game_(std::make_unique<sim::Game>(seed, [&clock] { return clock.TickCount(); })) {
    window_ = Open(outer);
    desktop_.SetInputHook([this](const platform::LoggedInput& input) { Route(input); });
}

// The hook captures this, so it must not outlive the object.
DemoGameWindow::~DemoGameWindow() { desktop_.SetInputHook(nullptr); }

platform::WindowHandle DemoGameWindow::Open(const platform::Rect& outer) {
    platform::FakeWindowSpec spec;
    spec.title = "Column Puzzle - Web Browser";
    spec.className = "Chrome_WidgetWin_1";
    spec.outer = outer;
    const platform::WindowHandle window = desktop_.AddWindow(spec);
    desktop_.SetContentProvider(window, [this](platform::WindowCanvas& canvas) {
        game_->Update();
        DrawGameArea(canvas, sim::Render(*game_), gameOffset_);
    });
    desktop_.BringToForeground(window);
    return window;
}

platform::WindowHandle DemoGameWindow::Reopen(const platform::Rect& outer) {
    desktop_.CloseWindow(window_);
    // Route compares against window_, so storing the new handle is what moves input over to the
    // new window.
    window_ = Open(outer);
    return window_;
}

void DemoGameWindow::Route(const platform::LoggedInput& input) {
    const platform::MouseInput* mouse = input.Mouse();
    if (mouse == nullptr) {
        return;
    }
    // Only input over the game's own window reaches it.
    if (TopLevelAncestor(desktop_, desktop_.WindowAtPoint(input.cursor)) != window_) {
        return;
    }
    const std::optional<platform::WindowInfo> info = desktop_.Window(window_);
    // Screen to game coordinates: with the window's left edge at 100 and an offset of 40, a cursor
    // at 150 gives x = 10.
    const int x = input.cursor.x - info->outer.left - gameOffset_.x;
    const int y = input.cursor.y - info->outer.top - gameOffset_.y;
    game_->Update();
    // A button change outranks movement: input flagged both Move and LeftDown counts only as a
    // press.
    if ((mouse->flags & platform::MouseFlag::LeftDown) != 0) {
        game_->PointerDown(x, y);
    } else if ((mouse->flags & platform::MouseFlag::LeftUp) != 0) {
        game_->PointerUp(x, y);
    } else if ((mouse->flags & platform::MouseFlag::Move) != 0) {
        game_->PointerMove(x, y);
    }
}

}  // namespace quibblo::testing
