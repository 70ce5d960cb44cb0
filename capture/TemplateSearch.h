#pragma once

#include "capture/ColourValue.h"
#include "capture/PixelRows.h"
#include "capture/SearchTemplate.h"
#include "platform/Desktop.h"
#include "platform/Geometry.h"
#include "resources/PlainImage.h"

namespace quibblo {

class WindowSnapshot;

// Looks for the first place where template lies on image: candidates are
// visited row by row from the top, each row from the left, and the first
// whose every pixel equals the image's wins (no best match). On true-colour
// images pixels are equal when blue, green and red each differ by at most
// tolerance; when either image is of a paletted depth (PaletteColours) the
// colours it shows must be identical.
// centre = the middle of the match (x + w / 2, y + h / 2), image coordinates.
bool FindTemplate(const PlainImage& image, const PlainImage& templateImage, platform::Point& centre, int tolerance = 0);

// FindTemplate on true-colour pixels in place, with a template made ready
// once.
bool FindTemplateInRows(const PixelRows& image, const SearchTemplate& pattern, int tolerance, platform::Point& centre);

// The number of pixels whose red, green and blue each lie within tolerance
// of colour's; 0 for an empty image. A paletted image counts the colours it
// shows.
int CountColour(const PlainImage& image, ColourValue colour, int tolerance);

// CountColour on true-colour pixels in place.
int CountColourInRows(const PixelRows& image, ColourValue colour, int tolerance);

// FindTemplate on an area of the window (see GetArea); point = the match
// centre in window coordinates. The area is inclusive. An area inside a
// true-colour snapshot is searched in place; any other is taken with GetArea.
bool FindTemplateInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window,
                        const PlainImage& templateImage, platform::Point& point, int left, int top, int right,
                        int bottom, int tolerance = 0);

// FindTemplateInArea with the template of bitmap resource id, made ready once
// (ResourceSearchTemplate); a resource that cannot be loaded is never found.
bool FindResourceTemplateInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot,
                                platform::WindowHandle window, int id, platform::Point& point, int left, int top,
                                int right, int bottom, int tolerance = 0);

// CountColour on an area of the window (see GetArea), in place where
// FindTemplateInArea searches in place.
int CountColourInArea(platform::Desktop& desktop, const WindowSnapshot& snapshot, platform::WindowHandle window,
                      ColourValue colour, int left, int top, int right, int bottom, int tolerance);

}  // namespace quibblo
