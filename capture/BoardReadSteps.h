#pragma once

#include <array>
#include <optional>

#include "capture/ColourValue.h"
#include "capture/KindTemplates.h"
#include "capture/PixelSource.h"
#include "platform/Geometry.h"

namespace quibblo {

class Board;

// A board layout recognised by a template at a game-area point, and the
// number of columns read for it.
struct LayoutTemplate {
    int templateId;
    platform::Point at;
    int layoutIndex;
    int columnsRead;
};

// Tried in this order; the first that matches decides.
inline constexpr std::array<LayoutTemplate, 5> kLayoutTemplates = {{
    {150, {605, 56}, 4, 8},
    {139, {611, 53}, 3, 8},
    {151, {602, 55}, 2, 8},
    {140, {611, 53}, 1, 6},
    {152, {602, 55}, 0, 5},
}};
// Columns read when no layout template matches.
inline constexpr int kDefaultColumnsRead = 8;

// The busy indicator, shown while pieces move, at either of two points.
inline constexpr int kBusyTemplate = 175;
inline constexpr std::array<platform::Point, 2> kBusyIndicatorAt = {{{114, 95}, {136, 114}}};

// Edge markers beside a nearly full row: an exact colour on a vertical line
// right and left of the board.
inline constexpr ColourValue kEdgeMarkerColour = 0x9E53F0;
inline constexpr int kRightMarkerX = 476;
inline constexpr int kLeftMarkerX = 123;
inline constexpr int kMarkerFirstY = 10;
inline constexpr int kMarkerLastY = 409;

// The next-row counter left of the board: one light per move until the
// next new row, lit from the left, each light a square with its centre at
// the game-area point (kNextRowFirstX + kNextRowPitch * i, kNextRowY).
inline constexpr int kNextRowFirstX = 18;
inline constexpr int kNextRowPitch = 12;
inline constexpr int kNextRowY = 36;
inline constexpr ColourValue kNextRowLit = MakeColour(90, 200, 120);
inline constexpr ColourValue kNextRowDark = MakeColour(44, 52, 76);
// The counter's strip, in game-area x: from the first light to where the
// board capture starts.
inline constexpr int kNextRowStripLeft = 14;
inline constexpr int kNextRowStripTop = 32;
inline constexpr int kNextRowStripBottom = 41;

// The loose pieces of click mode: searched for in a band near the bottom of
// the game area, then, when that holds none, in the band above it.
struct LooseBand {
    int top;
    int bottomExcluded;
};
inline constexpr LooseBand kLooseBandLow{396, 440};
inline constexpr LooseBand kLooseBandHigh{370, 396};
inline constexpr int kLooseScanRightExcluded = 438;
inline constexpr int kLooseSkipX = 36;
inline constexpr int kLooseSkipY = 37;

// The steps of one read of the playing board. Capture coordinates are
// game-area coordinates shifted left by the capture offset of
// engine/GameGeometry.h. The Board's grids and layout values are written;
// the caller holds boardLock.

// The layout showing, or nothing when no layout template matches.
std::optional<LayoutTemplate> DetectLayout(const PixelSource& capture);
// True while the busy indicator shows.
bool IsBoardBusy(const PixelSource& capture);
// Classifies the first `columnsRead` columns of every row into stagingGrid
// by the kind templates;
// returns the number of cells that hold a piece.
int ReadGrid(Board& board, const KindTemplates& kindTemplates, const PixelSource& capture, int columnsRead);
// Sets rightMarkerFlag and leftMarkerFlag from the markers beside the board.
void ReadEdgeMarkers(Board& board, const PixelSource& capture, int columnsRead);
// The moves until the next new row that the counter shows, from a picture
// of its strip (x = 0 at kNextRowStripLeft, y = 0 at kNextRowStripTop of the
// game area); nothing when the strip does not show the counter: a light of
// neither colour, or a lit light after a dark one.
std::optional<int> ReadNextRowCounter(const PixelSource& strip);
// Empties stagingGrid and fills loosePieces from the loose-piece bands.
void ScanLoosePieces(Board& board, const PixelSource& capture);

}  // namespace quibblo
