#include "resources/ResourceSizes.h"

#include <algorithm>
#include <array>

namespace quibblo {
namespace {

struct SizedBitmap {
    int id;
    int width;
    int height;
};

// Templates, view icons and button pictures: recognition compares them at
// fixed points, so a picture of another size could only ever misread.
constexpr std::array kBitmapSizes = std::to_array<SizedBitmap>({
    // view icons
    {131, 16, 16},
    {132, 16, 16},
    {166, 15, 13},
    {167, 13, 13},
    {170, 16, 12},
    {171, 16, 12},
    {178, 15, 13},
    {179, 11, 11},
    // screen templates
    {134, 69, 1},
    {135, 89, 1},
    {136, 83, 1},
    {137, 45, 1},
    {138, 38, 1},
    {147, 101, 1},
    {148, 26, 1},
    {149, 70, 1},
    {153, 26, 1},
    {173, 24, 22},
    {180, 34, 2},
    {189, 18, 2},
    {196, 44, 1},
    {197, 19, 1},
    {204, 25, 1},
    // anchors
    {223, 11, 11},
    {224, 8, 23},
    {225, 7, 23},
    // layouts and busy indicator
    {139, 26, 2},
    {140, 22, 3},
    {150, 30, 1},
    {151, 35, 1},
    {152, 32, 1},
    {175, 16, 4},
    // kind templates
    {141, 2, 2},
    {142, 1, 1},
    {143, 2, 2},
    {144, 2, 2},
    {145, 2, 2},
    {146, 1, 2},
    {160, 12, 5},
    {161, 10, 6},
    {162, 23, 7},
    {164, 5, 8},
    {165, 6, 5},
    {169, 5, 10},
    {172, 5, 5},
    // plain variants
    {154, 2, 3},
    {155, 2, 3},
    {156, 3, 3},
    {157, 3, 3},
    {158, 2, 4},
    {159, 2, 4},
    // marked variants
    {163, 2, 9},
    {168, 2, 9},
    {174, 2, 9},
    {176, 2, 9},
    {177, 2, 9},
    {181, 2, 8},
    {182, 1, 9},
    {183, 1, 9},
    {185, 2, 8},
    {186, 2, 8},
    {187, 1, 8},
    {188, 1, 8},
    // pinned variants
    {190, 5, 2},
    {191, 5, 2},
    {192, 5, 2},
    {193, 5, 2},
    {194, 5, 2},
    {195, 5, 2},
    // button pictures
    {578, 46, 19},
    {579, 33, 25},
    {580, 31, 18},
    {581, 63, 18},
    // the main window's skin and button faces
    {577, 180, 288},
    {205, 80, 26},
    {206, 80, 26},
    {207, 80, 26},
    {208, 80, 26},
    {209, 80, 26},
    {210, 80, 26},
    {211, 80, 26},
    {212, 80, 26},
    {213, 80, 26},
    {214, 80, 26},
    {215, 80, 26},
    {216, 80, 26},
    {217, 80, 26},
    {218, 80, 26},
    {219, 80, 26},
    {220, 80, 26},
    {221, 80, 26},
    {222, 80, 26},
});

}  // namespace

std::optional<PngSize> ExpectedResourceSize(ResourceType type, int id) {
    if (type != ResourceType::Bitmap) {
        return std::nullopt;
    }
    const auto found = std::find_if(kBitmapSizes.begin(), kBitmapSizes.end(),
                                    [id](const SizedBitmap& entry) { return entry.id == id; });
    if (found == kBitmapSizes.end()) {
        return std::nullopt;
    }
    return PngSize{found->width, found->height};
}

}  // namespace quibblo
