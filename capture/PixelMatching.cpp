#include "capture/PixelMatching.h"

#include <climits>

namespace quibblo {

bool MatchResourceAt(int id, const CExtBitmap& image, int x, int y, ColourValue transparent)
{
    CExtBitmap templateBitmap;
    templateBitmap.LoadFromResource(id);
    return templateBitmap.MatchAt(image, x, y, transparent, kTemplateLimit);
}

bool MatchBitmapAt(const CExtBitmap& templateBitmap, const CExtBitmap& image, int x, int y, ColourValue transparent)
{
    return templateBitmap.MatchAt(image, x, y, transparent, kTemplateLimit);
}

bool MatchColourTriple(ColourValue first, ColourValue second, ColourValue third, const CExtBitmap& image, int x,
                       int y)
{
    if (x == INT_MAX || y == INT_MIN) {
        return false;
    }
    return ColoursWithin(image.PixelAt(x, y), first, kTripleLimit) &&
           ColoursWithin(image.PixelAt(x + 1, y), second, kTripleLimit) &&
           ColoursWithin(image.PixelAt(x, y - 1), third, kTripleLimit);
}

}  // namespace quibblo
