#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sim/Geometry.h"
#include "sim/Random.h"
#include "sim/Screen.h"
#include "sim/Well.h"

namespace quibblo::sim {

// Milliseconds from any fixed start; the game only looks at differences.
using TickSource = std::function<std::uint32_t()>;

// A piece of the loose-piece round. Its key point (x, y) is where its light
// half meets its dark half at the top; the piece spans x - 13 to x + 12.
struct LoosePiece {
    Kind kind = Kind::Empty;
    int x = 0;
    int y = 0;
    std::uint32_t born = 0;
};

// The demo game: screens, rules, timing and input. Input and time arrive in
// game-area coordinates and ticks; nothing here draws (see Renderer).
class Game {
public:
    // Durations of the animation steps after a move, in milliseconds.
    static constexpr std::uint32_t kDropMs = 180;
    static constexpr std::uint32_t kFlashMs = 240;
    static constexpr std::uint32_t kSettleMs = 150;
    static constexpr std::uint32_t kArrivalMs = 200;
    // The loose-piece round.
    static constexpr int kLoosePieces = 10;
    static constexpr std::uint32_t kLooseSpawnMs = 900;
    static constexpr int kLooseSpeed = 25;  // pixels per second
    // Scores.
    static constexpr int kPiecePoints = 10;
    static constexpr int kBubblePoints = 20;
    static constexpr int kMarkedBonus = 100;
    static constexpr int kCatchPoints = 50;

    Game(std::uint64_t seed, TickSource ticks);

    // Brings animations and the loose-piece round up to the current tick.
    void Update();

    // Primary-button input at game-area points.
    void PointerDown(int x, int y);
    void PointerUp(int x, int y);
    void PointerMove(int x, int y);

    Screen CurrentScreen() const { return screen_; }
    // The well as it is shown now: during an animation, its current step.
    const Well& ShownWell() const;
    // The well after every pending animation step.
    const Well& FinalWell() const { return well_; }
    // Cells drawn flashing (about to clear) in the current animation step.
    const std::vector<CellPos>& Flashing() const;
    const geo::Layout& Layout() const { return geo::kLayouts[layoutIndex_]; }
    bool Busy() const { return !frames_.empty(); }
    // The row an edge marker points at, or -1; the left marker only shows when
    // that row is completely full.
    int MarkerRow() const;
    bool LeftMarkerShown() const;
    bool MarkersShown() const { return MarkerRow() >= 0; }

    int Score() const { return score_; }
    int Level() const { return level_; }
    int ClearedThisLevel() const { return clearedThisLevel_; }
    int LevelGoal() const;
    int MovesUntilNewRow() const { return rowEvery_ - movesSinceRow_; }
    int GamesPlayed() const { return gamesPlayed_; }
    const std::vector<LoosePiece>& LoosePieces() const { return loose_; }
    int Caught() const { return caught_; }
    int LooseSpawned() const { return looseSpawned_; }
    bool PointerOverDarkButton() const;
    std::uint32_t Now() const { return now_; }

    // Lines describing what happened since the last call: "screen playing",
    // "move 2-5", "cleared 6", "score 120", "gameover 4410", ...
    std::vector<std::string> TakeEvents();

    // For tests and the art tool: start a level, replace the well, or show a
    // screen directly.
    void StartLevel(int level);
    void SetWell(const Well& well);
    void ShowScreen(Screen s);
    void StartLooseRound();
    // A new row arrives after every `moves` moves from the next level on,
    // whatever the level; 0 keeps the level's own pace. Makes short games.
    void SetNewRowEvery(int moves) { newRowEvery_ = moves; }
    void AddLoosePiece(const LoosePiece& piece);
    // Starts a new game and goes straight to its board, past the splash and
    // the first level's message, as if both had been clicked through.
    void StartPlaying();
    // Forgets a press whose release will never arrive (the window lost the
    // pointer): no move and no button follow from it.
    void CancelPress();

private:
    struct Frame {
        Well well;
        std::vector<CellPos> flashing;
        std::uint32_t duration = 0;
    };

    void NewGame();
    void FillLevelWell();
    Piece RandomPiece(bool forNewRow);
    void TryMove(int from, int to);
    void RunCascade(Well& well, int& pass);
    void AfterMoveSettled();
    void PressButton(int x, int y);
    void UpdateLooseRound();
    void CatchAt(int x, int y);
    void GameOver();
    int ColumnAt(int x, int y) const;
    void Emit(std::string line);
    void SetScreen(Screen s);
    void AddScore(int points);

    TickSource ticks_;
    Random random_;
    std::uint32_t now_ = 0;
    Screen screen_ = Screen::Splash;
    Well well_;
    std::deque<Frame> frames_;
    std::uint32_t frameStart_ = 0;
    int layoutIndex_ = 0;
    int level_ = 1;
    int score_ = 0;
    int clearedThisLevel_ = 0;
    int movesSinceRow_ = 0;
    int rowEvery_ = 6;
    int newRowEvery_ = 0;
    int gamesPlayed_ = 0;
    bool gameLost_ = false;
    bool pairNoticeDue_ = false;
    bool pairNoticeShown_ = false;
    // Press state: a drag from a column, or a press on a screen button.
    int pressColumn_ = -1;
    bool pressed_ = false;
    Pt pressPoint_{};
    Pt pointer_{-1, -1};
    std::vector<LoosePiece> loose_;
    std::uint32_t looseStart_ = 0;
    int looseSpawned_ = 0;
    int caught_ = 0;
    std::vector<std::string> events_;
};

}  // namespace quibblo::sim
