#include "BenchGame.h"

#include <memory>
#include <string>

#include "engine/GameGeometry.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"
#include "sim/Geometry.h"

namespace quibblo::solver_bench {

namespace {

// Where the Board believes the game to be, so that its play-mode drags have
// somewhere to go; the game itself receives the chosen moves directly.
constexpr platform::Rect kGameWindow{0, 0, 800, 600};
using game_geometry::kAnchor;
using game_geometry::kCellPitch;
// The y at which a column is pressed and released: the lowest row's centre.
constexpr int kColumnPressY = game_geometry::RowTop(13) + kCellPitch / 2;
// The y at which a loose piece is caught.
constexpr int kCatchY = 450;
constexpr std::uint32_t kStepMs = 50;

class GameRun {
public:
    GameRun(PolicyKind policy, std::uint64_t seed)
        : game_(seed, [this] { return now_; }), policy_(policy, *board_, seed ^ 0x9E3779B97F4A7C15ULL) {
        platform::FakeWindowSetup window;
        window.title = "Game";
        window.outer = kGameWindow;
        board_->gameWindow = desktop_.AddWindow(window);
        board_->gameAnchor = kAnchor;
        board_->playFlag = true;
        board_->autoPlay = true;
    }

    GameResult Play() {
        Press(sim::geo::kSplashPlay);
        int stalls = 0;
        while (!lost_ && result_.moves < kMoveLimit) {
            if (stalls >= kStallLimit) {
                result_.end = GameEnd::Stalled;
                return result_;
            }
            game_.Update();
            CollectEvents();
            if (lost_) {
                break;
            }
            if (game_.Busy()) {
                Wait(kStepMs);
                continue;
            }
            stalls = TakeTurn() ? 0 : stalls + 1;
            desktop_.ClearInputLog();
        }
        result_.end = lost_ ? GameEnd::Lost : GameEnd::MoveLimit;
        return result_;
    }

private:
    void Wait(std::uint32_t ms) { now_ += ms; }

    void Press(const sim::Box& box) { Click(box.CentreX(), box.CentreY()); }

    void Click(int x, int y) {
        game_.PointerDown(x, y);
        game_.PointerUp(x, y);
    }

    // One turn on the current screen; false when nothing could be done.
    bool TakeTurn() {
        using sim::Screen;
        namespace geo = sim::geo;
        switch (game_.CurrentScreen()) {
            case Screen::Playing: return PlayBoardMove();
            case Screen::LooseRound: CatchLowestPiece(); return true;
            case Screen::Splash: Press(geo::kSplashPlay); return true;
            case Screen::LevelIntro: Press(geo::kLevelIntroOk); return true;
            case Screen::LevelComplete: Press(geo::kLevelCompleteOk); return true;
            case Screen::BonusIntro: Press(geo::kBonusIntroOk); return true;
            case Screen::BonusResult: Press(geo::kBonusResultOk); return true;
            case Screen::PairNotice: Press(geo::kPairNoticeOk); return true;
            case Screen::Paused: Press(geo::kResume); return true;
            case Screen::ScoreUpper:
            case Screen::ScoreLower:
            case Screen::ScoreDark:
            case Screen::NewGamePrompt:
            case Screen::PlayAgainPrompt: lost_ = true; return true;
        }
        return false;
    }

    bool PlayBoardMove() {
        const std::optional<ColumnMove> move = policy_.Choose(game_);
        if (!move) {
            return false;
        }
        const int movesBefore = result_.moves;
        const int left = game_.Layout().boardLeft;
        game_.PointerDown(left + kCellPitch * move->from + kCellPitch / 2, kColumnPressY);
        game_.PointerUp(left + kCellPitch * move->to + kCellPitch / 2, kColumnPressY);
        game_.Update();
        CollectEvents();
        return result_.moves > movesBefore;
    }

    void CatchLowestPiece() {
        const sim::LoosePiece* lowest = nullptr;
        for (const sim::LoosePiece& piece : game_.LoosePieces()) {
            if (lowest == nullptr || piece.y > lowest->y) {
                lowest = &piece;
            }
        }
        if (lowest != nullptr) {
            Click(lowest->x, kCatchY);
        }
        Wait(kStepMs);
    }

    void CollectEvents() {
        for (const std::string& event : game_.TakeEvents()) {
            if (event.rfind("move ", 0) == 0) {
                ++result_.moves;
            } else if (event.rfind("cleared ", 0) == 0) {
                result_.piecesCleared += std::stoi(event.substr(8));
            } else if (event.rfind("gameover ", 0) == 0) {
                lost_ = true;
            }
        }
        result_.score = game_.Score();
        if (game_.Layout().index == static_cast<int>(sim::geo::kLayouts.size()) - 1) {
            result_.reachedLastLayout = true;
        }
    }

    std::uint32_t now_ = 0;
    platform::VirtualClock clock_;
    platform::FakeDesktop desktop_{clock_};
    std::unique_ptr<Board> board_ = std::make_unique<Board>(desktop_, clock_);
    sim::Game game_;
    Policy policy_;
    GameResult result_;
    bool lost_ = false;
};

}  // namespace

GameResult PlayGame(PolicyKind policy, std::uint64_t seed) {
    auto run = std::make_unique<GameRun>(policy, seed);
    return run->Play();
}

}  // namespace quibblo::solver_bench
