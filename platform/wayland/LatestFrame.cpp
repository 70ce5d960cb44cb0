/*
 * Copies incoming frames into recycled buffers and publishes the newest to readers. Store() takes
 * a free frame, fills it before any reader can see it, then swaps it in and wakes the waiters. One
 * mutex guards the newest frame with its arrival time, another the free list.
 */
#include "platform/wayland/LatestFrame.h"

#include <utility>

namespace quibblo::platform::wayland {

namespace {

// Free frames kept for reuse; more are let go.
constexpr std::size_t kFreeFramesKept = 3;

}  // namespace

std::unique_ptr<ScreenFrame> LatestFrame::FreeFrame() {
    std::lock_guard lock(free_->mutex);
    if (free_->frames.empty()) {
        return std::make_unique<ScreenFrame>();
    }
    std::unique_ptr<ScreenFrame> frame = std::move(free_->frames.back());
    free_->frames.pop_back();
    return frame;
}

std::shared_ptr<ScreenFrame> LatestFrame::Share(std::unique_ptr<ScreenFrame> frame) {
    // The list outlives this object while any frame is out.
    return std::shared_ptr<ScreenFrame>(frame.release(), [free = free_](ScreenFrame* done) {
        // Declared before the lock, so a surplus frame is deleted only after the mutex is
        // released.
        std::unique_ptr<ScreenFrame> owned(done);
        std::lock_guard lock(free->mutex);
        if (free->frames.size() < kFreeFramesKept) {
            free->frames.push_back(std::move(owned));
        }
    });
}

bool LatestFrame::Store(const std::uint8_t* data, std::size_t size, int width, int height, std::size_t stride,
                        PixelOrder order) {
    std::unique_ptr<ScreenFrame> frame = FreeFrame();
    if (!CopyFrame(data, size, width, height, stride, order, *frame)) {
        Share(std::move(frame));  // shared with no one: back to the free frames
        return false;
    }
    std::shared_ptr<ScreenFrame> shared = Share(std::move(frame));
    {
        std::lock_guard lock(mutex_);
        // The swap leaves the previous frame in shared, which lets go of it after this lock has
        // ended.
        std::swap(newest_, shared);
        newestArrival_ = std::chrono::steady_clock::now();
    }
    arrived_.notify_all();
    return true;
}

bool LatestFrame::WaitForFrameAfter(std::chrono::steady_clock::time_point after,
                                    std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    // Tested again on each wake-up; a frame stamped exactly at `after` does not count.
    return arrived_.wait_until(lock, deadline, [&] { return newest_ && newestArrival_ > after; });
}

std::shared_ptr<const ScreenFrame> LatestFrame::Get() const {
    std::lock_guard lock(mutex_);
    return newest_;
}

}  // namespace quibblo::platform::wayland
