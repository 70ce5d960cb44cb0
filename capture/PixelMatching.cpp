#include "capture/PixelMatching.h"

#include <climits>
#include <memory>

#include "capture/ResourceTemplates.h"

namespace quibblo {

bool MatchResourceAt(int id, const PixelBuffer& image, int x, int y, ColourValue transparent) {
    const std::shared_ptr<const PixelBuffer> templateBitmap = ResourcePixelBuffer(id);
    return templateBitmap && templateBitmap->MatchAt(image, x, y, transparent, kTemplateLimit);
}

bool MatchBitmapAt(const PixelBuffer& templateBitmap, const PixelBuffer& image, int x, int y, ColourValue transparent) {
    return templateBitmap.MatchAt(image, x, y, transparent, kTemplateLimit);
}

bool MatchColourTriple(ColourValue first, ColourValue second, ColourValue third, const PixelBuffer& image, int x,
                       int y) {
    if (x == INT_MAX || y == INT_MIN) {
        return false;
    }
    return ColoursWithin(image.PixelAt(x, y), first, kTripleLimit) &&
           ColoursWithin(image.PixelAt(x + 1, y), second, kTripleLimit) &&
           ColoursWithin(image.PixelAt(x, y - 1), third, kTripleLimit);
}

}  // namespace quibblo
