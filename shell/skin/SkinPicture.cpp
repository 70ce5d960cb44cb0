/*
 * Converts resource pictures to wx images and bitmaps; one that cannot be loaded stays an invalid
 * object through both functions, so callers need only test IsOk.
 */
#include "shell/skin/SkinPicture.h"

#include "resources/ResourceLibrary.h"

namespace quibblo {

wxImage ResourceImage(ResourceType type, int id) {
    const auto picture = LoadResourceImage(type, id);
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        return {};
    }
    wxImage image(picture->width, picture->height, false);
    unsigned char* rgb = image.GetData();
    // Red is in the low byte: 0x57B8FF gives 255, 184, 87. Three bytes are written for each entry,
    // so pixels must not hold more than width times height.
    for (std::uint32_t colour : picture->pixels) {
        *rgb++ = static_cast<unsigned char>(colour & 0xFF);
        *rgb++ = static_cast<unsigned char>((colour >> 8) & 0xFF);
        *rgb++ = static_cast<unsigned char>((colour >> 16) & 0xFF);
    }
    return image;
}

wxBitmap TransparentBitmap(const wxImage& image) {
    if (!image.IsOk()) {
        return {};
    }
    // Works on a copy, so the caller's image gets no mask.
    wxImage masked = image.Copy();
    masked.SetMaskColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    return wxBitmap(masked);
}

}  // namespace quibblo
