#include <gtest/gtest.h>

#include "platform/win32/InputInjector.h"

namespace quibblo::platform::win32 {
namespace {

// The engine's normalisation: 65535 / last pixel * coordinate, truncated.
int EngineNormalised(int pixel, int extent) { return static_cast<int>(65535.0 / (extent - 1) * pixel); }

// The system's mapping of a normalised coordinate onto a pixel.
int SystemPixel(int normalised, int extent) {
    return static_cast<int>(static_cast<long long>(normalised) * extent / 65536);
}

// Every pixel of common screen extents lands where the engine meant it,
// the first and the last included.
TEST(CentredNormalised, EveryPixelLandsOnItself) {
    for (const int extent : {600, 768, 800, 1024, 1080, 1280, 1366, 1440, 1920, 2560, 3840}) {
        for (int pixel = 0; pixel < extent; ++pixel) {
            const int sent = CentredNormalised(EngineNormalised(pixel, extent), extent);
            ASSERT_EQ(SystemPixel(sent, extent), pixel) << "extent " << extent;
        }
    }
}

TEST(CentredNormalised, OutOfRangeValuesStayOnTheScreen) {
    EXPECT_EQ(SystemPixel(CentredNormalised(-500, 1280), 1280), 0);
    EXPECT_EQ(SystemPixel(CentredNormalised(70000, 1280), 1280), 1279);
    EXPECT_EQ(CentredNormalised(1234, 1), 1234);
}

}  // namespace
}  // namespace quibblo::platform::win32
