#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "capture/ColourValue.h"
#include "capture/PixelSource.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "resources/PlainImage.h"

namespace quibblo {

// The pixel buffer of recognition: 32 bits per pixel in the order blue,
// green, red, unused, rows bottom-up (the first row in memory is the bottom
// row of the picture), a row exactly 4 x width bytes. The pixels come either
// from a screen capture or from an attached picture (a decoded resource)
// through ExtractPixels. The buffer always owns its memory.
class PixelBuffer : public PixelSource {
public:
    PixelBuffer() = default;
    ~PixelBuffer() override = default;
    PixelBuffer(const PixelBuffer&) = default;
    PixelBuffer& operator=(const PixelBuffer&) = default;
    PixelBuffer(PixelBuffer&&) = default;
    PixelBuffer& operator=(PixelBuffer&&) = default;

    // Captures the screen rectangle (right and bottom excluded). Negative
    // left and top are raised to 0; the far edges are not clamped. Reports
    // the display's colour depth in depth. Fails, leaving the buffer empty,
    // for an empty rectangle, for no width or height after the clamp, for a
    // rectangle too large to hold, and when the desktop cannot be read.
    bool CaptureScreenRect(platform::Desktop& desktop, const platform::Rect& rect, int& depth);

    // Loads bitmap resource id and extracts its pixels. On failure the
    // buffer is left empty (size 0), so it never matches as a template.
    bool LoadFromResource(int id);

    // Attaches a picture; its pixels are read by ExtractPixels.
    void Attach(std::shared_ptr<const PlainImage> picture);

    // Fills the pixel buffer from the attached picture. False, leaving the
    // buffer as it was, when no usable picture is attached.
    bool ExtractPixels();

    // The colour of the pixel at column x, row y (y = 0 is the top row).
    // Only the linear index into the buffer is range-tested: 0 is returned
    // for an index outside the buffer, and an x outside the row reads into
    // the neighbouring stored row.
    ColourValue PixelAt(int x, int y) const override;

    // True when this bitmap, as a template with its top-left corner at
    // (x, y) of image, matches: every template pixel that is not the
    // transparent colour lies within limit (widened by the image's colour
    // slack) of the image pixel under it, and at least one pixel was
    // compared.
    bool MatchAt(const PixelSource& image, int x, int y, ColourValue transparent, double limit) const;

    platform::Size Size() const { return {width_, height_}; }
    bool HasPixels() const { return !pixels_.empty(); }
    // The raw buffer, for drawing.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // The colours that opaque and transparent pixels of a drawing mask
    // expand to.
    ColourValue ForegroundColour() const { return foregroundColour_; }
    ColourValue BackgroundColour() const { return backgroundColour_; }

private:
    void Clear();

    ColourValue foregroundColour_ = 0x000000;
    ColourValue backgroundColour_ = 0xFFFFFF;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::shared_ptr<const PlainImage> attached_;
};

}  // namespace quibblo
