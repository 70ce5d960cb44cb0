/*
 * Offers the point comparisons of recognition as free functions over any pixel source. Template
 * checks hand over to PixelBuffer::MatchAt with one shared limit, while the colour checks read
 * single pixels themselves. Every comparison takes the image's colour slack into account.
 */
#include "capture/PixelMatching.h"

#include <climits>
#include <memory>

#include "capture/ResourceTemplates.h"

namespace quibblo {

bool MatchResourceAt(int id, const PixelSource& image, int x, int y, ColourValue transparent) {
    // This shared pointer keeps the template alive through the comparison, even if the cache
    // replaces its entry meanwhile.
    const std::shared_ptr<const PixelBuffer> templateBitmap = ResourcePixelBuffer(id);
    return templateBitmap && templateBitmap->MatchAt(image, x, y, transparent, kTemplateLimit);
}

bool MatchBitmapAt(const PixelBuffer& templateBitmap, const PixelSource& image, int x, int y, ColourValue transparent) {
    return templateBitmap.MatchAt(image, x, y, transparent, kTemplateLimit);
}

bool MatchColourTriple(ColourValue first, ColourValue second, ColourValue third, const PixelSource& image, int x,
                       int y) {
    // At these extremes x + 1 or y - 1 below would overflow int.
    if (x == INT_MAX || y == INT_MIN) {
        return false;
    }
    const double limit = kTripleLimit + image.ColourSlack();
    return ColoursWithin(image.PixelAt(x, y), first, limit) && ColoursWithin(image.PixelAt(x + 1, y), second, limit) &&
           ColoursWithin(image.PixelAt(x, y - 1), third, limit);
}

bool PixelIs(const PixelSource& image, int x, int y, ColourValue colour) {
    const ColourValue pixel = image.PixelAt(x, y);
    const double slack = image.ColourSlack();
    return slack > 0 ? ColoursWithin(pixel, colour, slack) : pixel == colour;
}

}  // namespace quibblo
