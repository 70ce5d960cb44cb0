#pragma once

// The demo game's geometry: every position, size and colour that the game
// draws and that recognition relies on, in one place. All points are
// game-area pixels: x to the right, y downwards, origin at the game area's
// top-left corner. Rectangles are {left, top, width, height}.

#include <array>
#include <cstdint>

namespace quibblo::sim {

struct Pt {
    int x = 0;
    int y = 0;
};

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    constexpr int CentreX() const { return x + w / 2; }
    constexpr int CentreY() const { return y + h / 2; }
};

// Colours are 0x00RRGGBB (red in the high byte); in memory a pixel's bytes
// read blue, green, red, unused.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b) {
    return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
}

namespace geo {

// The game area.
inline constexpr int kAreaWidth = 700;
inline constexpr int kAreaHeight = 500;

// The board: 14 rows hanging from the top, 35-pixel cells. Column k of a
// layout starts at x = boardLeft + 35 k, row r at y = 2 + 35 r.
inline constexpr int kRows = 14;
inline constexpr int kMaxColumns = 10;
inline constexpr int kCellPitch = 35;
inline constexpr int kBoardTop = 2;
// A piece covers the cell's first 34 x 34 pixels; the last column and row of
// the cell show the board between pieces.
inline constexpr int kPieceSize = 34;
// The board frame: the 280-pixel-wide well that every layout is centred in.
inline constexpr Box kWell{146, 0, 280, 493};
inline constexpr Box kWellFrame{138, 0, 296, 500};

struct Layout {
    int index;  // 0 (narrowest) to 4
    int columns;
    int minGroup;
    int boardLeft;
    int colourCount;  // plain colours dealt on this layout
    Box badge;        // the layout badge in the right panel
};

// Level 1 starts on layout 0; each level moves one layout on, and after
// layout 4 the walk starts again at layout 0.
inline constexpr std::array<Layout, 5> kLayouts{{
    {0, 5, 3, 199, 4, {598, 47, 44, 14}},
    {1, 6, 3, 181, 5, {598, 47, 44, 14}},
    {2, 8, 4, 146, 5, {598, 47, 44, 14}},
    {3, 8, 4, 146, 6, {598, 47, 44, 14}},
    {4, 8, 5, 146, 6, {598, 47, 44, 14}},
}};

// The anchor picture, 11 x 11, centred on kAnchorCentre on every screen but
// the score screen with the dark button, where the dark button's left cap is
// centred on the same point.
inline constexpr Pt kAnchorCentre{556, 30};
inline constexpr Box kAnchor{551, 25, 11, 11};

// The dark, orange-edged button of the second score-screen form. Its left cap
// (7 x 23 at rest, 8 x 23 while the pointer is over the button) is centred on
// kAnchorCentre; the pressable face lies to its right.
inline constexpr Box kDarkButton{549, 17, 142, 36};
inline constexpr Box kDarkCap{553, 19, 7, 23};
inline constexpr Box kDarkCapHover{552, 19, 8, 23};
inline constexpr Box kDarkFace{567, 24, 113, 28};
inline constexpr Rgb kDarkFill = MakeRgb(33, 33, 33);
inline constexpr Rgb kOrangeEdge = MakeRgb(255, 150, 0);

// The title banner in the right panel: its text line differs between the
// normal board and the loose-piece round.
inline constexpr Box kBanner{572, 1, 124, 16};

// Left of the board: the busy light, shown while pieces move.
inline constexpr Box kBusy{114, 95, 16, 4};
// Left of the board in the loose-piece round: the catch counter.
inline constexpr Box kCatchCounter{112, 290, 26, 14};

// Edge markers, drawn beside a nearly full row.
inline constexpr Rgb kEdgeMarkerColour = MakeRgb(240, 83, 158);
inline constexpr int kRightMarkerX = 476;
inline constexpr int kLeftMarkerX = 123;
// Markers point at rows up to this one (the reader scans y 10 to 409).
inline constexpr int kLowestMarkedRow = 11;
// A row is nearly full when at most this many of its cells are empty.
inline constexpr int kNearlyFullGap = 2;
// Markers show only once the nearly full row reaches this far down.
inline constexpr int kFirstMarkedRow = 5;

// The loose-piece round: pieces fall through this band (the y of their key
// point) and are caught by a press at their x from kCatchTop downwards.
inline constexpr int kLooseTop = 370;
inline constexpr int kLooseBottom = 440;
inline constexpr int kLooseRight = 438;
inline constexpr int kLooseHalfWidth = 13;
inline constexpr int kLooseSize = 26;
inline constexpr int kCatchTop = 360;

// Right-panel pause button (opens the resume dialog).
inline constexpr Box kPauseButton{600, 446, 64, 24};

// Screen buttons. Each button is centred on the point the assistant presses.
inline constexpr Box kSplashPlay{245, 346, 111, 37};      // centre (300, 364)
inline constexpr Box kLevelCompleteOk{250, 338, 80, 29};  // centre (290, 352)
inline constexpr Box kNewGameYes{215, 272, 70, 29};       // centre (250, 286)
inline constexpr Box kNewGameNo{315, 272, 70, 29};
inline constexpr Box kPlayAgainYes{231, 277, 44, 17};  // centre (253, 285)
inline constexpr Box kPlayAgainNo{325, 277, 44, 17};
inline constexpr Box kBonusIntroOk{274, 272, 31, 15};       // centre (289, 279)
inline constexpr Box kLevelIntroOk{274, 344, 37, 21};       // centre (292, 354)
inline constexpr Box kResume{246, 282, 89, 17};             // centre (290, 290)
inline constexpr Box kPausedNewGame{246, 310, 89, 17};      // centre (290, 318)
inline constexpr Box kBonusResultOk{275, 198, 41, 25};      // centre (295, 210)
inline constexpr Box kPairNoticeOk{270, 222, 41, 17};       // centre (290, 230)
inline constexpr Box kScorePlayAgain{240, 270, 121, 31};    // centre (300, 285)
inline constexpr Box kScoreLowerButton{245, 326, 101, 29};  // centre (295, 340)

// Dialog panels.
inline constexpr Box kLevelCompleteDialog{180, 136, 240, 246};
inline constexpr Box kNewGameDialog{168, 200, 264, 116};
inline constexpr Box kPlayAgainDialog{196, 226, 208, 84};
inline constexpr Box kBonusIntroDialog{196, 180, 208, 120};
inline constexpr Box kLevelIntroDialog{190, 160, 220, 220};
inline constexpr Box kResumeDialog{206, 226, 188, 112};
inline constexpr Box kBonusResultDialog{196, 150, 208, 140};
inline constexpr Box kPairNoticeDialog{206, 176, 188, 72};
inline constexpr Box kScoreDialog{160, 120, 280, 272};
inline constexpr Box kScoreDarkPanel{170, 120, 260, 220};

// Where each recognition template is cut from the renders: template id, the
// top-left corner and the size.
struct TemplateCut {
    int id;
    int x;
    int y;
    int w;
    int h;
};

inline constexpr TemplateCut kAnchorCut{223, 551, 25, 11, 11};
inline constexpr TemplateCut kDarkCapCut{225, 553, 19, 7, 23};
inline constexpr TemplateCut kDarkCapHoverCut{224, 552, 19, 8, 23};
inline constexpr TemplateCut kSplashCut{147, 245, 346, 101, 1};
inline constexpr TemplateCut kLevelCompleteCut{134, 205, 147, 69, 1};
inline constexpr TemplateCut kNewGameCut{135, 184, 213, 89, 1};
inline constexpr TemplateCut kPlayAgainCut{180, 231, 277, 34, 2};
inline constexpr TemplateCut kBonusIntroCut{148, 274, 272, 26, 1};
inline constexpr TemplateCut kLevelIntroCut{153, 274, 344, 26, 1};
inline constexpr TemplateCut kResumeCut{149, 246, 282, 70, 1};
inline constexpr TemplateCut kBonusResultCut{173, 275, 198, 24, 22};
inline constexpr TemplateCut kPairNoticeCut{189, 286, 226, 18, 2};
inline constexpr TemplateCut kScoreCut{136, 211, 172, 83, 1};
inline constexpr TemplateCut kScoreUpperFormCut{137, 258, 332, 45, 1};
inline constexpr TemplateCut kScoreLowerFormCut{204, 257, 330, 25, 1};
inline constexpr TemplateCut kPlayingCut{138, 586, 9, 38, 1};
inline constexpr TemplateCut kLooseBannerCut{196, 592, 10, 44, 1};
inline constexpr TemplateCut kLooseCounterCut{197, 117, 296, 19, 1};
inline constexpr TemplateCut kBusyCut{175, 114, 95, 16, 4};
// Layout templates, by layout index.
inline constexpr std::array<TemplateCut, 5> kLayoutCuts{{
    {152, 602, 55, 32, 1},
    {140, 611, 53, 22, 3},
    {151, 602, 55, 35, 1},
    {139, 611, 53, 26, 2},
    {150, 605, 56, 30, 1},
}};

}  // namespace geo
}  // namespace quibblo::sim
