/*
 * Paints one complete frame of the game, back to front, from the state that a Game reports. Render
 * lays down the backdrop, a first switch draws the scene (splash, board or loose round), and a
 * second switch puts a dialog or score panel over it where the screen has one. Later drawing
 * covers earlier drawing, so the order of the calls decides what is seen. The helpers keep no
 * state between frames: they read the Game through a const reference and place things by geo
 * constants and literal pixel positions.
 */
#include "sim/Renderer.h"

#include <algorithm>
#include <string>

#include "sim/Font.h"
#include "sim/PieceArt.h"
#include "sim/ScreenArt.h"

namespace quibblo::sim {
namespace {

constexpr Rgb kSky = MakeRgb(12, 18, 34);
constexpr Rgb kPanel = MakeRgb(28, 36, 62);
constexpr Rgb kPanelEdge = MakeRgb(58, 70, 110);
constexpr Rgb kWellFrame = MakeRgb(46, 56, 90);
constexpr Rgb kWellWall = MakeRgb(17, 23, 42);
constexpr Rgb kLabel = MakeRgb(150, 164, 200);
constexpr Rgb kValue = MakeRgb(250, 236, 190);
constexpr Rgb kCream = MakeRgb(250, 246, 230);

// Indexed by the layout's index to colour its badge, so that index must lie from 0 to 4.
constexpr Rgb kLayoutColours[5] = {MakeRgb(40, 170, 160), MakeRgb(96, 178, 60), MakeRgb(60, 120, 220),
                                   MakeRgb(150, 80, 210), MakeRgb(210, 64, 64)};

// The look flips each time Now() advances by 400: 0 to 399 gives 0, 400 to 799 gives 1, and 800
// gives 0 again. It depends on the clock alone, so marked pieces change together.
int MarkedPhase(const Game& g) { return static_cast<int>((g.Now() / 400) % 2); }

// Repaints the area row by row before anything else is drawn, which wipes the previous frame when
// the caller's image is used again.
void DrawBackdrop(Image& img) {
    for (int y = 0; y < geo::kAreaHeight; ++y) {
        // The weight runs from 0 in row 0 to 1 in row 499. The divisor is floating point because
        // an integer division would give 0 for each row before that.
        img.Fill({0, y, geo::kAreaWidth, 1}, Mix(kSky, MakeRgb(26, 32, 58), y / 499.0));
    }
    img.Fill({4, 4, 130, 492}, kPanel);
    img.Frame({4, 4, 130, 492}, kPanelEdge);
    img.Fill({440, 22, 256, 474}, kPanel);
    img.Frame({440, 22, 256, 474}, kPanelEdge);
    // Gutters beside the well, where the edge markers point at rows.
    for (const Box& gutter : {Box{110, 8, 24, 484}, Box{458, 26, 32, 466}}) {
        img.Fill(gutter, MakeRgb(20, 27, 48));
        img.Frame(gutter, MakeRgb(40, 50, 84));
    }
    // The frame is a filled box, not an outline, so it and its lighter strip must come before the
    // wall, or they would hide it where they overlap.
    img.Fill(geo::kWellFrame, kWellFrame);
    img.Fill({geo::kWellFrame.x + 2, 0, 2, 500}, Mix(kWellFrame, kCream, 0.15));
    img.Fill(geo::kWell, kWellWall);
}

void DrawBanner(Image& img, bool looseRound) {
    const Box& b = geo::kBanner;
    const Rgb colour = looseRound ? MakeRgb(214, 104, 30) : MakeRgb(28, 128, 136);
    img.Fill(b, colour);
    img.Frame(b, Scale(colour, 0.55));
    DrawTextCentred(img, {b.x, b.y + 1, b.w, b.h}, looseRound ? "CATCH!" : "QUIBBLO", kCream, 2);
}

// Builds a diamond in four coloured quarters by testing each pixel's offset from the centre.
// Pixels outside the diamond keep what was drawn before.
void DrawAnchor(Image& img) {
    const Box& a = geo::kAnchor;
    constexpr Rgb kQuarters[4] = {MakeRgb(50, 130, 240), MakeRgb(250, 210, 40), MakeRgb(230, 50, 50),
                                  MakeRgb(60, 200, 90)};
    for (int j = 0; j < a.h; ++j) {
        for (int i = 0; i < a.w; ++i) {
            const int dx = i - a.w / 2;
            const int dy = j - a.h / 2;
            // Adding the two offsets gives the diamond shape: a pixel at (3, 2) has the sum 5 and
            // belongs to the darker rim, while one at (3, 3) has 6 and is skipped.
            if (std::abs(dx) + std::abs(dy) > 5) {
                continue;
            }
            // Pixels on the axes need a quarter too. The arms going up and left join quarter 0,
            // those going down and right join quarter 3: (0, -3) gives 0 and (3, 0) gives 3.
            const int q = (dy < 0 || (dy == 0 && dx < 0)) ? (dx <= 0 ? 0 : 1) : (dx < 0 ? 2 : 3);
            const bool rim = std::abs(dx) + std::abs(dy) == 5;
            img.Set(a.x + i, a.y + j, rim ? Scale(kQuarters[q], 0.6) : kQuarters[q]);
        }
    }
    // Must follow the loop, which has just given the centre pixel the colour of quarter 3.
    img.Set(a.x + a.w / 2, a.y + a.h / 2, kCream);
}

// Banner, anchor, score and level appear on every screen. The rest describes the layout in play
// and is skipped when board is false, as on the splash screen.
void DrawRightPanel(Image& img, const Game& g, bool board) {
    DrawBanner(img, g.CurrentScreen() == Screen::LooseRound);
    DrawAnchor(img);
    DrawText(img, 498, 78, "SCORE", kLabel);
    DrawText(img, 498, 90, std::to_string(g.Score()), kValue, 2);
    DrawText(img, 498, 122, "LEVEL", kLabel);
    DrawText(img, 498, 134, std::to_string(g.Level()), kValue, 2);
    if (!board) {
        return;
    }
    const geo::Layout& l = g.Layout();
    const Box& badge = l.badge;
    const Rgb lc = kLayoutColours[l.index];
    img.Fill(badge, lc);
    img.Frame(badge, Scale(lc, 0.55));
    img.Fill({badge.x + 1, badge.y + 1, badge.w - 2, 1}, Mix(lc, kCream, 0.4));
    DrawTextCentred(img, {badge.x, badge.y + 1, badge.w, badge.h},
                    std::to_string(l.columns) + "/" + std::to_string(l.minGroup), kCream);
    DrawText(img, 498, 50, "WELL", kLabel);
    DrawText(img, 498, 168, "GOAL", kLabel);
    DrawText(img, 498, 180, std::to_string(g.ClearedThisLevel()) + "/" + std::to_string(g.LevelGoal()), kValue);
    img.Fill({498, 194, 188, 8}, MakeRgb(14, 20, 36));
    // Multiplying first keeps the fraction in integer arithmetic: 30 cleared of 40 gives 188 * 30
    // / 40 = 141 pixels. A goal of 0 is divided as 1, and clearing more than the goal stops at the
    // full 188.
    const int done = std::min(188, 188 * g.ClearedThisLevel() / std::max(1, g.LevelGoal()));
    img.Fill({498, 194, done, 8}, MakeRgb(90, 200, 120));
    DrawText(img, 498, 222, "GROUPS OF " + std::to_string(l.minGroup) + " CLEAR", kLabel);
    DrawText(img, 498, 236, "DROP A PAIR PIECE", kLabel);
    DrawText(img, 498, 248, "ON ITS PARTNER", kLabel);
    DrawText(img, 498, 268, "PINNED PIECES STAY", kLabel);
    DrawText(img, 498, 280, "MARKED PIECES +100", kLabel);
    // Screens with a dialog or score panel also come here with board set, so the button stays
    // visible beside them; the loose round alone goes without it.
    if (g.CurrentScreen() != Screen::LooseRound) {
        DrawButton(img, {geo::kPauseButton, "PAUSE", MakeRgb(70, 84, 130)});
    }
}

void DrawLeftPanel(Image& img, const Game& g) {
    DrawText(img, 14, 18, "NEXT ROW", kLabel);
    const int left = g.MovesUntilNewRow();
    // Lights as many of the seven pips as there are moves left: with 3, pips 0 to 2 are green. A
    // count above 7 lights them all, and 0 or less lights none.
    for (int i = 0; i < 7; ++i) {
        const Rgb c = i < left ? MakeRgb(90, 200, 120) : MakeRgb(44, 52, 76);
        img.Fill({14 + i * 12, 32, 9, 9}, c);
    }
    DrawText(img, 14, 84, "BUSY", kLabel);
    const Box& b = geo::kBusy;
    if (g.Busy()) {
        for (int i = 0; i < 4; ++i) {
            // The stripes span 16 pixels from b.x without reading b.w, so a change to the width of
            // kBusy needs a change here.
            img.Fill({b.x + 4 * i, b.y, 4, b.h}, i % 2 == 0 ? MakeRgb(255, 186, 40) : MakeRgb(250, 110, 30));
        }
    } else {
        img.Fill(b, MakeRgb(44, 52, 76));
    }
}

// Draws triangles level with the middle of the marked row. A negative row means that there is no
// marker; the right one is shown for any other row, the left one only if LeftMarkerShown() agrees.
void DrawMarkers(Image& img, const Game& g) {
    const int row = g.MarkerRow();
    if (row < 0) {
        return;
    }
    const int cy = geo::kBoardTop + geo::kCellPitch * row + geo::kCellPitch / 2;
    for (int i = 0; i <= 16; ++i) {
        // Column i is 2 * half + 1 pixels high: 3 at the tip, where i is 0, and 19 at the base,
        // where i is 16. The right marker widens to the right and the left one to the left, so
        // their tips face each other across the well.
        const int half = i / 2 + 1;
        img.Fill({geo::kRightMarkerX - 7 + i, cy - half, 1, 2 * half + 1}, geo::kEdgeMarkerColour);
        if (g.LeftMarkerShown()) {
            img.Fill({geo::kLeftMarkerX + 8 - i, cy - half, 1, 2 * half + 1}, geo::kEdgeMarkerColour);
        }
    }
}

// Draws by the layout's column count, not the well's, so the board keeps its full width whatever
// ShownWell() returns.
void DrawWell(Image& img, const Game& g) {
    const geo::Layout& l = g.Layout();
    const Well& w = g.ShownWell();
    const auto& flashing = g.Flashing();
    for (int k = 0; k < l.columns; ++k) {
        img.Fill({l.boardLeft + geo::kCellPitch * k, 0, geo::kCellPitch, geo::kBoardTop}, kBoardBackground);
        for (int r = 0; r < geo::kRows; ++r) {
            const bool flash = std::find(flashing.begin(), flashing.end(), CellPos{r, k}) != flashing.end();
            // The column test must come before At: columns that the layout has but the shown well
            // lacks are drawn with a default Piece instead of being read.
            const Piece p = k < w.Columns() ? w.At(r, k) : Piece{};
            DrawCell(img, l.boardLeft + geo::kCellPitch * k, geo::kBoardTop + geo::kCellPitch * r, p, MarkedPhase(g),
                     flash);
        }
    }
}

// Replaces both the well and the left panel's usual contents: the slots are drawn with default
// pieces, and the catch counter takes the place of the move pips and busy light.
void DrawLooseRound(Image& img, const Game& g) {
    const geo::Layout& l = g.Layout();
    for (int k = 0; k < l.columns; ++k) {
        for (int r = 0; r < geo::kRows; ++r) {
            DrawCell(img, l.boardLeft + geo::kCellPitch * k, geo::kBoardTop + geo::kCellPitch * r, Piece{}, 0);
        }
    }
    const int right = l.boardLeft + geo::kCellPitch * l.columns;
    img.Tint({l.boardLeft, geo::kCatchTop, right - l.boardLeft, 96}, MakeRgb(80, 110, 170), 0.25);
    // Each step of 8 draws a dash of 4 and leaves a gap of 4, along the top of the tinted catching
    // band and again below kLooseBottom.
    for (int x = l.boardLeft; x < right; x += 8) {
        img.Fill({x, geo::kCatchTop - 2, 4, 1}, MakeRgb(214, 104, 30));
        img.Fill({x, geo::kLooseBottom + 28, 4, 1}, MakeRgb(214, 104, 30));
    }
    DrawTextCentred(img, {l.boardLeft, 150, right - l.boardLeft, 14}, "CATCH", kValue, 2);
    DrawTextCentred(img, {l.boardLeft, 176, right - l.boardLeft, 7}, "CLICK UNDER A FALLING", kLabel);
    DrawTextCentred(img, {l.boardLeft, 188, right - l.boardLeft, 7}, "PIECE TO CATCH IT", kLabel);
    // Pieces come after the tint and the captions so that they fall in front of them. Their x and
    // y are the key point, not a corner.
    for (const LoosePiece& p : g.LoosePieces()) {
        DrawLoosePiece(img, p.x, p.y, p.kind);
    }
    // The catch counter: a basket, and the count under it.
    const Box& c = geo::kCatchCounter;
    img.Fill(c, MakeRgb(214, 104, 30));
    img.Frame(c, MakeRgb(120, 56, 14));
    for (int x = c.x + 3; x < c.x + c.w - 3; x += 4) {
        img.Fill({x, c.y + 3, 2, c.h - 6}, MakeRgb(250, 200, 120));
    }
    DrawText(img, 14, 294, "CAUGHT", kLabel);
    DrawText(img, 112, 310, std::to_string(g.Caught()), kValue);
}

// The plain colours dealt on a layout, as a centred row of pieces.
void DrawColourRow(Image& img, int colours, int y) {
    // Centres the row on x = 300, the middle of the dialog text boxes that start at 160 and are
    // 280 wide.
    const int left = 300 - (colours * geo::kCellPitch) / 2;
    for (int i = 0; i < colours; ++i) {
        // Counts upwards from Kind::Blue, so the plain kinds must stay consecutive in the enum
        // with Blue first, and colours must not exceed their number.
        const Piece p{static_cast<Kind>(static_cast<int>(Kind::Blue) + i)};
        DrawCell(img, left + geo::kCellPitch * i, y, p, 0);
    }
}

// Covers the well frame's box only, so the side panels stay bright. It has to run after the board
// is drawn and before any dialog, or the dialog would be dimmed too.
void DrawDimmedWell(Image& img) { img.Tint(geo::kWellFrame, kSky, 0.55); }

// Covers everything left of x = 436, including the left panel from the backdrop, and leaves the
// right panel, which starts at 440, in view.
void DrawSplash(Image& img) {
    const Box area{0, 0, 436, 500};
    for (int y = 0; y < area.h; ++y) {
        img.Fill({0, y, area.w, 1}, Mix(MakeRgb(40, 26, 78), MakeRgb(14, 20, 44), y / 499.0));
    }
    // The dark copy goes first, 3 pixels right of and 4 below the bright one, and so reads as its
    // shadow.
    DrawText(img, 116, 84, "QUIBBLO", MakeRgb(30, 16, 50), 5);
    DrawText(img, 113, 80, "QUIBBLO", MakeRgb(255, 214, 90), 5);
    DrawTextCentred(img, {0, 136, 436, 7}, "STACK  .  MATCH  .  CLEAR", MakeRgb(200, 190, 240));
    const Piece show[] = {{Kind::Blue},   {Kind::Orange, true},     {Kind::Green},  {Kind::Heart},
                          {Kind::Purple}, {Kind::Red, false, true}, {Kind::Bubble}, {Kind::Yellow}};
    for (int i = 0; i < 8; ++i) {
        // Eight cells of 35 take 280 of the 436 pixels, which leaves 78 on each side. Odd cells
        // sit 18 lower, and the fixed phase 0 keeps the marked look from alternating.
        DrawCell(img, 78 + 35 * i, 190 + (i % 2) * 18, show[i], 0);
    }
    DrawTextCentred(img, {0, 270, 436, 7}, "DRAG A COLUMN'S LOWEST PIECE", MakeRgb(200, 190, 240));
    DrawTextCentred(img, {0, 282, 436, 7}, "ONTO ANOTHER COLUMN", MakeRgb(200, 190, 240));
    DrawButton(img, {geo::kSplashPlay, "PLAY", MakeRgb(52, 168, 76)});
}

// Both variants share the dialog, score and level. The upper one adds its button, a striped line
// and a farewell, the lower one the reason for the ending and a button at another place.
void DrawScorePanel(Image& img, const Game& g, bool upper) {
    const std::string score = std::to_string(g.Score());
    const std::string level = "REACHED LEVEL " + std::to_string(g.Level());
    DrawDialog(img, geo::kScoreDialog, MakeRgb(120, 60, 170), "GAME OVER", {}, 0, {});
    DrawTextCentred(img, {160, 166, 280, 14}, "FINAL SCORE", MakeRgb(90, 44, 130), 2);
    DrawTextCentred(img, {160, 196, 280, 21}, score, MakeRgb(40, 44, 60), 3);
    DrawTextCentred(img, {160, 238, 280, 7}, level, MakeRgb(40, 44, 60));
    if (upper) {
        DrawButton(img, {geo::kScorePlayAgain, "PLAY AGAIN", MakeRgb(52, 168, 76)});
        for (int x = 200; x < 400; ++x) {
            // Gives bands 5 pixels wide that repeat every 15: x = 200 to 204 has phase 40 % 3 = 1,
            // 205 to 209 has 2, and 210 to 214 has 0.
            const int phase = (x / 5) % 3;
            const Rgb c = phase == 0   ? MakeRgb(230, 170, 40)
                          : phase == 1 ? MakeRgb(120, 60, 170)
                                       : MakeRgb(240, 220, 160);
            img.Fill({x, 330, 1, 5}, c);
        }
        DrawTextCentred(img, {160, 350, 280, 7}, "THANKS FOR PLAYING", MakeRgb(40, 44, 60));
    } else {
        DrawTextCentred(img, {160, 270, 280, 7}, "YOUR PIECES REACHED", MakeRgb(40, 44, 60));
        DrawTextCentred(img, {160, 282, 280, 7}, "THE BOTTOM OF THE WELL", MakeRgb(40, 44, 60));
        DrawButton(img, {geo::kScoreLowerButton, "NEW GAME", MakeRgb(40, 120, 200)});
    }
}

void DrawScoreDark(Image& img, const Game& g) {
    const Box& p = geo::kScoreDarkPanel;
    // A shadow 4 pixels right of and below the panel. It must be drawn first, since it would
    // otherwise darken the panel itself.
    img.Tint({p.x + 4, p.y + 4, p.w, p.h}, 0, 0.45);
    img.Fill(p, MakeRgb(26, 26, 30));
    img.Frame(p, geo::kOrangeEdge, 2);
    DrawTextCentred(img, {p.x, p.y + 14, p.w, 14}, "RESULTS", geo::kOrangeEdge, 2);
    DrawTextCentred(img, {p.x, p.y + 60, p.w, 7}, "SCORE", kLabel);
    DrawTextCentred(img, {p.x, p.y + 76, p.w, 21}, std::to_string(g.Score()), kValue, 3);
    DrawTextCentred(img, {p.x, p.y + 130, p.w, 7}, "LEVEL " + std::to_string(g.Level()), kLabel);
    DrawTextCentred(img, {p.x, p.y + 170, p.w, 7}, "PRESS PLAY AGAIN", kLabel);
    DrawTextCentred(img, {p.x, p.y + 182, p.w, 7}, "AT THE TOP RIGHT", kLabel);
    // The dark button covers the anchor picture.
    const Box& b = geo::kDarkButton;
    img.Fill(b, geo::kOrangeEdge);
    img.Fill({b.x + 2, b.y + 2, b.w - 4, b.h - 4}, geo::kDarkFill);
    DrawTextCentred(img, {geo::kDarkFace.x, geo::kDarkFace.y, geo::kDarkFace.w, geo::kDarkFace.h}, "PLAY AGAIN",
                    kCream);
    const Rgb chevron = g.PointerOverDarkButton() ? MakeRgb(255, 232, 90) : geo::kOrangeEdge;
    const int cx = geo::kAnchorCentre.x;
    const int cy = geo::kAnchorCentre.y;
    for (int i = 0; i < 5; ++i) {
        // Five columns of height 9, 7, 5, 3 and 1, each centred on cy, form a solid arrowhead
        // pointing right, centred on the anchor's centre.
        img.Fill({cx - 2 + i, cy - 4 + i, 1, 9 - 2 * i}, chevron);
    }
}

void DrawBoardScreen(Image& img, const Game& g) {
    DrawRightPanel(img, g, true);
    DrawLeftPanel(img, g);
    DrawWell(img, g);
    DrawMarkers(img, g);
}

}  // namespace

// Replaces the caller's image only when its size is wrong, so a caller that passes the same image
// for each frame avoids a new allocation.
void Render(const Game& g, Image& img) {
    if (img.Width() != geo::kAreaWidth || img.Height() != geo::kAreaHeight) {
        img = Image(geo::kAreaWidth, geo::kAreaHeight);
    }
    DrawBackdrop(img);
    const Screen s = g.CurrentScreen();
    const std::string levelTitle = "LEVEL " + std::to_string(g.Level());
    const std::string columns = std::to_string(g.Layout().columns) + " COLUMNS";
    const std::string groups = "GROUPS OF " + std::to_string(g.Layout().minGroup) + " CLEAR";
    const std::string goal = "CLEAR " + std::to_string(g.LevelGoal()) + " PIECES";
    const std::string cleared = "CLEARED " + std::to_string(g.ClearedThisLevel()) + " PIECES";
    const std::string caught = "CAUGHT " + std::to_string(g.Caught()) + " OF " + std::to_string(g.LooseSpawned());
    switch (s) {
        case Screen::Splash:
            DrawRightPanel(img, g, false);
            DrawSplash(img);
            DrawText(img, 498, 200, "PRESS PLAY", kLabel);
            break;
        case Screen::Playing: DrawBoardScreen(img, g); break;
        case Screen::LooseRound:
            DrawRightPanel(img, g, true);
            DrawLooseRound(img, g);
            break;
        // Every screen not named above, the score screens included, shows the board dimmed behind
        // its dialog. A new Screen value lands here too, and gets no dialog until the second
        // switch has a case for it.
        default:
            DrawBoardScreen(img, g);
            DrawDimmedWell(img);
            break;
    }
    switch (s) {
        case Screen::LevelIntro:
            DrawDialog(img, geo::kLevelIntroDialog, MakeRgb(40, 110, 200), levelTitle, {columns, groups, goal}, 214,
                       {{geo::kLevelIntroOk, "OK", MakeRgb(40, 110, 200)}});
            // Must follow DrawDialog, whose box would otherwise cover the row. The same holds for
            // the stars of a completed level.
            DrawColourRow(img, g.Layout().colourCount, 268);
            break;
        case Screen::LevelComplete:
            DrawDialog(img, geo::kLevelCompleteDialog, MakeRgb(200, 150, 30), "LEVEL COMPLETE", {cleared, "WELL DONE!"},
                       230, {{geo::kLevelCompleteOk, "OK", MakeRgb(200, 150, 30)}});
            for (int i = 0; i < 3; ++i) {
                // The stars start at 244, 284 and 324, so the middle one is centred on x = 300; it
                // also sits 8 pixels higher than the others.
                DrawPairIcon(img, {244 + 40 * i, 270 - (i == 1 ? 8 : 0), 32, 30}, Kind::Star);
            }
            break;
        case Screen::BonusIntro:
            DrawDialog(img, geo::kBonusIntroDialog, MakeRgb(214, 104, 30), "BONUS ROUND",
                       {"CATCH THE FALLING", "PIECES!"}, 220, {{geo::kBonusIntroOk, "OK", MakeRgb(214, 104, 30)}});
            break;
        case Screen::BonusResult:
            DrawDialog(img, geo::kBonusResultDialog, MakeRgb(30, 150, 110), "BONUS OVER", {caught}, 240,
                       {{geo::kBonusResultOk, "OK", MakeRgb(30, 150, 110)}});
            break;
        case Screen::PairNotice:
            DrawDialog(img, geo::kPairNoticeDialog, MakeRgb(200, 50, 110), "PAIR BONUS!", {}, 0,
                       {{geo::kPairNoticeOk, "OK", MakeRgb(200, 50, 110)}});
            break;
        case Screen::Paused:
            DrawDialog(img, geo::kResumeDialog, MakeRgb(80, 90, 130), "PAUSED", {}, 0,
                       {{geo::kResume, "RESUME", MakeRgb(52, 168, 76)},
                        {geo::kPausedNewGame, "NEW GAME", MakeRgb(40, 120, 200)}});
            break;
        case Screen::NewGamePrompt:
            DrawDialog(
                img, geo::kNewGameDialog, MakeRgb(40, 140, 150), "NEW GAME?", {"START A NEW GAME?"}, 246,
                {{geo::kNewGameYes, "YES", MakeRgb(52, 168, 76)}, {geo::kNewGameNo, "NO", MakeRgb(190, 60, 60)}});
            break;
        case Screen::PlayAgainPrompt:
            DrawDialog(
                img, geo::kPlayAgainDialog, MakeRgb(150, 100, 40), "PLAY AGAIN?", {}, 0,
                {{geo::kPlayAgainYes, "YES", MakeRgb(60, 130, 210)}, {geo::kPlayAgainNo, "NO", MakeRgb(190, 60, 60)}});
            break;
        case Screen::ScoreUpper:
        case Screen::ScoreLower: DrawScorePanel(img, g, s == Screen::ScoreUpper); break;
        case Screen::ScoreDark: DrawScoreDark(img, g); break;
        default: break;
    }
}

Image Render(const Game& game) {
    Image img(geo::kAreaWidth, geo::kAreaHeight);
    Render(game, img);
    return img;
}

}  // namespace quibblo::sim
