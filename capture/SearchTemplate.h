#pragma once

#include <cstdint>
#include <vector>

#include "capture/PixelRows.h"
#include "resources/PlainImage.h"

namespace quibblo {

// A template made ready for the search once: its pixel words in both channel
// orders, so that it compares with plain images and pixel buffers alike, and
// the quick-reject pixel, the template pixel least like its first (the
// largest difference in any one channel; the first such pixel on a tie). Every
// true match passes the quick-reject pixel, so testing it first at each
// position changes which positions are compared in full, never which one
// matches first.
class SearchTemplate {
public:
    SearchTemplate() = default;
    // An empty template, which is never found, when the picture is empty or
    // its pixel count does not match its size.
    explicit SearchTemplate(PlainImage picture);

    bool Empty() const { return picture_.Empty(); }
    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    // The picture the template was made from.
    const PlainImage& Picture() const { return picture_; }
    // width x height words, top row first, in the given order.
    const std::vector<std::uint32_t>& Words(ChannelOrder order) const {
        return order == ChannelOrder::RedFirst ? redFirst_ : blueFirst_;
    }
    int RejectX() const { return rejectX_; }
    int RejectY() const { return rejectY_; }

private:
    PlainImage picture_;
    std::vector<std::uint32_t> redFirst_;
    std::vector<std::uint32_t> blueFirst_;
    int rejectX_ = 0;
    int rejectY_ = 0;
};

}  // namespace quibblo
