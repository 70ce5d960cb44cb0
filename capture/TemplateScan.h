#pragma once

#include "capture/PixelRows.h"
#include "capture/SearchTemplate.h"
#include "platform/Geometry.h"

namespace quibblo {

// The two ways of comparing pixels: one pixel at a time in plain C++, or four
// at a time with SSE2 where the compiler targets it. Both give the same
// answer; the tests run them against each other.
enum class ScanKernel { Portable, Sse2 };

// True when this build has the SSE2 kernel.
bool HasSse2Kernel();

// The kernel searches use: SSE2 where it is built, the portable one otherwise.
ScanKernel FastestScanKernel();

// Finds the first position where the template lies on image: positions are
// visited row by row from the top, each row from the left, and the first
// whose every pixel matches wins. Pixels match when blue, green and red each
// differ by at most tolerance; a negative tolerance matches nothing. At each
// position the template's quick-reject pixel is tested before the rest.
// topLeft = the position of the match. False for an empty image or template
// and for a template larger than the image. The SSE2 kernel falls back to the
// portable one in a build without it.
bool ScanForTemplate(const PixelRows& image, const SearchTemplate& pattern, int tolerance, platform::Point& topLeft,
                     ScanKernel kernel = FastestScanKernel());

}  // namespace quibblo
