#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/wayland/LatestFrame.h"

namespace quibblo::platform::wayland {
namespace {

// The frames come on the stream's thread while readers take them: a frame a
// reader holds never changes under it, whatever the stream stores meanwhile,
// and each is one whole frame (every byte of a frame is its number).
TEST(LatestFrameThreadedTest, ReadersSeeWholeFramesThatNeverChangeUnderThem) {
    LatestFrame latest;
    std::atomic<bool> done{false};
    std::thread stream([&] {
        std::vector<std::uint8_t> bytes;
        for (int number = 1; number <= 400; ++number) {
            const int width = 16 + number % 3;  // the size changes too
            bytes.assign(static_cast<std::size_t>(width) * 4 * 8, static_cast<std::uint8_t>(number));
            latest.Store(bytes.data(), bytes.size(), width, 8, static_cast<std::size_t>(width) * 4,
                         PixelOrder::BlueFirst);
        }
        done = true;
    });
    std::vector<std::thread> readers;
    std::atomic<int> broken{0};
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                const auto frame = latest.Get();
                if (!frame) {
                    continue;
                }
                const std::vector<std::uint8_t> first = frame->bytes;
                std::this_thread::yield();
                const bool whole =
                    std::all_of(first.begin(), first.end(), [&](std::uint8_t b) { return b == first[0]; });
                if (!whole || frame->bytes != first || !frame->Consistent()) {
                    ++broken;
                }
            }
        });
    }
    stream.join();
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(broken.load(), 0);
    ASSERT_NE(latest.Get(), nullptr);
    EXPECT_EQ(latest.Get()->bytes.front(), static_cast<std::uint8_t>(400));
}

}  // namespace
}  // namespace quibblo::platform::wayland
