#pragma once

#include <cstdint>
#include <mutex>
#include <random>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"

namespace quibblo {

// Mouse buttons by the codes the window click takes.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The synthetic mouse input through which the engine plays, and the checks
// that notice the user using the mouse. The "primary" button is the one the
// user configured as primary; the swap setting is read on every call.
// Every call sends its records one at a time. Safe to call from any thread.
class InputPrimitives {
public:
    // seed starts the pseudo-random source that places window clicks and
    // varies their press times; a fixed seed gives a repeatable sequence.
    InputPrimitives(platform::Desktop& desktop, platform::Clock& clock, std::uint32_t seed = 1);

    // Moves the cursor to a screen point with one absolute move record
    // (0..65535 across the primary screen); returns the number of records sent.
    int MoveCursorTo(int x, int y);
    // Press and release at the current cursor position.
    void PrimaryButtonDown();
    void PrimaryButtonUp();
    void PrimaryClick();
    bool IsPrimaryButtonHeld() const;
    // The primary button, or with secondary the other one.
    bool IsButtonHeld(bool secondary) const;

    // A point relative to the window's outer rectangle (frame and caption
    // included) in screen coordinates; the point itself when the window is gone.
    platform::Point WindowToScreen(platform::WindowHandle window, platform::Point point) const;

    // Clicks a random point of rect (relative to the window's outer
    // rectangle; right and bottom excluded). False, with nothing sent, when
    // the window no longer exists or rect has no width or height.
    bool ClickInWindow(platform::WindowHandle window, const platform::Rect& rect, MouseButton button,
                       bool restoreCursor, bool doubleClick, std::uint32_t delayBeforeRestore,
                       std::uint32_t delayAfterMove);
    bool ClickInWindowOnce(platform::WindowHandle window, const platform::Rect& rect, MouseButton button,
                           bool restoreCursor, std::uint32_t delayBeforeRestore, std::uint32_t delayAfterMove);

    // Restarts the pseudo-random source.
    void Seed(std::uint32_t seed);

private:
    int NextRandom();
    void SendButton(std::uint32_t flags);
    void ClickButton(MouseButton button);

    platform::Desktop& desktop_;
    platform::Clock& clock_;
    std::mutex randomMutex_;
    std::minstd_rand random_;
};

}  // namespace quibblo
