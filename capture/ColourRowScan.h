#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "capture/PixelRows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quibblo {

// The three colour bytes of the two words (of one channel order) each differ
// by at most tolerance; the fourth byte is not compared.
inline bool WordWithin(std::uint32_t first, std::uint32_t second, int tolerance) {
    for (const int shift : {0, 8, 16}) {
        const int a = static_cast<int>((first >> shift) & 0xFF);
        const int b = static_cast<int>((second >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) {
            return false;
        }
    }
    return true;
}

// Calls found(x) for every pixel of row y, from column left to right
// (inclusive, inside the picture), whose three colour bytes each lie within
// tolerance of word's (in the picture's channel order), four pixels at a
// time with SSE2 where the compiler targets it; stops and returns true as
// soon as found returns true. A negative tolerance matches nothing.
template <typename Found>
inline bool ScanRowForColour(const PixelRows& picture, int y, int left, int right, std::uint32_t word, int tolerance,
                             Found found) {
    if (tolerance < 0) {
        return false;
    }
    const std::uint8_t* row = picture.Row(y);
    int x = left;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(word));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(std::min(tolerance, 255)));
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 3 <= right; x += 4) {
        const __m128i pixels =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * static_cast<std::ptrdiff_t>(x)));
        const __m128i difference =
            _mm_and_si128(_mm_or_si128(_mm_subs_epu8(pixels, wanted), _mm_subs_epu8(wanted, pixels)), colourBytes);
        // One bit per pixel whose three colour bytes all lie within limit.
        const int near = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_subs_epu8(difference, limit), zero)));
        if (near == 0) {
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            if (((near >> i) & 1) != 0 && found(x + i)) {
                return true;
            }
        }
    }
#endif
    for (; x <= right; ++x) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + 4 * static_cast<std::ptrdiff_t>(x), sizeof pixel);
        if (WordWithin(pixel, word, tolerance) && found(x)) {
            return true;
        }
    }
    return false;
}

}  // namespace quibblo
