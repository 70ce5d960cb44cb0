/*
 * Slides a template over an image and reports the first top-left position where every pixel agrees
 * within a tolerance. ScanForTemplate turns away impossible input, packs the rest into a Scan and
 * hands it to one of two kernels, which both test the reject pixel first and compare the whole
 * template only where it passes. The kernels rely on those checks: they do no bounds tests of
 * their own, and they write topLeft only on a match.
 */
#include "capture/TemplateScan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quibblo {
namespace {

std::uint32_t LoadWord(const std::uint8_t* at) {
    std::uint32_t word = 0;
    // Copying the bytes allows an address of any alignment, which a cast to a word pointer would
    // not.
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The three colour bytes of the two words each differ by at most tolerance.
bool WordsWithin(std::uint32_t first, std::uint32_t second, int tolerance) {
    const auto channel = [](std::uint32_t word, int shift) { return static_cast<int>((word >> shift) & 0xFF); };
    const int red = std::abs(channel(first, 0) - channel(second, 0));
    const int green = std::abs(channel(first, 8) - channel(second, 8));
    const int blue = std::abs(channel(first, 16) - channel(second, 16));
    return std::max({red, green, blue}) <= tolerance;
}

// The search state shared by the kernels: the template in the image's
// channel order, the quick-reject word and the clamped tolerance.
struct Scan {
    const PixelRows& image;
    const std::uint32_t* words;
    int width;
    int height;
    int rejectX;
    int rejectY;
    std::uint32_t rejectWord;
    int tolerance;
};

bool PortableMatchAt(const Scan& scan, int x, int y) {
    for (int j = 0; j < scan.height; ++j) {
        const std::uint8_t* row = scan.image.Row(y + j) + 4 * static_cast<std::ptrdiff_t>(x);
        const std::uint32_t* templateRow = scan.words + static_cast<std::ptrdiff_t>(j) * scan.width;
        for (int i = 0; i < scan.width; ++i) {
            if (!WordsWithin(LoadWord(row + 4 * i), templateRow[i], scan.tolerance)) {
                return false;
            }
        }
    }
    return true;
}

bool PortableScan(const Scan& scan, platform::Point& topLeft) {
    // Last positions are inclusive: a template 3 wide in an image 10 wide gives lastX 7, eight
    // columns to try; equal widths give 0, one column.
    const int lastX = scan.image.width - scan.width;
    const int lastY = scan.image.height - scan.height;
    for (int y = 0; y <= lastY; ++y) {
        const std::uint8_t* rejectRow =
            scan.image.Row(y + scan.rejectY) + 4 * static_cast<std::ptrdiff_t>(scan.rejectX);
        for (int x = 0; x <= lastX; ++x) {
            if (WordsWithin(LoadWord(rejectRow + 4 * x), scan.rejectWord, scan.tolerance) &&
                PortableMatchAt(scan, x, y)) {
                topLeft = {x, y};
                return true;
            }
        }
    }
    return false;
}

#ifdef __SSE2__

// One bit per pixel of the four: set when its three colour bytes each lie
// within tolerance (the fourth byte is masked off).
int WithinMask(__m128i first, __m128i second, __m128i tolerance) {
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    // Unsigned subtraction that stops at 0 leaves the absolute difference in one of the two terms:
    // for 10 and 14 they are 0 and 4, and the OR gives 4.
    const __m128i difference =
        _mm_and_si128(_mm_or_si128(_mm_subs_epu8(first, second), _mm_subs_epu8(second, first)), colourBytes);
    // A byte stays above 0 only where the difference exceeds tolerance: 4 against 3 leaves 1, so
    // that pixel's word is not zero and its bit stays clear.
    const __m128i excess = _mm_subs_epu8(difference, tolerance);
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(excess, _mm_setzero_si128())));
}

__m128i Load4(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }

