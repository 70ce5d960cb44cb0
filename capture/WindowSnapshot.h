#pragma once

#include <utility>

#include "platform/Desktop.h"
#include "resources/PlainImage.h"

namespace quibblo {

// The last capture of the whole game window, in window coordinates: (0, 0) is
// the top-left corner of the window's outer rectangle. The object that runs
// the anchor search owns one and passes it to the area searches; its picture
// is replaced by every TakeWindowSnapshot and freed with its owner. Not
// locked: its owner uses it from one thread at a time.
class WindowSnapshot {
public:
    WindowSnapshot() = default;
    virtual ~WindowSnapshot() = default;

    // Puts another picture in place of the current one (also for tools and
    // tests that read a saved picture as the game window).
    void Replace(PlainImage image) { image_ = std::move(image); }
    const PlainImage& Image() const { return image_; }

private:
    PlainImage image_;
};

// Drops the snapshot's picture and captures the window's outer rectangle,
// taken as an inclusive area, so the picture is one column wider and one row
// taller than the window. False, leaving no picture, when the window is gone
// or the screen cannot be read.
bool TakeWindowSnapshot(platform::Desktop& desktop, WindowSnapshot& snapshot, platform::WindowHandle window);

}  // namespace quibblo
