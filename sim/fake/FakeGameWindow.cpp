/*
 * Connects a Game to the in-memory desktop in both directions: the desktop calls Draw for the
 * window's content and Deliver for logged input. Both take the same mutex as WithGame, which is
 * not recursive, so a function run by WithGame must not cause drawing or input on its own thread.
 * Positions are worked out from the window's current place, so they stay right after it is moved.
 */
#include "sim/fake/FakeGameWindow.h"

#include <algorithm>
#include <cmath>

#include "sim/Renderer.h"

namespace quibblo::sim {
namespace {

// Colours 0x00BBGGRR, as the desktop holds them.
std::uint32_t ColourRef(Rgb c) {
    // Red goes in the lowest byte: (52, 56, 66) becomes 0x00423834.
    return static_cast<std::uint32_t>(RedOf(c)) | (static_cast<std::uint32_t>(GreenOf(c)) << 8) |
           (static_cast<std::uint32_t>(BlueOf(c)) << 16);
}

}  // namespace

FakeGameWindow::FakeGameWindow(platform::FakeDesktop& desktop, Game& game) : FakeGameWindow(desktop, game, Options{}) {}

FakeGameWindow::FakeGameWindow(platform::FakeDesktop& desktop, Game& game, Options options)
    : desktop_(desktop), game_(game), options_(std::move(options)), scaled_(options_.scale, options_.filtering) {
    platform::FakeWindowSetup window;
    window.title = options_.title;
    window.className = options_.className;
    window.outer = options_.outer;
    handle_ = desktop_.AddWindow(window);
    desktop_.SetContentProvider(handle_, [this](platform::WindowCanvas& canvas) { Draw(canvas); });
    desktop_.SetInputHook([this](const platform::LoggedInput& input) { Deliver(input); });
}

FakeGameWindow::~FakeGameWindow() {
    // Both callbacks capture this, so the hook and the window have to go before the members do.
    desktop_.SetInputHook(nullptr);
    desktop_.CloseWindow(handle_);
}

platform::Rect FakeGameWindow::Outer() const {
    // Where the window is now: the test may have moved it since.
    const auto info = desktop_.Window(handle_);
    return info ? info->outer : options_.outer;
}

platform::Point FakeGameWindow::ScreenPoint(platform::Point game) const {
    const platform::Rect outer = Outer();
    const double scale = options_.scale;
    // Takes the pixel's centre: at scale 1.5, game x 3 gives floor(5.25) = 5. Using floor rather
    // than a bare cast keeps points left of or above the game area right: at scale 1, -1 stays -1
    // instead of becoming 0.
    return {outer.left + options_.gameOffset.x + static_cast<int>(std::floor((game.x + 0.5) * scale)),
            outer.top + options_.gameOffset.y + static_cast<int>(std::floor((game.y + 0.5) * scale))};
}

platform::Point FakeGameWindow::GamePoint(platform::Point screen) const {
    const platform::Rect outer = Outer();
    // With the default options, screen (100, 150) is (10, 14) in the scaled picture. This goes
    // through scaled_ at scale 1 too, although Draw gives it no picture then.
    const Pt game =
        scaled_.GamePoint(screen.x - outer.left - options_.gameOffset.x, screen.y - outer.top - options_.gameOffset.y);
    return {game.x, game.y};
}

void FakeGameWindow::Draw(platform::WindowCanvas& canvas) {
    // Browser chrome: title bar, tab strip, address bar, then a grey page.
    const int w = canvas.Width();
    const int h = canvas.Height();
    canvas.Fill({0, 0, w, h}, ColourRef(MakeRgb(228, 230, 234)));
    canvas.Fill({0, 0, w, 30}, ColourRef(MakeRgb(52, 56, 66)));
    canvas.Fill({8, 34, 188, 58}, ColourRef(MakeRgb(246, 247, 249)));
    canvas.Fill({0, 62, w, 90}, ColourRef(MakeRgb(246, 247, 249)));
    canvas.Fill({60, 66, w - 60, 86}, ColourRef(MakeRgb(222, 225, 230)));
    Image rendered;
    // Held until the last pixel is copied, because picture may refer to scaled_, which another
    // draw would change.
    std::lock_guard lock(mutex_);
    game_.Update();
    Render(game_, rendered);
    if (options_.scale != 1.0) {
        scaled_.Update(rendered);
    }
    const Image& picture = options_.scale != 1.0 ? scaled_.Picture() : rendered;
    const platform::Point o = options_.gameOffset;
    const platform::Rect visible = canvas.VisibleArea();
    // Only the overlap of picture and visible area is copied: visible.top 120 with offset 96
    // starts at picture row 24. Without overlap the loops do not run.
    const int top = std::max(0, visible.top - o.y);
    const int bottom = std::min(picture.Height(), visible.bottom - o.y);
    const int left = std::max(0, visible.left - o.x);
    const int right = std::min(picture.Width(), visible.right - o.x);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            canvas.Set(o.x + x, o.y + y, ColourRef(picture.Get(x, y)));
        }
    }
}

void FakeGameWindow::Deliver(const platform::LoggedInput& input) {
    const platform::MouseInput* mouse = input.Mouse();
    if (mouse == nullptr) {
        return;
    }
    // With swapped buttons the right button's flags count as the game's press and release.
    const bool swapped = desktop_.ButtonsSwapped();
    const std::uint32_t down = swapped ? platform::MouseFlag::RightDown : platform::MouseFlag::LeftDown;
    const std::uint32_t up = swapped ? platform::MouseFlag::RightUp : platform::MouseFlag::LeftUp;
    const platform::Point p = GamePoint(input.cursor);
    std::lock_guard lock(mutex_);
    // One record can carry several flags; the move is applied first, then press, then release, all
    // at the same point.
    if (mouse->flags & platform::MouseFlag::Move) {
        game_.PointerMove(p.x, p.y);
    }
    // A press starts a gesture only inside the window; moves and releases
    // are passed on wherever they happen, so a drag can end outside.
    if ((mouse->flags & down) && Outer().Contains(input.cursor)) {
        game_.PointerDown(p.x, p.y);
    }
    if (mouse->flags & up) {
        game_.PointerUp(p.x, p.y);
    }
}

}  // namespace quibblo::sim