bool Sse2MatchAt(const Scan& scan, int x, int y, __m128i tolerance) {
    for (int j = 0; j < scan.height; ++j) {
        const std::uint8_t* row = scan.image.Row(y + j) + 4 * static_cast<std::ptrdiff_t>(x);
        const std::uint32_t* templateRow = scan.words + static_cast<std::ptrdiff_t>(j) * scan.width;
        int i = 0;
        for (; i + 4 <= scan.width; i += 4) {
            if (WithinMask(Load4(row + 4 * i), Load4(templateRow + i), tolerance) != 0xF) {
                return false;
            }
        }
        // The last one to three columns go singly, since a load of four would read past the
        // template row: width 10 leaves columns 8 and 9.
        for (; i < scan.width; ++i) {
            if (!WordsWithin(LoadWord(row + 4 * i), templateRow[i], scan.tolerance)) {
                return false;
            }
        }
    }
    return true;
}

// Tests the quick-reject pixel at four positions of a row at once and
// compares in full, left to right, only the positions that pass it.
bool Sse2Scan(const Scan& scan, platform::Point& topLeft) {
    const int lastX = scan.image.width - scan.width;
    const int lastY = scan.image.height - scan.height;
    const __m128i tolerance = _mm_set1_epi8(static_cast<char>(scan.tolerance));
    const __m128i reject = _mm_set1_epi32(static_cast<int>(scan.rejectWord));
    for (int y = 0; y <= lastY; ++y) {
        const std::uint8_t* rejectRow =
            scan.image.Row(y + scan.rejectY) + 4 * static_cast<std::ptrdiff_t>(scan.rejectX);
        int x = 0;
        // All four positions must be valid: with lastX 9 the blocks start at 0 and 4, and 8 and 9
        // are left to the loop below.
        for (; x + 3 <= lastX; x += 4) {
            int passed = WithinMask(Load4(rejectRow + 4 * x), reject, tolerance);
            while (passed != 0) {
                const int lane = __builtin_ctz(static_cast<unsigned>(passed));
                // Clears the lowest set bit, so lanes come out left to right: 1010 in binary gives
                // lane 1, then lane 3, which keeps the leftmost match first.
                passed &= passed - 1;
                if (Sse2MatchAt(scan, x + lane, y, tolerance)) {
                    topLeft = {x + lane, y};
                    return true;
                }
            }
        }
        for (; x <= lastX; ++x) {
            if (WordsWithin(LoadWord(rejectRow + 4 * x), scan.rejectWord, scan.tolerance) &&
                Sse2MatchAt(scan, x, y, tolerance)) {
                topLeft = {x, y};
                return true;
            }
        }
    }
    return false;
}

#endif

}  // namespace

bool HasSse2Kernel() {
#ifdef __SSE2__
    return true;
#else
    return false;
#endif
}

ScanKernel FastestScanKernel() { return HasSse2Kernel() ? ScanKernel::Sse2 : ScanKernel::Portable; }

bool ScanForTemplate(const PixelRows& image, const SearchTemplate& pattern, int tolerance, platform::Point& topLeft,
                     ScanKernel kernel) {
    if (image.Empty() || pattern.Empty() || pattern.Width() > image.width || pattern.Height() > image.height ||
        tolerance < 0) {
        return false;
    }
    // The words come in the image's own channel order, so bytes at the same shift hold the same
    // channel.
    const std::uint32_t* words = pattern.Words(image.order).data();
    // Tolerance is capped at 255, the largest difference a channel can have; the SSE2 kernel
    // stores it in one byte, where 256 would become 0 and demand exact equality.
    const Scan scan{image,
                    words,
                    pattern.Width(),
                    pattern.Height(),
                    pattern.RejectX(),
                    pattern.RejectY(),
                    words[static_cast<std::ptrdiff_t>(pattern.RejectY()) * pattern.Width() + pattern.RejectX()],
                    std::min(tolerance, 255)};
#ifdef __SSE2__
    if (kernel == ScanKernel::Sse2) {
        return Sse2Scan(scan, topLeft);
    }
#else
    static_cast<void>(kernel);
#endif
    return PortableScan(scan, topLeft);
}

}  // namespace quibblo
