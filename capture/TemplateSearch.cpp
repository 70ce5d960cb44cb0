/*
 * Finds templates and counts colours in pictures and in areas of a window. The area functions
 * first ask AreaInPlace for a view straight into the window snapshot and fall back on a picture
 * from GetArea when there is none; both routes end in the same row-based search or count. Paletted
 * pictures are first turned into the colours they show. Searches work in the coordinates of the
 * area, and SearchArea shifts a hit back to window coordinates.
 */
#include "capture/TemplateSearch.h"

#include <cstdint>
#include <optional>

#include "capture/ImageCapture.h"
#include "capture/PaletteColours.h"
#include "capture/ResourceTemplates.h"
#include "capture/TemplateScan.h"
#include "capture/WindowSnapshot.h"

namespace quibblo {

namespace {

bool InChannelRange(int channel, int wanted, int tolerance) {
    // Widened to 64 bits so that a very large tolerance cannot overflow the sum. The range may
    // reach past a channel's limits: wanted 250 with tolerance 10 accepts 240 to 255.
    return std::int64_t{wanted} - tolerance <= channel && channel <= std::int64_t{wanted} + tolerance;
}

bool SearchPictures(const PlainImage& image, const SearchTemplate& pattern, int tolerance, platform::Point& centre) {
    // One paletted side is enough to send both through PaletteColours. The template is prepared
    // anew there, because the words and reject pixel of pattern come from its picture before
    // conversion.
    if (IsPalettedDepth(image.bitsPerPixel) || IsPalettedDepth(pattern.Picture().bitsPerPixel)) {
        // Paletted pictures are compared by the colours they show, exactly.
        return FindTemplateInRows(RowsOf(PaletteColours(image)), SearchTemplate(PaletteColours(pattern.Picture())), 0,
                                  centre);
    }
    return FindTemplateInRows(RowsOf(image), pattern, tolerance, centre);
}

// The inclusive area of the window snapshot as pixels in place, or nothing
// when it must be taken with GetArea: the desktop window, a paletted
// snapshot, or an area reaching beyond the snapshot.
std::optional<PixelRows> AreaInPlace(platform::Desktop& desktop, const WindowSnapshot& snapshot,
                                     platform::WindowHandle window, int left, int top, int right, int bottom) {
    const PlainImage& picture = snapshot.Image();
    // The snapshot is held in window coordinates, so desktop coordinates would pick the wrong
    // pixels from it.
    if (window == desktop.DesktopWindow() || IsPalettedDepth(picture.bitsPerPixel)) {
        return std::nullopt;
    }
    const PixelRows rows = RowsOf(picture);
    if (!rows.Holds(left, top, right, bottom)) {
        return std::nullopt;
    }
    // Both edges belong to the area, hence the + 1: left 10 and right 19 make 10 columns.
    return rows.Part(left, top, right - left + 1, bottom - top + 1);
}

bool SearchArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window,
                const SearchTemplate& pattern, platform::Point& point, int left, int top, int right, int bottom,
                int tolerance) {
    platform::Point centre;
    const std::optional<PixelRows> rows = AreaInPlace(desktop, snapshot, window, left, top, right, bottom);
    // A paletted template takes the GetArea route even when the area could be read in place,
    // because SearchPictures does the palette conversion.
    const bool found =
        rows && !IsPalettedDepth(pattern.Picture().bitsPerPixel)
            ? FindTemplateInRows(*rows, pattern, tolerance, centre)
            : SearchPictures(GetArea(desktop, snapshot, window, left, top, right, bottom), pattern, tolerance, centre);
    if (!found) {
        return false;
    }
    // centre counts from the area's corner: (5, 3) in an area starting at (100, 50) becomes (105,
    // 53). Without a match, point keeps its old value.
    point = {left + centre.x, top + centre.y};
    return true;
}

}  // namespace

bool FindTemplateInRows(const PixelRows& image, const SearchTemplate& pattern, int tolerance, platform::Point& centre) {
    platform::Point topLeft;
    if (!ScanForTemplate(image, pattern, tolerance, topLeft)) {
        return false;
    }
    // Halves round down: a template 5 wide found at x 20 has its centre at 22, and so has one 4
    // wide.
    centre = {topLeft.x + pattern.Width() / 2, topLeft.y + pattern.Height() / 2};
    return true;
}

bool FindTemplate(const PlainImage& image, const PlainImage& templateImage, platform::Point& centre, int tolerance) {
    return SearchPictures(image, SearchTemplate(templateImage), tolerance, centre);
}

int CountColourInRows(const PixelRows& image, ColourValue colour, int tolerance) {
    const std::uint32_t wanted = WordOf(colour, image.order);
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t word = image.Word(x, y);
            bool inRange = true;
            // Stops before shift 24, so the fourth byte is not compared, and at the first channel
            // out of range.
            for (int shift = 0; shift < 24 && inRange; shift += 8) {
                inRange = InChannelRange(static_cast<int>((word >> shift) & 0xFF),
                                         static_cast<int>((wanted >> shift) & 0xFF), tolerance);
            }
            count += inRange ? 1 : 0;
        }
    }
    return count;
}

int CountColour(const PlainImage& image, ColourValue colour, int tolerance) {
    if (IsPalettedDepth(image.bitsPerPixel)) {
        return CountColourInRows(RowsOf(PaletteColours(image)), colour, tolerance);
    }
    return CountColourInRows(RowsOf(image), colour, tolerance);
}

bool FindTemplateInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window,
                        const PlainImage& templateImage, platform::Point& point, int left, int top, int right,
                        int bottom, int tolerance) {
    return SearchArea(desktop, snapshot, window, SearchTemplate(templateImage), point, left, top, right, bottom,
                      tolerance);
}

bool FindResourceTemplateInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot,
                                platform::WindowHandle window, int id, platform::Point& point, int left, int top,
                                int right, int bottom, int tolerance) {
    const auto pattern = ResourceSearchTemplate(id);
    return pattern && SearchArea(desktop, snapshot, window, *pattern, point, left, top, right, bottom, tolerance);
}

int CountColourInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window,
                      ColourValue colour, int left, int top, int right, int bottom, int tolerance) {
    if (const std::optional<PixelRows> rows = AreaInPlace(desktop, snapshot, window, left, top, right, bottom)) {
        return CountColourInRows(*rows, colour, tolerance);
    }
    // CountColour, unlike CountColourInRows, converts a paletted picture, so this route also
    // serves a paletted snapshot.
    return CountColour(GetArea(desktop, snapshot, window, left, top, right, bottom), colour, tolerance);
}

}  // namespace quibblo
