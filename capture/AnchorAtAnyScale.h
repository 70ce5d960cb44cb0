#pragma once

#include <memory>

#include "capture/AnchorSearchArea.h"
#include "capture/PixelRows.h"
#include "capture/ScaledTemplate.h"
#include "engine/GameMapping.h"

namespace quibblo {

// A template of the anchor's family (the anchor picture, the dark button's
// caps), centred on the anchor point as the game draws it, as the screen
// shows it at scale; null when the resource cannot be loaded.
std::shared_ptr<const ScaledTemplate> ScaledAnchorTemplate(int id, DisplayScale scale);

// What a look for the anchor picture at every display scale found.
struct AnyScaleAnchor {
    enum class Outcome {
        NotSeen,         // no anchor picture at any scale
        Found,           // the anchor picture, at one scale clearly best
        ScaleUncertain,  // an anchor picture that two scales fit about as well
    };
    Outcome outcome = Outcome::NotSeen;
    // When found: the game area's origin in the picture's coordinates and
    // the scale measured.
    GameMapping mapping;
};

// Looks in the area (inclusive, in picture coordinates) for the anchor
// picture at every display scale from 100 to 200 % in whole percent and
// measures the scale from it. The anchor's two most
// distinct flat colour patches, each at least 2 x 2 game pixels, show their
// own colour on some screen pixels at every scale: those pixels, with the
// second patch's colour at the right distance from the first's, are where
// the anchor can be. There each scale's template (ScaledAnchorTemplate) is
// tried so that the first patch's colour falls where it was seen; the scale
// whose template fits best (ScaledTemplateMisfit) is the scale, unless it
// fits only loosely or another scale fits nearly as well: a scale between
// whole percents, or a picture blurred or drawn otherwise than browsers
// draw, is not taken for a scale it is not. Only the part of each template
// that the template alone decides is compared, each channel within
// tolerance. The template may reach outside the area but not outside the
// picture.
AnyScaleAnchor FindAnchorAtAnyScale(const PixelRows& picture, const InclusiveArea& area, int tolerance);

}  // namespace quibblo
