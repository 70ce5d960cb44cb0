/*
 * Checks how a compositor's buffer is copied into a frame, read back as a bottom-up capture,
 * stored as the newest frame and compared around a point. Sent builds buffers whose colours follow
 * from the pixel's position, and Expected derives the same colours again, so a wrong row, column
 * or channel shows up as a mismatch. Captured undoes the bottom-up row order, which lets the tests
 * speak in top-down coordinates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/wayland/LatestFrame.h"
#include "platform/wayland/ScreenFrame.h"

namespace quibblo::platform::wayland {
namespace {

// A frame as a compositor sends it: every pixel's colour from its position,
// in the given byte order, each row followed by `padding` bytes of 0xEE.
std::vector<std::uint8_t> Sent(int width, int height, std::size_t padding, PixelOrder order) {
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t red = static_cast<std::uint8_t>(10 * x + 1);
            const std::uint8_t green = static_cast<std::uint8_t>(10 * y + 2);
            const std::uint8_t blue = static_cast<std::uint8_t>(x + y + 3);
            // The fourth byte goes out as 0xFF while Expected wants 0, so a conversion that merely
            // copies it fails. Pixel (2, 3) has red 21, green 32 and blue 8, sent blue first as 8,
            // 32, 21, 255.
            if (order == PixelOrder::BlueFirst) {
                bytes.insert(bytes.end(), {blue, green, red, 0xFF});
            } else {
                bytes.insert(bytes.end(), {red, green, blue, 0xFF});
            }
        }
        // No colour byte at the sizes used here equals 0xEE, so code that steps by the row's width
        // instead of its stride reads visibly wrong pixels.
        bytes.insert(bytes.end(), padding, 0xEE);
    }
    return bytes;
}

// The blue, green, red and unused bytes Desktop's capture gives for the
// frame pixel (x, y), or black off the frame.
std::vector<std::uint8_t> Expected(int x, int y, int width, int height) {
    // Just the right and bottom edges are checked, so x and y must not be negative.
    if (x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    return {static_cast<std::uint8_t>(x + y + 3), static_cast<std::uint8_t>(10 * y + 2),
            static_cast<std::uint8_t>(10 * x + 1), 0};
}

// The captured pixel (x, y) of a rectangle read bottom-up.
std::vector<std::uint8_t> Captured(const ScreenPixels& out, int x, int y) {
    // The top row is stored last: in an area 3 wide and 2 high, pixel (0, 0) lies in stored row 1,
    // at byte 12. Nothing here checks the range, so callers verify the size of the bytes first.
    const std::size_t row = static_cast<std::size_t>(out.height - 1 - y);
    const std::size_t at = (row * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4;
    return {out.bytes[at], out.bytes[at + 1], out.bytes[at + 2], out.bytes[at + 3]};
}

// The padding is in bytes per row. The rectangle is in frame coordinates, with its right and
// bottom edges exclusive.
struct ConversionCase {
    const char* name;
    int width;
    int height;
    std::size_t padding;
    PixelOrder order;
    Rect rect;
};

TEST(ScreenFrameTest, ReadsAnAreaBottomUpBlueFirstWhateverTheStrideAndOrder) {
    // The last case reads a 5 by 4 area starting at column 1 of a 3 by 2 frame: 4 of its 20 pixels
    // come from the frame and the other 16 must be black.
    const std::vector<ConversionCase> cases{
        {"blue first, rows packed", 5, 4, 0, PixelOrder::BlueFirst, {0, 0, 5, 4}},
        {"blue first, padded rows", 5, 4, 12, PixelOrder::BlueFirst, {1, 1, 4, 3}},
        {"red first, padded rows", 5, 4, 8, PixelOrder::RedFirst, {0, 1, 5, 4}},
        {"partly off the frame reads black", 3, 2, 4, PixelOrder::RedFirst, {1, 0, 6, 4}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> sent = Sent(c.width, c.height, c.padding, c.order);
        ScreenFrame frame;
        ASSERT_TRUE(CopyFrame(sent.data(), sent.size(), c.width, c.height, 4 * c.width + c.padding, c.order, frame));
        ScreenPixels out;
        ASSERT_TRUE(ReadFrameArea(frame, c.rect, out));
        // These checks are fatal because the loops below index the bytes by this width and height.
        ASSERT_EQ(out.width, c.rect.Width());
        ASSERT_EQ(out.height, c.rect.Height());
        ASSERT_EQ(out.bytes.size(), 4u * static_cast<std::size_t>(out.width * out.height));
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                EXPECT_EQ(Captured(out, x, y), Expected(c.rect.left + x, c.rect.top + y, c.width, c.height))
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST(ScreenFrameTest, RefusesBuffersAndAreasThatCannotBeRead) {
    const std::vector<std::uint8_t> sent = Sent(4, 3, 0, PixelOrder::BlueFirst);
    ScreenFrame frame;
    // Three rows of 16 bytes need 48, and this buffer claims 47.
    EXPECT_FALSE(CopyFrame(sent.data(), sent.size() - 1, 4, 3, 16, PixelOrder::BlueFirst, frame)) << "short buffer";
    EXPECT_FALSE(CopyFrame(sent.data(), sent.size(), 4, 3, 12, PixelOrder::BlueFirst, frame)) << "stride < row";
    EXPECT_FALSE(CopyFrame(sent.data(), sent.size(), 0, 3, 16, PixelOrder::BlueFirst, frame)) << "no width";
    EXPECT_FALSE(CopyFrame(nullptr, sent.size(), 4, 3, 16, PixelOrder::BlueFirst, frame)) << "no data";
    EXPECT_FALSE(frame.Consistent()) << "a refused copy leaves the frame empty";

    // A good copy comes first, so that the next two refusals can only be due to the area.
    ASSERT_TRUE(CopyFrame(sent.data(), sent.size(), 4, 3, 16, PixelOrder::BlueFirst, frame));
    ScreenPixels out;
    // A negative left edge is refused, although an area may run past the right and bottom edges.
    EXPECT_FALSE(ReadFrameArea(frame, {-1, 0, 2, 2}, out));
    // Left and right are both 2, so the area has no width.
    EXPECT_FALSE(ReadFrameArea(frame, {2, 2, 2, 3}, out));
    EXPECT_FALSE(ReadFrameArea(ScreenFrame{}, {0, 0, 1, 1}, out));
}

TEST(ScreenFrameTest, AFrameOfAnotherSizeReplacesTheOldOneWhileReadersKeepWhatTheyHold) {
    LatestFrame latest;
    EXPECT_EQ(latest.Get(), nullptr);
    const std::vector<std::uint8_t> large = Sent(6, 4, 8, PixelOrder::BlueFirst);
    ASSERT_TRUE(latest.Store(large.data(), large.size(), 6, 4, 32, PixelOrder::BlueFirst));
    const auto held = latest.Get();
    // A separate copy of the bytes, since comparing the held frame with itself would prove
    // nothing.
    const std::vector<std::uint8_t> heldBytes = held->bytes;

    // Smaller, then larger again: the frames the store reuses are never the held one.
    const std::vector<std::uint8_t> small = Sent(3, 5, 0, PixelOrder::RedFirst);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(latest.Store(small.data(), small.size(), 3, 5, 12, PixelOrder::RedFirst));
        ASSERT_TRUE(latest.Store(large.data(), large.size(), 6, 4, 32, PixelOrder::BlueFirst));
    }
    // The last store is the small frame, so the newest differs from the held one in size, stride
    // and byte order.
    ASSERT_TRUE(latest.Store(small.data(), small.size(), 3, 5, 12, PixelOrder::RedFirst));
    EXPECT_EQ(held->width, 6);
    EXPECT_EQ(held->bytes, heldBytes);

    const auto newest = latest.Get();
    ASSERT_EQ(newest->width, 3);
    ASSERT_EQ(newest->height, 5);
    ScreenPixels out;
    // The area is wider than the new frame: columns 0 to 2 come from it, and 3 to 5 must be black
    // rather than leftovers of the 6-wide frame.
    ASSERT_TRUE(ReadFrameArea(*newest, {0, 0, 6, 4}, out));
    EXPECT_EQ(Captured(out, 2, 3), Expected(2, 3, 3, 5));
    EXPECT_EQ(Captured(out, 4, 1), Expected(4, 1, 3, 5)) << "beyond the new width: black";

    const std::vector<std::uint8_t> broken(10, 0);
    // Three things would do for a refusal only if the size were right; here 10 bytes stand against
    // the 96 that four rows of 24 need.
    EXPECT_FALSE(latest.Store(broken.data(), broken.size(), 6, 4, 24, PixelOrder::BlueFirst));
    EXPECT_EQ(latest.Get(), newest) << "a broken frame keeps the newest";
}

TEST(ScreenFrameTest, PointsCountAsUnchangedOnlyWhileTheSquareAroundThemIs) {
    const std::vector<std::uint8_t> sent = Sent(20, 20, 0, PixelOrder::BlueFirst);
    ScreenFrame seen;
    ASSERT_TRUE(CopyFrame(sent.data(), sent.size(), 20, 20, 80, PixelOrder::BlueFirst, seen));
    ScreenFrame now = seen;
    EXPECT_TRUE(SameAround(seen, now, {10, 10}, 4));

    // A window over part of the square.
    now.bytes[(13 * 20 + 14) * 4] ^= 0x40;
    // The square spans 6 to 14 both ways, so column 14 lies on its edge: the radius is inclusive.
    EXPECT_FALSE(SameAround(seen, now, {10, 10}, 4)) << "changed at (14, 13), within 4";
    EXPECT_TRUE(SameAround(seen, now, {5, 5}, 4)) << "changed far away";
    // The square would span 13 to 25 and is cut to 13 to 19, which still holds (14, 13).
    EXPECT_FALSE(SameAround(seen, now, {19, 19}, 6)) << "square clipped at the corner";

    // The unused byte means nothing; the byte order is taken into account.
    ScreenFrame alpha = seen;
    alpha.bytes[(10 * 20 + 10) * 4 + 3] = 0;
    EXPECT_TRUE(SameAround(seen, alpha, {10, 10}, 4));
    // The same colours with the red and blue bytes exchanged: a comparison of raw bytes would call
    // this a change.
    const std::vector<std::uint8_t> swapped = Sent(20, 20, 0, PixelOrder::RedFirst);
    ScreenFrame redFirst;
    ASSERT_TRUE(CopyFrame(swapped.data(), swapped.size(), 20, 20, 80, PixelOrder::RedFirst, redFirst));
    EXPECT_TRUE(SameAround(seen, redFirst, {10, 10}, 4));

    // The changed pixel is outside this square too, so the answer comes from the point itself:
    // column 20 is one past the last.
    EXPECT_FALSE(SameAround(seen, now, {20, 3}, 4)) << "outside the frame";
    ScreenFrame resized;
    const std::vector<std::uint8_t> other = Sent(20, 19, 0, PixelOrder::BlueFirst);
    ASSERT_TRUE(CopyFrame(other.data(), other.size(), 20, 19, 80, PixelOrder::BlueFirst, resized));
    // Rows 1 to 9 have the same colours in both frames, so the size alone decides.
    EXPECT_FALSE(SameAround(seen, resized, {5, 5}, 4)) << "the monitor changed size";
}

}  // namespace
}  // namespace quibblo::platform::wayland
