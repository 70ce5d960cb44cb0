#pragma once

#include <mutex>
#include <string>

#include "platform/Geometry.h"
#include "platform/fake/FakeDesktop.h"
#include "sim/Game.h"
#include "sim/ScaledView.h"

namespace quibblo::sim {

// The demo game as a window of the in-memory desktop: a browser-like window
// that shows the game's current picture at an offset inside it and passes the
// mouse records the desktop receives on to the game, in game-area
// coordinates. Tests play the game in-process through it.
class FakeGameWindow {
public:
    struct Options {
        platform::Rect outer{60, 40, 60 + 760, 40 + 650};
        // The game area's top-left corner relative to the window's outer
        // rectangle.
        platform::Point gameOffset{30, 96};
        std::string title = "Quibblo Demo Game - Browser";
        std::string className = "QuibbloBrowser";
        // The display scale the game is drawn at, as a browser draws it.
        double scale = 1.0;
        Filtering filtering = Filtering::Smooth;
    };

    // The game must outlive this object; the window is added to the desktop
    // at once and removed again by the destructor, with the input hook.
    FakeGameWindow(platform::FakeDesktop& desktop, Game& game);
    FakeGameWindow(platform::FakeDesktop& desktop, Game& game, Options options);
    ~FakeGameWindow();
    FakeGameWindow(const FakeGameWindow&) = delete;
    FakeGameWindow& operator=(const FakeGameWindow&) = delete;

    platform::WindowHandle Handle() const { return handle_; }
    // The screen point of a game-area point (the pixel under its centre),
    // and the game-area point under a screen point.
    platform::Point ScreenPoint(platform::Point game) const;
    platform::Point GamePoint(platform::Point screen) const;

    // Runs f on the game with the game's lock held (the desktop may draw or
    // deliver input from another thread).
    template <typename F>
    auto WithGame(F&& f) {
        std::lock_guard lock(mutex_);
        return f(game_);
    }

private:
    platform::Rect Outer() const;
    void Draw(platform::WindowCanvas& canvas);
    void Deliver(const platform::LoggedInput& input);

    platform::FakeDesktop& desktop_;
    Game& game_;
    Options options_;
    // The game's picture as drawn at the scale; only used above 100 %.
    ScaledView scaled_;
    platform::WindowHandle handle_ = platform::kNoWindow;
    std::mutex mutex_;
};

}  // namespace quibblo::sim
