/*
 * Prepares a picture for template search: the constructor stores its pixels as words in both
 * channel orders, then picks the pixel furthest in colour from the first one.
 */
#include "capture/SearchTemplate.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quibblo {
namespace {}  // namespace

SearchTemplate::SearchTemplate(PlainImage picture) {
    if (RowsOf(picture).Empty()) {
        return;
    }
    picture_ = std::move(picture);
    redFirst_.reserve(picture_.pixels.size());
    blueFirst_.reserve(picture_.pixels.size());
    for (const ColourValue colour : picture_.pixels) {
        redFirst_.push_back(WordOf(colour, ChannelOrder::RedFirst));
        blueFirst_.push_back(WordOf(colour, ChannelOrder::BlueFirst));
    }
    const ColourValue first = picture_.pixels.front();
    // Starting at 0 with a strict comparison keeps the earliest of equal pixels; a single-colour
    // picture leaves the reject pixel at (0, 0).
    int largest = 0;
    for (int y = 0; y < picture_.height; ++y) {
        for (int x = 0; x < picture_.width; ++x) {
            const int difference = LargestChannelDifference(first, picture_.At(x, y));
            if (difference > largest) {
                largest = difference;
                rejectX_ = x;
                rejectY_ = y;
            }
        }
    }
}

}  // namespace quibblo
