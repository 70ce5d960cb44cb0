/*
 * Finds the anchor picture in a screen picture whose display scale is unknown, and derives the
 * scale and the game area's origin from it. Templates for each scale, with the two patch colours
 * used to find candidates, are built once per anchor picture and tolerance and kept in a cache
 * shared between calls. A search scans rows for the first patch's colour, checks that the second's
 * lies within reach, and then lays each scale's template over the spot. The fits found at the
 * first successful pixel are ranked by misfit, and only a close best without a rival scale becomes
 * a mapping.
 */
#include "capture/AnchorAtAnyScale.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "capture/ColourRowScan.h"
#include "capture/GameScreenTable.h"
#include "capture/ResourceTemplates.h"
#include "engine/GameGeometry.h"
#include "resources/ResourceLibrary.h"

namespace quibblo {
namespace {

// A colour patch of the anchor picture: a 2 x 2 block of one colour.
struct Patch {
    ColourValue colour = 0;
    // Colour 0 can be a real colour, so this flag, not the colour, says whether there is a patch.
    bool found = false;
};

// The anchor's first patch: the flat block least like the picture's corner
// (its background); the second: the one least like both.
std::pair<Patch, Patch> KeyPatches(const PlainImage& picture) {
    // Blocks overlap and a large flat area adds its colour many times. That does not sway the
    // choice, which goes by difference and not by frequency; on a tie the first in row order wins.
    std::vector<ColourValue> blocks;
    for (int y = 0; y + 1 < picture.height; ++y) {
        for (int x = 0; x + 1 < picture.width; ++x) {
            const ColourValue c = picture.At(x, y);
            if (picture.At(x + 1, y) == c && picture.At(x, y + 1) == c && picture.At(x + 1, y + 1) == c) {
                blocks.push_back(c);
            }
        }
    }
    // A picture less than 2 pixels wide or high also ends here, before its corner is read.
    if (blocks.empty()) {
        return {};
    }
    const ColourValue corner = picture.At(0, 0);
    const auto first = std::max_element(blocks.begin(), blocks.end(), [&](ColourValue a, ColourValue b) {
        return LargestChannelDifference(a, corner) < LargestChannelDifference(b, corner);
    });
    // The smaller of the two differences counts: a colour 200 from the corner but 30 from the
    // first patch scores 30 and loses to one that is 80 from both.
    const auto unlike = [&](ColourValue c) {
        return std::min(LargestChannelDifference(c, corner), LargestChannelDifference(c, *first));
    };
    const auto second = std::max_element(blocks.begin(), blocks.end(),
                                         [&](ColourValue a, ColourValue b) { return unlike(a) < unlike(b); });
    // The first patch exists as soon as there is a block. The second needs a score above 0, so a
    // picture whose blocks show only the corner's colour and one other has no second patch.
    return {Patch{*first, true}, Patch{*second, unlike(*second) > 0}};
}

// One scale tried: its template and the template's pixels that show the
// first patch's colour (within the tolerance).
struct ScaleTried {
    std::shared_ptr<const ScaledTemplate> pattern;
    // In template coordinates; a seen pixel minus one of these gives a possible top left of the
    // template.
    std::vector<platform::Point> firstPatchPixels;
};

// Everything the search needs of the anchor picture, made once per picture
// and tolerance: the patches, each scale's template, and the box of
// screen offsets from a first-patch pixel to a second-patch pixel.
struct AnchorScales {
    // Compared by pointer to tell whether the cache still applies. Holding it also keeps its
    // address from being reused by another picture.
    std::shared_ptr<const PlainImage> picture;
    int tolerance = 0;
    Patch first;
    Patch second;
    std::vector<ScaleTried> scales;
    // One box for all scales together, right and bottom excluded; its sides may be negative.
    platform::Rect secondPatchReach;
};

// Both limits are tried, so 100 to 200 % makes 101 scales.
std::vector<DisplayScale> ScalesToTry() {
    std::vector<DisplayScale> scales;
    for (int percent = kOneToOnePercent; percent <= kMaxScalePercent; ++percent) {
        scales.push_back({percent});
    }
    return scales;
}

std::shared_ptr<const AnchorScales> MakeAnchorScales(std::shared_ptr<const PlainImage> picture, int tolerance) {
    auto made = std::make_shared<AnchorScales>();
    made->picture = picture;
    made->tolerance = tolerance;
    std::tie(made->first, made->second) = KeyPatches(*picture);
    // The result without scales is cached too; FindAnchorAtAnyScale sees first.found unset and
    // does not search.
    if (!made->first.found) {
        return made;
    }
    const auto near = [tolerance](std::uint32_t word, ColourValue colour) {
        return LargestChannelDifference(word, colour) <= tolerance;
    };
    // Starts inside out, so that the first pair of pixels sets all four sides.
    platform::Rect reach{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                         std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const DisplayScale scale : ScalesToTry()) {
        ScaleTried tried{ScaledAnchorTemplate(ScreenResource::Anchor, scale), {}};
        // Skipped scales make positions in the list differ from percent steps, so the scale is
        // later taken from the template itself.
        if (!tried.pattern || tried.pattern->Empty()) {
            continue;
        }
        const ScaledTemplate& pattern = *tried.pattern;
        const std::vector<std::uint32_t>& words = pattern.Words(ChannelOrder::RedFirst);
        std::vector<platform::Point> secondPixels;
        for (int y = 0; y < pattern.Height(); ++y) {
            for (int x = 0; x < pattern.Width(); ++x) {
                // The colour of such a pixel is not decided by the template alone, so it cannot
                // serve as a point to search from.
                if (!pattern.Known(x, y)) {
                    continue;
                }
                const std::uint32_t word = words[static_cast<std::size_t>(y * pattern.Width() + x)];
                if (near(word, made->first.colour)) {
                    tried.firstPatchPixels.push_back({x, y});
                }
                if (made->second.found && near(word, made->second.colour)) {
                    secondPixels.push_back({x, y});
                }
            }
        }
        // Takes every pair within this scale. A first-patch pixel at (4, 3) and a second-patch
        // pixel at (10, 1) give the offset (6, -2), which widens the box to hold 6 to 7 across and
        // -2 to -1 down, ends excluded.
        for (const platform::Point a : tried.firstPatchPixels) {
            for (const platform::Point b : secondPixels) {
                reach.left = std::min(reach.left, b.x - a.x);
                reach.top = std::min(reach.top, b.y - a.y);
                reach.right = std::max(reach.right, b.x - a.x + 1);
                reach.bottom = std::max(reach.bottom, b.y - a.y + 1);
            }
        }
        if (!tried.firstPatchPixels.empty()) {
            made->scales.push_back(std::move(tried));
        }
    }
    made->secondPatchReach = reach;
    return made;
}

// Holds a single entry, so calls that alternate between two tolerances rebuild it each time.
// Building happens under the lock, which makes concurrent callers wait instead of repeating the
// work. A caller's shared pointer stays valid after the entry is replaced.
std::shared_ptr<const AnchorScales> CurrentAnchorScales(int tolerance) {
    static std::mutex mutex;
    static std::shared_ptr<const AnchorScales> current;
    const std::shared_ptr<const PlainImage> picture = LoadResourceImage(ResourceType::Bitmap, ScreenResource::Anchor);
    if (!picture || picture->Empty()) {
        return nullptr;
    }
    std::lock_guard lock(mutex);
    if (!current || current->picture != picture || current->tolerance != tolerance) {
        current = MakeAnchorScales(picture, tolerance);
    }
    return current;
}

// A colour value's word in the picture's order, as LargestChannelDifference
// compares words of one order with each other.
std::uint32_t WordIn(const PixelRows& picture, ColourValue colour) { return WordOf(colour, picture.order); }

// A cheap test before the templates are tried. As the box covers all scales, true only means that
// a template may fit here; without a second patch the templates alone decide.
bool SecondPatchNear(const PixelRows& picture, const AnchorScales& scales, platform::Point at) {
    if (!scales.second.found) {
        return true;
    }
    const platform::Rect& reach = scales.secondPatchReach;
    // Clamped to the picture and not to the search area, since the second patch may lie outside
    // the area. With at.x = 100 and a reach of 6 to 30, columns 106 to 129 are scanned.
    const int top = std::max(0, at.y + reach.top);
    const int bottom = std::min(picture.height - 1, at.y + reach.bottom - 1);
    const int left = std::max(0, at.x + reach.left);
    const int right = std::min(picture.width - 1, at.x + reach.right - 1);
    const std::uint32_t word = WordIn(picture, scales.second.colour);
    for (int y = top; y <= bottom; ++y) {
        if (left <= right &&
            ScanRowForColour(picture, y, left, right, word, scales.tolerance, [](int) { return true; })) {
            return true;
        }
    }
    return false;
}

// One template that matched: topLeft is in picture coordinates, and offset is what has to be
// subtracted from it to reach the game area's origin.
struct Fit {
    DisplayScale scale;
    platform::Point topLeft;
    platform::Point offset;
    double error = 0;
};

// A scale is measured when its template fits the anchor as closely as
// browsers draw it (their filters round differently by a level or two) and
// no other scale comes near. A template that fits only this loosely belongs
// to a scale between whole percents, whose positions away from the anchor
// would be off by pixels.
constexpr double kMeasuredMisfit = 9.0;
// With a best misfit of 5, another scale at 21 or less leaves the scale uncertain.
constexpr double kOtherScaleMargin = 16.0;

}  // namespace

std::shared_ptr<const ScaledTemplate> ScaledAnchorTemplate(int id, DisplayScale scale) {
    const std::shared_ptr<const PlainImage> picture = LoadResourceImage(ResourceType::Bitmap, id);
    if (!picture || picture->Empty()) {
        return nullptr;
    }
    // Half the size is rounded down: a picture 25 wide starts 12 left of the anchor point.
    const platform::Point at{game_geometry::kAnchor.x - picture->width / 2,
                             game_geometry::kAnchor.y - picture->height / 2};
    return ResourceScaledTemplate(id, at, scale);
}

AnyScaleAnchor FindAnchorAtAnyScale(const PixelRows& picture, const InclusiveArea& area, int tolerance) {
    // Starts as NotSeen, which the returns before an outcome is set rely on.
    AnyScaleAnchor result;
    const std::shared_ptr<const AnchorScales> scales = CurrentAnchorScales(tolerance);
    if (!scales || !scales->first.found || picture.Empty()) {
        return result;
    }
    // An area from AnchorSearchRegion can end one past the last pixel or start below 0.
    const int left = std::max(0, area.left);
    const int top = std::max(0, area.top);
    const int right = std::min(picture.width - 1, area.right);
    const int bottom = std::min(picture.height - 1, area.bottom);
    const std::uint32_t firstWord = WordIn(picture, scales->first.colour);
    // Neighbouring pixels of one patch lead to the same place: (50, 40) with template pixel (5, 5)
    // and (51, 40) with (6, 5) both give (45, 35). Each scale is compared there once.
    std::unordered_set<std::uint64_t> triedPlaces;
    std::vector<Fit> fits;
    const auto tryAt = [&](platform::Point at) {
        if (!SecondPatchNear(picture, *scales, at)) {
            return;
        }
        for (std::size_t s = 0; s < scales->scales.size(); ++s) {
            const ScaleTried& tried = scales->scales[s];
            const ScaledTemplate& pattern = *tried.pattern;
            for (const platform::Point pixel : tried.firstPatchPixels) {
                const platform::Point topLeft{at.x - pixel.x, at.y - pixel.y};
                if (topLeft.x < 0 || topLeft.y < 0 || topLeft.x + pattern.Width() > picture.width ||
                    topLeft.y + pattern.Height() > picture.height) {
                    continue;
                }
                // Scale index from bit 48, y from bit 24, x below. The check above has ruled out
                // negative values, so keys stay distinct while coordinates are under 2^24.
                const std::uint64_t place = (static_cast<std::uint64_t>(s) << 48) ^
                                            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(topLeft.y)) << 24) ^
                                            static_cast<std::uint64_t>(static_cast<std::uint32_t>(topLeft.x));
                if (!triedPlaces.insert(place).second) {
                    continue;
                }
                if (ScaledTemplateMatchesAt(picture, pattern, topLeft.x, topLeft.y, tolerance)) {
                    fits.push_back({pattern.Scale(), topLeft, pattern.Offset(),
                                    ScaledTemplateMisfit(picture, pattern, topLeft.x, topLeft.y)});
                }
            }
        }
    };
    // Ends at the first pixel that yields a fit. By then tryAt has gone through all scales there,
    // so the rivals needed for the comparison below are in the list.
    for (int y = top; y <= bottom && fits.empty(); ++y) {
        if (left > right) {
            break;
        }
        ScanRowForColour(picture, y, left, right, firstWord, tolerance, [&](int x) {
            tryAt({x, y});
            return !fits.empty();
        });
    }
    if (fits.empty()) {
        return result;
    }
    std::sort(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) { return a.error < b.error; });
    const Fit& best = fits.front();
    // The same scale at another place is no rival, since the scale is not in doubt then. Two
    // scales with equal errors rival each other whichever was sorted first.
    const bool rivalled = std::any_of(fits.begin(), fits.end(), [&](const Fit& other) {
        return other.scale.percent != best.scale.percent && other.error <= best.error + kOtherScaleMargin;
    });
    if (best.error > kMeasuredMisfit || rivalled) {
        result.outcome = AnyScaleAnchor::Outcome::ScaleUncertain;
        return result;
    }
    result.outcome = AnyScaleAnchor::Outcome::Found;
    // A top left of (420, 310) with an offset of (300, 200) puts the origin at (120, 110).
    result.mapping = GameMapping({best.topLeft.x - best.offset.x, best.topLeft.y - best.offset.y}, best.scale);
    return result;
}

}  // namespace quibblo
