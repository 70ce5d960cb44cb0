#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/Game.h"

namespace quibblo::sim {

// Fixed game states, each showing one picture of the game: every screen, the
// board in every layout, the board while pieces move, and specimen boards
// that hold every kind and variant of piece. The art tool cuts the
// recognition templates from them, and the tests check recognition on them.
class Scene {
public:
    Scene(std::string name, std::uint64_t seed);

    const std::string& Name() const { return name_; }
    Game& GetGame() { return *game_; }
    const Game& GetGame() const { return *game_; }
    // Moves the scene's clock (and with it animations and the marked look).
    void SetTime(std::uint32_t ms);

private:
    std::string name_;
    std::shared_ptr<std::uint32_t> now_;
    std::unique_ptr<Game> game_;
};

// One scene per screen, named after the screen; ScoreDark also as
// "score-dark-hover" with the pointer over the dark button.
std::vector<std::unique_ptr<Scene>> ScreenScenes();
std::unique_ptr<Scene> ScreenScene(Screen screen, bool hover = false);
// The playing board on a layout (0 to 4), with a dealt well.
std::unique_ptr<Scene> LayoutScene(int layoutIndex);
// The playing board right after a move, while pieces move.
std::unique_ptr<Scene> BusyScene();

// Where a specimen board holds a piece, and which.
struct Specimen {
    Piece piece;
    CellPos cell;
};

// A template cut from a specimen board: its id and name, the cell whose
// top-left corner it starts at, the marked look (0 or 1) of the render it is
// cut from, and its size.
struct SpecimenCut {
    int id;
    std::string name;
    CellPos cell;
    int phase;
    int w;
    int h;
};

// Every piece kind and variant on one board, with the templates cut from it.
struct SpecimenBoard {
    int layoutIndex;
    std::vector<Specimen> pieces;
    std::vector<SpecimenCut> cuts;
};
SpecimenBoard PieceSpecimenBoard();

// A playing board on the layout holding the given pieces; the scene's clock
// shows the marked look `phase`.
std::unique_ptr<Scene> SpecimenScene(int layoutIndex, const std::vector<Specimen>& pieces, int phase);
// The loose-piece round with one loose piece of each plain colour, at the
// key points returned through keyPoints (in colour order).
std::unique_ptr<Scene> LooseSpecimenScene(int layoutIndex, std::vector<Pt>& keyPoints);

}  // namespace quibblo::sim
