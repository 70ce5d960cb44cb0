/*
 * Builds games set to fixed moments, with a constant seed and a clock that moves only when told
 * to. The builders make a Scene, start a level, then lay a screen, a well, loose pieces or a
 * pointer gesture over it. The level comes first because later steps read the column count and
 * left edge from the game's layout. PieceSpecimenBoard only describes a board; SpecimenScene turns
 * its pieces into a scene.
 */
#include "sim/Scenes.h"

#include "sim/PieceArt.h"

namespace quibblo::sim {
namespace {

constexpr std::uint64_t kSceneSeed = 20241;

// A mid-game well: a few moves into level 3.
void PlayIntoLevel(Game& g, int level) {
    g.StartLevel(level);
    g.ShowScreen(Screen::Playing);
}

}  // namespace

Scene::Scene(std::string name, std::uint64_t seed) : name_(std::move(name)), now_(std::make_shared<std::uint32_t>(0)) {
    // The game's time callback holds its own share of the counter, so it reads what SetTime writes
    // without pointing back into the Scene object.
    auto clock = now_;
    game_ = std::make_unique<Game>(seed, [clock] { return *clock; });
}

void Scene::SetTime(std::uint32_t ms) {
    *now_ = ms;
    // Writing the counter alone changes only what the callback returns; Update lets the game act
    // on the new time.
    game_->Update();
}

std::unique_ptr<Scene> ScreenScene(Screen screen, bool hover) {
    auto scene = std::make_unique<Scene>(std::string(ScreenName(screen)) + (hover ? "-hover" : ""), kSceneSeed);
    Game& g = scene->GetGame();
    if (screen != Screen::Splash) {
        PlayIntoLevel(g, 3);
    }
    switch (screen) {
        case Screen::LooseRound:
            g.StartLooseRound();
            scene->SetTime(3000);
            break;
        case Screen::BonusResult:
            // This screen is not shown directly: the round is started at time 0 and the clock then
            // jumps to 60000 ms in a single update.
            g.StartLooseRound();
            scene->SetTime(60000);
            break;
        default: g.ShowScreen(screen); break;
    }
    if (hover) {
        g.PointerMove(geo::kDarkFace.CentreX(), geo::kDarkFace.CentreY());
    }
    return scene;
}

std::vector<std::unique_ptr<Scene>> ScreenScenes() {
    std::vector<std::unique_ptr<Scene>> scenes;
    // Relies on the Screen values running from 0 without gaps; a new screen is included only once
    // kScreenCount is raised.
    for (int s = 0; s < kScreenCount; ++s) {
        scenes.push_back(ScreenScene(static_cast<Screen>(s)));
    }
    scenes.push_back(ScreenScene(Screen::ScoreDark, true));
    return scenes;
}

std::unique_ptr<Scene> LayoutScene(int layoutIndex) {
    // Both level and seed follow the index: layout 0 is level 1 with seed 20241, layout 4 is level
    // 5 with seed 20245.
    auto scene = std::make_unique<Scene>("layout-" + std::to_string(layoutIndex), kSceneSeed + layoutIndex);
    PlayIntoLevel(scene->GetGame(), layoutIndex + 1);
    return scene;
}

std::unique_ptr<Scene> BusyScene() {
    auto scene = std::make_unique<Scene>("busy", kSceneSeed);
    Game& g = scene->GetGame();
    PlayIntoLevel(g, 3);
    Well w(8, 4);
    // Three blues lie in row 0, and column 3 holds a red with a blue below it. With that blue at
    // (1, 2), the blues (0, 0), (0, 1), (0, 2) and (1, 2) would make the group of four this well
    // needs.
    w.At(0, 0) = {Kind::Blue};
    w.At(0, 1) = {Kind::Blue};
    w.At(0, 2) = {Kind::Blue};
    w.At(0, 3) = {Kind::Red};
    w.At(1, 3) = {Kind::Blue};
    g.SetWell(w);
    const int y = geo::kBoardTop + geo::kCellPitch * 3;
    g.PointerDown(g.Layout().boardLeft + geo::kCellPitch * 3 + 10, y);
    g.PointerUp(g.Layout().boardLeft + geo::kCellPitch * 2 + 10, y);
    return scene;
}

std::unique_ptr<Scene> SpecimenScene(int layoutIndex, const std::vector<Specimen>& pieces, int phase) {
    auto scene = std::make_unique<Scene>("specimen", kSceneSeed);
    Game& g = scene->GetGame();
    PlayIntoLevel(g, layoutIndex + 1);
    Well w(g.Layout().columns, g.Layout().minGroup);
    for (const Specimen& s : pieces) {
        w.At(s.cell.row, s.cell.column) = s.piece;
    }
    g.SetWell(w);
    // Any phase other than 0 selects 400 ms. The well is already set, so this update sees the
    // specimens.
    scene->SetTime(phase == 0 ? 0 : 400);
    return scene;
}

std::unique_ptr<Scene> LooseSpecimenScene(int layoutIndex, std::vector<Pt>& keyPoints) {
    auto scene = std::make_unique<Scene>("loose-specimen", kSceneSeed);
    Game& g = scene->GetGame();
    PlayIntoLevel(g, layoutIndex + 1);
    g.StartLooseRound();
    keyPoints.clear();
    // Two rows of three, far enough apart that the pieces do not touch.
    for (int i = 0; i < kPlainCount; ++i) {
        // For example, i = 4 gives column 1 of row 1: 80 right of boardLeft and 36 below
        // kLooseTop.
        const Pt p{g.Layout().boardLeft + 20 + (i % 3) * 60, geo::kLooseTop + 2 + (i / 3) * 34};
        keyPoints.push_back(p);
        // The cast needs the plain kinds to be consecutive from Blue, in the order callers expect
        // of keyPoints.
        g.AddLoosePiece({static_cast<Kind>(static_cast<int>(Kind::Blue) + i), p.x, p.y, g.Now()});
    }
    return scene;
}

SpecimenBoard PieceSpecimenBoard() {
    SpecimenBoard board{2, {}, {}};
    // Column i holds colour i: plain, pinned and marked, top to bottom; the
    // last two columns hold the bubble and the pair kinds.
    for (int i = 0; i < kPlainCount; ++i) {
        const PlainPalette& p = PlainPalettes()[i];
        const std::string colour = KindName(p.kind);
        board.pieces.push_back({{p.kind, false, false}, {0, i}});
        board.pieces.push_back({{p.kind, false, true}, {1, i}});
        board.pieces.push_back({{p.kind, true, false}, {2, i}});
        board.cuts.push_back({p.pinnedId, "pinned-" + colour, {1, i}, 0, 5, 2});
        board.cuts.push_back({p.markedAId, "marked-" + colour, {2, i}, 0, p.markedAW, p.markedAH});
        // Both marked cuts share one cell but differ in phase, so the board has to be rendered
        // once per phase.
        board.cuts.push_back({p.markedBId, "marked-" + colour + "-2", {2, i}, 1, p.markedBW, p.markedBH});
        board.cuts.push_back({p.cornerId, "plain-" + colour, {0, i}, 0, p.cornerW, p.cornerH});
    }
    const auto& specials = SpecialCuts();
    for (int i = 0; i < static_cast<int>(specials.size()); ++i) {
        // Fills column 6 from the top, then column 7: i = 5 lands at row 1, column 7.
        const CellPos cell{i % 4, 6 + i / 4};
        board.pieces.push_back({{specials[i].kind, false, false}, cell});
        board.cuts.push_back({specials[i].id, KindName(specials[i].kind), cell, 0, specials[i].w, specials[i].h});
    }
    return board;
}

}  // namespace quibblo::sim
