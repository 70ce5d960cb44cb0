/*
 * Builds in memory the list of pictures to ship, each with its folder, id, name and pixels. Most
 * bitmaps are cropped out of full renders of demo game scenes, at positions that come from the sim
 * code, so a change to the game's drawing or geometry changes them as well. Icons, button pictures
 * and the window's skin and faces are drawn directly instead. BuildCatalogue passes one vector
 * through four steps, which append to it and do not read each other's entries.
 */
#include "tools/quibblo-art/ArtCatalogue.h"

#include <string>
#include <utility>

#include "sim/Font.h"
#include "sim/PieceArt.h"
#include "sim/Renderer.h"
#include "sim/Scenes.h"
#include "sim/ScreenArt.h"
#include "tools/quibblo-art/WindowArt.h"

namespace quibblo::art {
namespace {

using sim::Box;
using sim::Image;
using sim::MakeRgb;

// Takes the id and the rectangle from the same cut, so a picture's number and place stay together;
// only the name comes from the caller.
void Cut(std::vector<ArtPiece>& out, const Image& render, const sim::geo::TemplateCut& c, std::string name) {
    out.push_back({ArtFolder::Bitmaps, c.id, std::move(name), render.Crop({c.x, c.y, c.w, c.h})});
}

// Background of icons and button pictures; the view treats the top-left
// pixel's colour as transparent.
constexpr sim::Rgb kIconBackground = MakeRgb(254, 254, 254);

// Draws a filled triangle that widens by one pixel on each side every second row, inside a margin
// of two pixels. With size 16, half runs from 0 to 5, so the tip is 2 pixels wide (columns 7 and
// 8) and the base 12 (columns 2 to 13).
Image Arrow(int size, sim::Rgb colour, bool up) {
    Image img(size, size, kIconBackground);
    for (int j = 2; j < size - 2; ++j) {
        // Counts rows from the tip. For size 16 an upward arrow has its tip at j = 2 and its base
        // at j = 13; a downward one is the reverse.
        const int row = up ? j - 2 : size - 3 - j;
        const int half = row / 2;
        for (int i = size / 2 - 1 - half; i <= size / 2 + half; ++i) {
            // The outline is the first and last pixel of each row plus the whole base row, drawn
            // in a darker shade of the colour.
            const bool edge = i == size / 2 - 1 - half || i == size / 2 + half || j == (up ? size - 3 : 2);
            img.Set(i, j, edge ? sim::Scale(colour, 0.6) : colour);
        }
    }
    return img;
}

Image Icon(int w, int h, sim::Kind kind) {
    Image img(w, h, kIconBackground);
    sim::DrawPairIcon(img, {0, 0, w, h}, kind);
    // The transparent colour is read from the top-left pixel.
    img.Set(0, 0, kIconBackground);
    return img;
}

Image ButtonPicture(int w, int h, std::string_view label, sim::Rgb colour) {
    Image img(w, h, kIconBackground);
    // The button's rectangle is one pixel smaller on each side, leaving a border of background
    // that includes the top-left pixel. A 46 by 19 picture holds a 44 by 17 button.
    sim::DrawButton(img, {{1, 1, w - 2, h - 2}, label, colour});
    return img;
}

void AddScreenTemplates(std::vector<ArtPiece>& out) {
    using sim::Screen;
    namespace geo = sim::geo;
    // The scene is a temporary that lives until the end of the full expression, so the game stays
    // valid while it is rendered. The image is returned by value and outlives it.
    auto render = [](Screen s, bool hover = false) { return sim::Render(sim::ScreenScene(s, hover)->GetGame()); };
    // A screen that supplies several cuts is rendered once and kept; the others are rendered
    // within the call to Cut.
    const Image playing = render(Screen::Playing);
    Cut(out, playing, geo::kAnchorCut, "anchor");
    Cut(out, playing, geo::kPlayingCut, "playing-banner");
    const Image dark = render(Screen::ScoreDark);
    Cut(out, dark, geo::kDarkCapCut, "dark-button-cap");
    // The same screen as above in its hover state, with a cut of its own.
    Cut(out, render(Screen::ScoreDark, true), geo::kDarkCapHoverCut, "dark-button-cap-hover");
    Cut(out, render(Screen::Splash), geo::kSplashCut, "splash-play");
    Cut(out, render(Screen::LevelComplete), geo::kLevelCompleteCut, "level-complete-title");
    Cut(out, render(Screen::NewGamePrompt), geo::kNewGameCut, "new-game-title");
    Cut(out, render(Screen::PlayAgainPrompt), geo::kPlayAgainCut, "play-again-yes");
    Cut(out, render(Screen::BonusIntro), geo::kBonusIntroCut, "bonus-intro-ok");
    Cut(out, render(Screen::LevelIntro), geo::kLevelIntroCut, "level-intro-ok");
    Cut(out, render(Screen::Paused), geo::kResumeCut, "resume");
    Cut(out, render(Screen::BonusResult), geo::kBonusResultCut, "bonus-result-ok");
    Cut(out, render(Screen::PairNotice), geo::kPairNoticeCut, "pair-notice-ok");
    const Image upper = render(Screen::ScoreUpper);
    Cut(out, upper, geo::kScoreCut, "score-title");
    Cut(out, upper, geo::kScoreUpperFormCut, "score-upper-form");
    Cut(out, render(Screen::ScoreLower), geo::kScoreLowerFormCut, "score-lower-form");
    const Image loose = render(Screen::LooseRound);
    Cut(out, loose, geo::kLooseBannerCut, "loose-round-banner");
    Cut(out, loose, geo::kLooseCounterCut, "loose-round-counter");
    Cut(out, sim::Render(sim::BusyScene()->GetGame()), geo::kBusyCut, "busy");
    for (int i = 0; i < static_cast<int>(geo::kLayouts.size()); ++i) {
        // The scene, the cut and the name share the index i, so kLayoutCuts needs an entry for
        // every layout, in the same order.
        Cut(out, sim::Render(sim::LayoutScene(i)->GetGame()), geo::kLayoutCuts[i], "layout-" + std::to_string(i));
    }
}

// Cuts the pieces from two kinds of scene: a specimen board rendered once for each phase, and a
// loose scene that supplies one key picture for each plain kind.
void AddPieceTemplates(std::vector<ArtPiece>& out) {
    namespace geo = sim::geo;
    const sim::SpecimenBoard board = sim::PieceSpecimenBoard();
    for (int phase = 0; phase < 2; ++phase) {
        auto scene = sim::SpecimenScene(board.layoutIndex, board.pieces, phase);
        const Image img = sim::Render(scene->GetGame());
        const int left = scene->GetGame().Layout().boardLeft;
        for (const sim::SpecimenCut& c : board.cuts) {
            // Each cut belongs to one phase and is taken only from that render, so a cut with a
            // phase other than 0 or 1 would be left out.
            if (c.phase != phase) {
                continue;
            }
            // Turns a cell into the pixel of its top-left corner: column 0 starts at the layout's
            // own left edge and each further column lies one pitch to the right. Rows work the
            // same way from a top shared by all layouts.
            const int x = left + geo::kCellPitch * c.cell.column;
            const int y = geo::kBoardTop + geo::kCellPitch * c.cell.row;
            out.push_back({ArtFolder::Bitmaps, c.id, c.name, img.Crop({x, y, c.w, c.h})});
        }
    }
    // Filled by the call below and read by index, so keys[i] must belong to the kind at
    // PlainPalettes()[i].
    std::vector<sim::Pt> keys;
    auto loose = sim::LooseSpecimenScene(2, keys);
    const Image img = sim::Render(loose->GetGame());
    for (int i = 0; i < sim::kPlainCount; ++i) {
        const sim::PlainPalette& p = sim::PlainPalettes()[i];
        // The key's x is the rightmost column of the picture, hence the + 1: with x = 50 and a
        // width of 10 the crop starts at 41 and covers columns 41 to 50.
        out.push_back({ArtFolder::Bitmaps, p.kindId, std::string("kind-") + sim::KindName(p.kind),
                       img.Crop({keys[i].x - p.kindW + 1, keys[i].y, p.kindW, p.kindH})});
    }
}

void AddViewPictures(std::vector<ArtPiece>& out) {
    using sim::Kind;
    // The ids follow no order and become part of the file name, here "131-arrow-source.png", so
    // changing an id or a name renames the file.
    out.push_back({ArtFolder::Icons, 131, "arrow-source", Arrow(16, MakeRgb(40, 110, 220), true)});
    out.push_back({ArtFolder::Icons, 132, "arrow-target", Arrow(16, MakeRgb(210, 40, 40), false)});
    out.push_back({ArtFolder::Icons, 178, "star-outline", Icon(15, 13, Kind::StarOutline)});
    out.push_back({ArtFolder::Icons, 166, "star", Icon(15, 13, Kind::Star)});
    out.push_back({ArtFolder::Icons, 167, "heart-outline", Icon(13, 13, Kind::HeartOutline)});
    out.push_back({ArtFolder::Icons, 179, "heart", Icon(11, 11, Kind::Heart)});
    out.push_back({ArtFolder::Icons, 171, "fish-outline", Icon(16, 12, Kind::FishOutline)});
    out.push_back({ArtFolder::Icons, 170, "fish", Icon(16, 12, Kind::Fish)});
    out.push_back({ArtFolder::Bitmaps, 578, "button-play", ButtonPicture(46, 19, "PLAY", MakeRgb(52, 168, 76))});
    out.push_back({ArtFolder::Bitmaps, 579, "button-ok", ButtonPicture(33, 25, "OK", MakeRgb(40, 110, 200))});
    out.push_back({ArtFolder::Bitmaps, 580, "button-yes", ButtonPicture(31, 18, "YES", MakeRgb(52, 168, 76))});
    out.push_back({ArtFolder::Bitmaps, 581, "button-resume", ButtonPicture(63, 18, "RESUME", MakeRgb(52, 168, 76))});
}

// The main window's skin, the faces of its four buttons, its icon and the
// options dialog's icons.
void AddWindowPictures(std::vector<ArtPiece>& out) {
    out.push_back({ArtFolder::Bitmaps, 577, "window-skin", WindowSkin()});
    struct Faces {
        const char* word;
        const char* name;
        int normal, pressed, disabled;
    };
    // The three ids are normal, pressed and disabled, in that order. They cannot be worked out
    // from one another: most rows count down, but PLAY HINT has 222 for its disabled face.
    constexpr Faces kFaces[] = {
        {"START", "start", 207, 206, 205},         {"STOP", "stop", 221, 220, 219},
        {"PLAY HINT", "play-hint", 215, 214, 222}, {"SHOW HINT", "show-hint", 218, 217, 216},
        {"COLLAPSE", "collapse", 210, 209, 208},   {"EXPAND", "expand", 213, 212, 211},
    };
    for (const Faces& f : kFaces) {
        // START gives "207-face-start.png", "206-face-start-pressed.png" and
        // "205-face-start-disabled.png".
        const std::string name = std::string("face-") + f.name;
        out.push_back({ArtFolder::Bitmaps, f.normal, name, ButtonFace(f.word, FaceState::Normal)});
        out.push_back({ArtFolder::Bitmaps, f.pressed, name + "-pressed", ButtonFace(f.word, FaceState::Pressed)});
        out.push_back({ArtFolder::Bitmaps, f.disabled, name + "-disabled", ButtonFace(f.word, FaceState::Disabled)});
    }
    out.push_back({ArtFolder::Icons, 128, "main", MainIcon(256)});
    // These two icons are given the same background as the view's pictures; the main icon takes
    // only a size.
    out.push_back({ArtFolder::Icons, 137, "browse", FolderIcon(kIconBackground)});
    out.push_back({ArtFolder::Icons, 138, "play", PlayIcon(kIconBackground)});
}

}  // namespace

std::vector<ArtPiece> BuildCatalogue() {
    std::vector<ArtPiece> out;
    AddScreenTemplates(out);
    AddPieceTemplates(out);
    AddViewPictures(out);
    AddWindowPictures(out);
    return out;
}

}  // namespace quibblo::art
