#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/wayland/ScreenFrame.h"

namespace quibblo::platform::wayland {

// The newest frame of a screen cast, handed from the thread that receives
// frames to the threads that read the screen. A frame handed out is never
// changed: a reader may keep it as long as it likes. The frames no reader
// holds any more are reused, so that a steady stream allocates nothing.
class LatestFrame {
public:
    // Copies a frame in (see CopyFrame); false, keeping the newest frame,
    // when the buffer does not hold one.
    bool Store(const std::uint8_t* data, std::size_t size, int width, int height, std::size_t stride, PixelOrder order);
    // The newest frame; null before the first.
    std::shared_ptr<const ScreenFrame> Get() const;
    // Waits until the newest frame arrived after `after`, or until
    // `deadline`; true when it did.
    bool WaitForFrameAfter(std::chrono::steady_clock::time_point after,
                           std::chrono::steady_clock::time_point deadline) const;

private:
    // Frames no reader holds any more, for the next frames to be copied into.
    struct FreeFrames {
        std::mutex mutex;
        std::vector<std::unique_ptr<ScreenFrame>> frames;
    };

    std::unique_ptr<ScreenFrame> FreeFrame();
    // Hands a frame out; when its last holder lets it go, it becomes free.
    std::shared_ptr<ScreenFrame> Share(std::unique_ptr<ScreenFrame> frame);

    std::shared_ptr<FreeFrames> free_ = std::make_shared<FreeFrames>();
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::shared_ptr<ScreenFrame> newest_;
    std::chrono::steady_clock::time_point newestArrival_;
};

}  // namespace quibblo::platform::wayland
