#include "capture/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "capture/AnchorAtAnyScale.h"
#include "capture/BrowserWindow.h"
#include "capture/GameAreaRect.h"
#include "capture/GameScreenTable.h"
#include "capture/PaletteColours.h"
#include "capture/ResourceTemplates.h"
#include "capture/ScaledGameArea.h"
#include "capture/TemplateSearch.h"
#include "engine/MoveExecutor.h"

namespace quibblo {

namespace {

// Tolerances of the anchor picture and of the dialog-button edges.
constexpr int kAnchorTolerance = 25;
constexpr int kButtonEdgeTolerance = 35;

// Confirmation of a button edge at (x, y): a dark area to its right ...
constexpr ColourValue kButtonDark = 0x212121;
constexpr ColourValue kBlack = 0x000000;
constexpr int kDarkTolerance = 5;
constexpr int kMinDarkPixels = 50;
// ... and an orange rim below or above it.
constexpr ColourValue kButtonRim = 0x0096FF;
constexpr int kRimTolerance = 35;
constexpr int kMinRimPixels = 10;

// The areas of that confirmation and the button's pressable face, relative
// to the button edge's centre (inclusive), and the area searched for the
// edge around the anchor.
constexpr InclusiveArea kDarkArea{35, -8, 140, 10};
constexpr InclusiveArea kRimBelow{20, 12, 30, 28};
constexpr InclusiveArea kRimAbove{20, -23, 30, -7};
constexpr InclusiveArea kButtonFace{11, -6, 123, 21};
constexpr InclusiveArea kButtonSearch{-69, -24, 142, 69};

// Game windows whose scale is kept; the oldest is forgotten beyond this.
constexpr std::size_t kKeptScales = 16;

InclusiveArea Around(platform::Point at, const InclusiveArea& offsets) {
    return {at.x + offsets.left, at.y + offsets.top, at.x + offsets.right, at.y + offsets.bottom};
}

// The offsets scaled, rounded outwards: at 100 % the offsets themselves.
InclusiveArea ScaledOffsets(const InclusiveArea& offsets, DisplayScale scale) {
    const double factor = scale.Factor();
    return {static_cast<int>(std::floor(offsets.left * factor)), static_cast<int>(std::floor(offsets.top * factor)),
            static_cast<int>(std::ceil(offsets.right * factor)), static_cast<int>(std::ceil(offsets.bottom * factor))};
}

// The game-area pixels of an inclusive game area within tolerance of colour
// (each channel), read back from the screen.
int CountGameColour(const ScaledGameArea& picture, ColourValue colour, const InclusiveArea& area, int tolerance) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const ColourValue pixel = picture.GamePixel(x, y);
            if (std::abs(RedOf(pixel) - RedOf(colour)) <= tolerance &&
                std::abs(GreenOf(pixel) - GreenOf(colour)) <= tolerance &&
                std::abs(BlueOf(pixel) - BlueOf(colour)) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

GameScreen::GameScreen(MoveExecutor& executor)
    : desktop_(executor.desktop),
      clock_(executor.clock),
      input_(executor.input),
      placement_(executor.placement),
      finder_(executor.desktop) {}

bool GameScreen::FindGameWindow() {
    window_ = platform::kNoWindow;
    const platform::WindowHandle found = finder_.Find(placement_.Anchor());
    window_ = found;
    return found != platform::kNoWindow;
}

bool GameScreen::LocateAnchor() {
    std::lock_guard lock(searchMutex_);
    return LocateAnchorLocked();
}

void GameScreen::DropAnchor() {
    anchorLocked_ = false;
    areaCapture_.reset();
    placement_.SetMapping(std::nullopt);
}

bool GameScreen::LocateAnchorLocked() {
    if (!FindGameWindow() || input_.IsButtonHeld(false)) {
        DropAnchor();
        return false;
    }
    const platform::WindowHandle gameWindow = window_.load();
    const std::optional<platform::WindowInfo> info = desktop_.Window(gameWindow);
    if (!info) {
        DropAnchor();
        return false;
    }
    const platform::Rect rect = info->outer;
    if (rect.Width() != previousWindowRect_.Width() || rect.Height() != previousWindowRect_.Height()) {
        anchorLocked_ = false;
    }
    previousWindowRect_ = rect;

    const std::uint32_t now = clock_.TickCount();
    if (!windowChangeTimeSet_) {
        windowChangeTimeSet_ = true;
        windowChangeTime_ = now;
    }
    if (gameWindow != lastSeenWindow_) {
        anchorLocked_ = false;
        zoomResetPending = true;
        windowChangeTime_ = now;
    }
    ResetZoomIfDue(gameWindow);

    lastSeenWindow_ = gameWindow;
    searchRegion_ = NextSearchRegion(searchRegion_, anchorLocked_);
    const platform::Point lastAnchor = lastFound_.Anchor();
    InclusiveArea area = AnchorSearchRegion(searchRegion_, platform::Size{rect.Width(), rect.Height()}, lastAnchor);
    if (anchorLocked_) {
        const InclusiveArea square{-kLockedHalfSize, -kLockedHalfSize, kLockedHalfSize, kLockedHalfSize};
        area = Around(lastAnchor, ScaledOffsets(square, lastFound_.Scale()));
    }

    areaCapture_.reset();
    scaleUnmeasured = false;
    const bool useCapture = anchorLocked_ && CaptureGameArea(rect);
    std::optional<GameMapping> found;
    SearchCaptureOrSnapshot(gameWindow, !useCapture, [&] {
        found = SearchAnchor(area);
        return found.has_value();
    });
    if (!found) {
        DropAnchor();
        return false;
    }
    lastFound_ = *found;
    if (found->Scale().IsOneToOne()) {
        keptScales_.erase(gameWindow);
    } else {
        if (keptScales_.size() >= kKeptScales && !keptScales_.contains(gameWindow)) {
            keptScales_.erase(keptScales_.begin());
        }
        keptScales_[gameWindow] = found->Scale();
    }
    placement_.SetMapping(*found);
    anchorLocked_ = true;
    return true;
}

std::optional<GameMapping> GameScreen::SearchAnchor(const InclusiveArea& area) {
    if (anchorLocked_) {
        return SearchAtScale(area, lastFound_.Scale());
    }
    if (auto found = SearchAtScale(area, DisplayScale{})) {
        return found;
    }
    const auto kept = keptScales_.find(window_.load());
    if (kept != keptScales_.end()) {
        if (auto found = SearchAtScale(area, kept->second)) {
            return found;
        }
    }
    const PlainImage& picture = snapshot_.Image();
    if (readingCapture_ || IsPalettedDepth(picture.bitsPerPixel)) {
        return std::nullopt;
    }
    const AnyScaleAnchor any = FindAnchorAtAnyScale(RowsOf(picture), area, kAnchorTolerance);
    if (any.outcome == AnyScaleAnchor::Outcome::ScaleUncertain) {
        scaleUnmeasured = true;
    }
    if (any.outcome != AnyScaleAnchor::Outcome::Found) {
        return std::nullopt;
    }
    return any.mapping;
}

std::optional<GameMapping> GameScreen::SearchAtScale(const InclusiveArea& area, DisplayScale scale) {
    if (!scale.IsOneToOne()) {
        if (auto found = SearchScaled(ScreenResource::Anchor, area, scale)) {
            return found;
        }
        return FindButtonEdgeScaled(area, scale);
    }
    platform::Point hit;
    if (SearchTemplate(ScreenResource::Anchor, kAnchorTolerance, area, hit) || FindButtonEdge(area, hit)) {
        return GameMapping::FromAnchor(hit, scale);
    }
    return std::nullopt;
}

std::optional<GameMapping> GameScreen::SearchScaled(int id, const InclusiveArea& wanted, DisplayScale scale) {
    const std::shared_ptr<const ScaledTemplate> pattern = ScaledAnchorTemplate(id, scale);
    InclusiveArea area = wanted;
    const std::optional<PixelRows> rows = AreaRows(area);
    const int tolerance = id == ScreenResource::Anchor ? kAnchorTolerance : kButtonEdgeTolerance;
    platform::Point topLeft;
    if (!pattern || !rows || !FindScaledTemplate(*rows, *pattern, tolerance, topLeft)) {
        return std::nullopt;
    }
    const platform::Point offset = pattern->Offset();
    return GameMapping({area.left + topLeft.x - offset.x, area.top + topLeft.y - offset.y}, scale);
}

std::optional<GameMapping> GameScreen::FindButtonEdgeScaled(const InclusiveArea& area, DisplayScale scale) {
    for (const int id : {ScreenResource::AnchorButtonLeft, ScreenResource::AnchorButtonRight}) {
        if (auto found = SearchScaled(id, area, scale)) {
            return ConfirmButtonEdgeScaled(*found) ? found : std::nullopt;
        }
    }
    return std::nullopt;
}

bool GameScreen::ConfirmButtonEdgeScaled(const GameMapping& mapping) {
    std::optional<ScaledGameArea> picture;
    if (readingCapture_) {
        const platform::Point origin = mapping.Origin();
        picture.emplace(RowsOf(*areaCapture_),
                        platform::Point{origin.x - areaCaptureOrigin_.x, origin.y - areaCaptureOrigin_.y},
                        mapping.Scale());
    } else if (!IsPalettedDepth(snapshot_.Image().bitsPerPixel)) {
        picture.emplace(RowsOf(snapshot_.Image()), mapping.Origin(), mapping.Scale());
    } else {
        return false;
    }
    const platform::Point edge = game_geometry::kAnchor;
    const InclusiveArea darkArea = Around(edge, kDarkArea);
    const bool dark = CountGameColour(*picture, kButtonDark, darkArea, kDarkTolerance) >= kMinDarkPixels ||
                      CountGameColour(*picture, kBlack, darkArea, kDarkTolerance) >= kMinDarkPixels;
    return dark && (CountGameColour(*picture, kButtonRim, Around(edge, kRimBelow), kRimTolerance) >= kMinRimPixels ||
                    CountGameColour(*picture, kButtonRim, Around(edge, kRimAbove), kRimTolerance) >= kMinRimPixels);
}

std::optional<PixelRows> GameScreen::AreaRows(InclusiveArea& area) {
    if (readingCapture_) {
        return AreaInCapture(area);
    }
    const PlainImage& picture = snapshot_.Image();
    const PixelRows rows = RowsOf(picture);
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, rows.width - 1),
            std::min(area.bottom, rows.height - 1)};
    if (IsPalettedDepth(picture.bitsPerPixel) || !rows.Holds(area.left, area.top, area.right, area.bottom)) {
        return std::nullopt;
    }
    return rows.Part(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
}

bool GameScreen::CaptureGameArea(const platform::Rect& outer) {
    auto capture = std::make_shared<PixelBuffer>();
    const platform::Rect rect = GameAreaRect(outer, lastFound_);
    int depth = 0;
    if (!capture->CaptureScreenRect(desktop_, rect, depth) || IsPalettedDepth(depth)) {
        return false;
    }
    areaCapture_ = std::move(capture);
    areaCaptureRect_ = rect;
    // The capture starts at the screen's edge when the rectangle begins off it.
    areaCaptureOrigin_ = {std::max(rect.left, 0) - outer.left, std::max(rect.top, 0) - outer.top};
    areaCaptureDepth_ = depth;
    areaCaptureTaken_ = false;
    capturedWindowSize_ = {outer.Width(), outer.Height()};
    return true;
}

template <typename Search>
bool GameScreen::SearchCaptureOrSnapshot(platform::WindowHandle gameWindow, bool takeSnapshot, Search search) {
    if (areaCapture_) {
        readingCapture_ = true;
        captureFellShort_ = false;
        const bool found = search();
        readingCapture_ = false;
        if (!captureFellShort_) {
            return found;
        }
        takeSnapshot = true;
    }
    if (takeSnapshot) {
        TakeWindowSnapshot(desktop_, snapshot_, gameWindow);
    }
    return search();
}

std::optional<PixelRows> GameScreen::AreaInCapture(const InclusiveArea& area) {
    if (!readingCapture_) {
        return std::nullopt;
    }
    const PixelRows rows = RowsOf(*areaCapture_);
    const int left = area.left - areaCaptureOrigin_.x;
    const int top = area.top - areaCaptureOrigin_.y;
    const int right = area.right - areaCaptureOrigin_.x;
    const int bottom = area.bottom - areaCaptureOrigin_.y;
    const bool insideWindow = area.left >= 0 && area.top >= 0 && area.right <= capturedWindowSize_.width &&
                              area.bottom <= capturedWindowSize_.height;
    if (!insideWindow || !rows.Holds(left, top, right, bottom)) {
        captureFellShort_ = true;
        return std::nullopt;
    }
    return rows.Part(left, top, right - left + 1, bottom - top + 1);
}

std::shared_ptr<const PixelBuffer> GameScreen::TakeGameAreaCapture(const platform::Rect& rect, int& depth) {
    std::lock_guard lock(searchMutex_);
    if (!areaCapture_ || areaCaptureTaken_ || rect != areaCaptureRect_) {
        return nullptr;
    }
    areaCaptureTaken_ = true;
    depth = areaCaptureDepth_;
    return areaCapture_;
}

bool GameScreen::SearchTemplate(int id, int tolerance, const InclusiveArea& area, platform::Point& hit) {
    if (readingCapture_) {
        const std::optional<PixelRows> rows = AreaInCapture(area);
        const auto pattern = ResourceSearchTemplate(id);
        platform::Point centre;
        if (!rows || !pattern || !FindTemplateInRows(*rows, *pattern, tolerance, centre)) {
            return false;
        }
        hit = {area.left + centre.x, area.top + centre.y};
        return true;
    }
    return FindResourceTemplateInArea(desktop_, snapshot_, window_.load(), id, hit, area.left, area.top, area.right,
                                      area.bottom, tolerance);
}

int GameScreen::CountColour(ColourValue colour, const InclusiveArea& area, int tolerance) {
    if (readingCapture_) {
        const std::optional<PixelRows> rows = AreaInCapture(area);
        return rows ? CountColourInRows(*rows, colour, tolerance) : 0;
    }
    return CountColourInArea(desktop_, snapshot_, window_.load(), colour, area.left, area.top, area.right, area.bottom,
                             tolerance);
}

bool GameScreen::FindButtonEdge(const InclusiveArea& area, platform::Point& hit) {
    const bool found = SearchTemplate(ScreenResource::AnchorButtonLeft, kButtonEdgeTolerance, area, hit) ||
                       SearchTemplate(ScreenResource::AnchorButtonRight, kButtonEdgeTolerance, area, hit);
    return found && ConfirmButtonEdge(hit);
}

bool GameScreen::ConfirmButtonEdge(platform::Point hit) {
    const InclusiveArea darkArea = Around(hit, kDarkArea);
    const bool dark = CountColour(kButtonDark, darkArea, kDarkTolerance) >= kMinDarkPixels ||
                      CountColour(kBlack, darkArea, kDarkTolerance) >= kMinDarkPixels;
    if (!dark) {
        return false;
    }
    return CountColour(kButtonRim, Around(hit, kRimBelow), kRimTolerance) >= kMinRimPixels ||
           CountColour(kButtonRim, Around(hit, kRimAbove), kRimTolerance) >= kMinRimPixels;
}

void GameScreen::ResetZoomIfDue(platform::WindowHandle gameWindow) {
    if (!zoomResetPending || desktop_.ForegroundWindow() != gameWindow ||
        clock_.TickCount() - windowChangeTime_ < kZoomResetDelayMs) {
        return;
    }
    zoomResetPending = false;
    if (IsBrowserWindow(desktop_, gameWindow)) {
        SendZoomReset();
    }
}

void GameScreen::SendZoomReset() {
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Control, false});
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Digit0, false});
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Digit0, true});
    desktop_.SendKeyInput(platform::KeyInput{platform::VirtualKey::Control, true});
}

