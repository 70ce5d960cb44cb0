#include "platform/wayland/LatestFrame.h"

#include <atomic>
#include <utility>

namespace quibblo::platform::wayland {

std::shared_ptr<ScreenFrame> LatestFrame::FreeFrame() {
    std::shared_ptr<ScreenFrame> frame;
    {
        std::lock_guard lock(mutex_);
        frame = std::move(older_);
    }
    // Only the newest frame is handed out, so once a frame is the older one
    // its count can only fall; at one, every reader is done with it.
    if (frame && frame.use_count() == 1) {
        std::atomic_thread_fence(std::memory_order_acquire);
        return frame;
    }
    return std::make_shared<ScreenFrame>();
}

bool LatestFrame::Store(const std::uint8_t* data, std::size_t size, int width, int height, std::size_t stride,
                        PixelOrder order) {
    std::shared_ptr<ScreenFrame> frame = FreeFrame();
    if (!CopyFrame(data, size, width, height, stride, order, *frame)) {
        std::lock_guard lock(mutex_);
        older_ = std::move(frame);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        older_ = std::exchange(newest_, std::move(frame));
        newestArrival_ = std::chrono::steady_clock::now();
    }
    arrived_.notify_all();
    return true;
}

bool LatestFrame::WaitForFrameAfter(std::chrono::steady_clock::time_point after,
                                    std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_until(lock, deadline, [&] { return newest_ && newestArrival_ > after; });
}

std::shared_ptr<const ScreenFrame> LatestFrame::Get() const {
    std::lock_guard lock(mutex_);
    return newest_;
}

}  // namespace quibblo::platform::wayland
