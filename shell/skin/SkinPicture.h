#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include "resources/EmbeddedResources.h"

namespace quibblo {

// A resource picture as a wx image; an invalid image when the resource
// cannot be had.
wxImage ResourceImage(ResourceType type, int id);

// The picture with the colour of its top-left pixel made transparent, the
// way the view's icons and button pictures are drawn.
wxBitmap TransparentBitmap(const wxImage& image);

}  // namespace quibblo