bool GameScreen::FindDialogButton(bool click) {
    std::lock_guard lock(searchMutex_);
    const std::optional<GameMapping> mapping = placement_.Mapping();
    const DisplayScale scale = mapping ? mapping->Scale() : DisplayScale{};
    const InclusiveArea area =
        Around(mapping ? mapping->Anchor() : platform::Point{}, ScaledOffsets(kButtonSearch, scale));
    // The button's face, from where its edge was found.
    platform::Rect button;
    const bool found = SearchCaptureOrSnapshot(window_.load(), false, [&] {
        if (!scale.IsOneToOne()) {
            const std::optional<GameMapping> edge = FindButtonEdgeScaled(area, scale);
            if (edge) {
                const InclusiveArea face = Around(game_geometry::kAnchor, kButtonFace);
                button = edge->AreaToWindow({face.left, face.top, face.right, face.bottom});
            }
            return edge.has_value();
        }
        platform::Point hit;
        if (!FindButtonEdge(area, hit)) {
            return false;
        }
        const InclusiveArea face = Around(hit, kButtonFace);
        button = {face.left, face.top, face.right, face.bottom};
        return true;
    });
    if (found && click) {
        input_.ClickInWindowOnce(window_.load(), button, MouseButton::Left, true, 0, 0);
    }
    return found;
}

}  // namespace quibblo
