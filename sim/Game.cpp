/*
 * Runs the game as a set of screens driven by pointer events and a clock. TryMove works out a
 * whole move at once, with its score and event lines, and stores the final well in well_; the
 * stages on the way go into frames_, which Update plays off by time and ShownWell shows. When the
 * last frame has run out, AfterMoveSettled chooses whether another screen follows. The pointer
 * calls run Update first, so that they act on the state of the moment.
 */
#include "sim/Game.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quibblo::sim {
namespace {

// RandomPiece draws from the first colourCount entries, so the order decides which colours a
// layout has: a count of 4 gives blue, green, orange and purple. The count must not exceed
// kPlainCount.
constexpr Kind kPlainKinds[kPlainCount] = {Kind::Blue,   Kind::Green, Kind::Orange,
                                           Kind::Purple, Kind::Red,   Kind::Yellow};
constexpr Kind kPairKinds[6] = {Kind::StarOutline, Kind::Star,        Kind::HeartOutline,
                                Kind::Heart,       Kind::FishOutline, Kind::Fish};

// Paid once for the two pieces together; an outline and its filled form give the same, so it does
// not matter which of them is moved.
int PairBonus(Kind k) { return (k == Kind::Heart || k == Kind::HeartOutline) ? 1000 : 500; }

bool Hit(const Box& b, int x, int y) { return b.Contains(x, y); }

}  // namespace

// These names go into the event lines, so changing one changes what the reader of TakeEvents gets.
const char* KindName(Kind k) {
    switch (k) {
        case Kind::Empty: return "empty";
        case Kind::Blue: return "blue";
        case Kind::Green: return "green";
        case Kind::Orange: return "orange";
        case Kind::Purple: return "purple";
        case Kind::Red: return "red";
        case Kind::Yellow: return "yellow";
        case Kind::Bubble: return "bubble";
        case Kind::StarOutline: return "star-outline";
        case Kind::Star: return "star";
        case Kind::HeartOutline: return "heart-outline";
        case Kind::Heart: return "heart";
        case Kind::FishOutline: return "fish-outline";
        case Kind::Fish: return "fish";
    }
    return "?";
}

const char* ScreenName(Screen s) {
    switch (s) {
        case Screen::Splash: return "splash";
        case Screen::LevelIntro: return "level-intro";
        case Screen::Playing: return "playing";
        case Screen::LevelComplete: return "level-complete";
        case Screen::BonusIntro: return "bonus-intro";
        case Screen::LooseRound: return "loose-round";
        case Screen::BonusResult: return "bonus-result";
        case Screen::PairNotice: return "pair-notice";
        case Screen::Paused: return "paused";
        case Screen::ScoreUpper: return "score-upper";
        case Screen::ScoreLower: return "score-lower";
        case Screen::ScoreDark: return "score-dark";
        case Screen::NewGamePrompt: return "new-game-prompt";
        case Screen::PlayAgainPrompt: return "play-again-prompt";
    }
    return "?";
}

Game::Game(std::uint64_t seed, TickSource ticks) : ticks_(std::move(ticks)), random_(seed) {
    now_ = ticks_ ? ticks_() : 0;
    // The well must have its shape before it is filled. This one lasts until StartLevel or SetWell
    // replaces it.
    well_ = Well(Layout().columns, Layout().minGroup);
    FillLevelWell();
    Emit("screen splash");
}

void Game::Emit(std::string line) { events_.push_back(std::move(line)); }

// Leaves the list empty, so each line is handed over once.
std::vector<std::string> Game::TakeEvents() { return std::exchange(events_, {}); }

// Drops a press begun on the old screen: if Update changes the screen between press and release,
// PointerUp finds pressed_ cleared and no button of the new screen acts.
void Game::SetScreen(Screen s) {
    screen_ = s;
    pressed_ = false;
    pressColumn_ = -1;
    Emit(std::string("screen ") + ScreenName(s));
}

// With the frames gone, ShownWell gives the settled well at once, and Update does not call
// AfterMoveSettled for the move that was being shown.
void Game::ShowScreen(Screen s) {
    frames_.clear();
    SetScreen(s);
}

void Game::AddScore(int points) {
    score_ += points;
    Emit("score " + std::to_string(score_));
}

// Pieces to clear for the level: 30 at level 1, 35 at level 2, 75 at level 10.
int Game::LevelGoal() const { return 25 + 5 * level_; }

const Well& Game::ShownWell() const { return frames_.empty() ? well_ : frames_.front().well; }

// Returns a reference, so the empty case needs a vector that outlives the call. A frame's list
// lasts only until Update drops that frame.
const std::vector<CellPos>& Game::Flashing() const {
    static const std::vector<CellPos> kNone;
    return frames_.empty() ? kNone : frames_.front().flashing;
}

// Looks for a row with at most kNearlyFullGap empty cells. The scan starts at the highest row
// number, so that row wins when several qualify; -1 means there is none.
int Game::MarkerRow() const {
    const Well& w = ShownWell();
    for (int r = geo::kLowestMarkedRow; r >= geo::kFirstMarkedRow; --r) {
        if (w.RowCount(r) >= w.Columns() - geo::kNearlyFullGap) {
            return r;
        }
    }
    return -1;
}

// Stricter than MarkerRow: the row found there must have a piece in each column.
bool Game::LeftMarkerShown() const {
    const int r = MarkerRow();
    return r >= 0 && ShownWell().RowCount(r) == ShownWell().Columns();
}

bool Game::PointerOverDarkButton() const {
    return screen_ == Screen::ScoreDark && Hit(geo::kDarkButton, pointer_.x, pointer_.y);
}

void Game::NewGame() {
    // Counted at the start, so GameOver already sees 1 at the end of the first game.
    ++gamesPlayed_;
    score_ = 0;
    pairNoticeShown_ = false;
    gameLost_ = false;
    StartLevel(1);
}

void Game::StartPlaying() {
    NewGame();
    // The skipped screens were never shown, so they are not reported.
    events_.clear();
    // The clearing also took the level line sent by StartLevel, so it is sent again.
    Emit("level " + std::to_string(level_));
    SetScreen(Screen::Playing);
}

// After this the coming PointerUp does nothing, because it acts only on a press in progress.
void Game::CancelPress() {
    pressed_ = false;
    pressColumn_ = -1;
}

void Game::StartLevel(int level) {
    level_ = std::max(1, level);
    // Levels go round the layouts: the level after the last layout takes the first one again.
    layoutIndex_ = (level_ - 1) % static_cast<int>(geo::kLayouts.size());
    // A positive newRowEvery_ overrides the rule. Otherwise a new row comes after 7 moves in
    // levels 1 to 5, after 6 in levels 6 to 10, and after 3 from level 21 on.
    rowEvery_ = newRowEvery_ > 0 ? newRowEvery_ : std::max(3, 7 - (level_ - 1) / 5);
    movesSinceRow_ = 0;
    clearedThisLevel_ = 0;
    frames_.clear();
    // Layout() follows layoutIndex_, so the index has to be set before the well is made.
    well_ = Well(Layout().columns, Layout().minGroup);
    FillLevelWell();
    Emit("level " + std::to_string(level_));
    SetScreen(Screen::LevelIntro);
}

void Game::SetWell(const Well& well) {
    frames_.clear();
    well_ = well;
    // Layouts 2 and 3 share their shape; keep the current one when it fits.
    if (Layout().columns == well.Columns() && Layout().minGroup == well.MinGroup()) {
        return;
    }
    for (int i = 0; i < static_cast<int>(geo::kLayouts.size()); ++i) {
        const auto& l = geo::kLayouts[i];
        if (l.columns == well.Columns() && l.minGroup == well.MinGroup()) {
            layoutIndex_ = i;
            return;
        }
    }
}

// Of 100 rolls, 0 to 4 give a bubble, 5 and 6 a pair piece (5 to 7 in a new row), and the rest a
// plain piece. The draws come from one seeded sequence, so adding or reordering one changes what a
// given seed deals from then on.
Piece Game::RandomPiece(bool forNewRow) {
    Piece p;
    const int roll = random_.Below(100);
    if (roll < 5) {
        p.kind = Kind::Bubble;
    } else if (roll < (forNewRow ? 8 : 7)) {
        p.kind = kPairKinds[random_.Below(6)];
    } else {
        p.kind = kPlainKinds[random_.Below(Layout().colourCount)];
        // Of the plain pieces 6 in 100 are marked and, from layout index 2 on, 4 in 100 are
        // pinned; a piece is not both.
        const int mark = random_.Below(100);
        if (mark < 6) {
            p.marked = true;
        } else if (mark < 10 && Layout().index >= 2) {
            p.pinned = true;
        }
    }
    return p;
}

void Game::FillLevelWell() {
    for (int k = 0; k < well_.Columns(); ++k) {
        // Each column is dealt 5 to 8 pieces.
        const int h = 5 + random_.Below(4);
        for (int r = 0; r < h; ++r) {
            // Deal pieces that do not complete a group, so the level starts full.
            for (int tries = 0; tries < 12; ++tries) {
                well_.At(r, k) = RandomPiece(false);
                // The piece is put in place before its group is measured. If all 12 tries complete
                // a group, the last piece stays, and the loop at the end removes the group.
                if (!IsPlain(well_.At(r, k).kind) || static_cast<int>(well_.Group({r, k}).size()) < well_.MinGroup()) {
                    break;
                }
            }
        }
    }
    // A new level starts without groups that would clear by themselves.
    while (well_.RemoveClearingGroups().groupPieces > 0) {
        // Closing up can bring equal pieces together, so this goes on until a pass finds no group.
        // Nothing is scored or reported, and a column can end up shorter than it was dealt.
        well_.CloseUp();
    }
}

void Game::Update() {
    if (ticks_) {
        now_ = ticks_();
    }
    while (!frames_.empty() && now_ - frameStart_ >= frames_.front().duration) {
        // Moves on by the frame's own duration, not to now_, so no time is lost: with two frames
        // of 100 ms and a call after 150 ms, the first is dropped and the second is already 50 ms
        // old. A late call can drop several.
        frameStart_ += frames_.front().duration;
        frames_.pop_front();
        if (frames_.empty()) {
            AfterMoveSettled();
        }
    }
    if (screen_ == Screen::LooseRound) {
        UpdateLooseRound();
    }
}

// Gives -1 for a point outside the columns. Points left of the board are refused before the
// division, which rounds towards zero and would count one pixel to the left as column 0.
int Game::ColumnAt(int x, int y) const {
    const auto& l = Layout();
    if (y < 0 || y >= geo::kWell.y + geo::kWell.h || x < l.boardLeft) {
        return -1;
    }
    const int k = (x - l.boardLeft) / geo::kCellPitch;
    return k < l.columns ? k : -1;
}

void Game::PointerMove(int x, int y) {
    Update();
    pointer_ = {x, y};
}

void Game::PointerDown(int x, int y) {
    Update();
    pointer_ = {x, y};
    pressed_ = true;
    pressPoint_ = {x, y};
    // Stays -1 for a press made while a move is still being shown, so its release cannot start
    // another move.
    pressColumn_ = -1;
    if (screen_ == Screen::Playing && !Busy()) {
        pressColumn_ = ColumnAt(x, y);
    } else if (screen_ == Screen::LooseRound) {
        CatchAt(x, y);
    }
}

void Game::PointerUp(int x, int y) {
    Update();
    pointer_ = {x, y};
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    // A press that began in a column is used up here, whether or not it makes a move; its release
    // does not reach the buttons.
    if (screen_ == Screen::Playing && pressColumn_ >= 0) {
        const int to = ColumnAt(x, y);
        const int from = std::exchange(pressColumn_, -1);
        if (to >= 0 && to != from && !Busy()) {
            TryMove(from, to);
        }
        return;
    }
    PressButton(x, y);
}

void Game::PressButton(int x, int y) {
    // A button acts when both the press and the release fall on it.
    auto on = [&](const Box& b) { return Hit(b, pressPoint_.x, pressPoint_.y) && Hit(b, x, y); };
    switch (screen_) {
        case Screen::Splash:
            if (on(geo::kSplashPlay)) NewGame();
            break;
        case Screen::LevelIntro:
            if (on(geo::kLevelIntroOk)) SetScreen(Screen::Playing);
            break;
        case Screen::LevelComplete:
            if (on(geo::kLevelCompleteOk)) {
                // A bonus round follows each even level; an odd one leads straight to the next
                // level.
                if (level_ % 2 == 0) {
                    SetScreen(Screen::BonusIntro);
                } else {
                    StartLevel(level_ + 1);
                }
            }
            break;
        case Screen::BonusIntro:
            if (on(geo::kBonusIntroOk)) StartLooseRound();
            break;
        case Screen::BonusResult:
            if (on(geo::kBonusResultOk)) StartLevel(level_ + 1);
            break;
        case Screen::PairNotice:
            if (on(geo::kPairNoticeOk)) SetScreen(Screen::Playing);
            break;
        case Screen::Paused:
            // Both tests run, here and in the prompts below, so the two boxes must not overlap, or
            // one click would act twice.
            if (on(geo::kResume)) SetScreen(Screen::Playing);
            if (on(geo::kPausedNewGame)) SetScreen(Screen::NewGamePrompt);
            break;
        case Screen::Playing:
            if (on(geo::kPauseButton) && !Busy()) SetScreen(Screen::Paused);
            break;
        case Screen::ScoreUpper:
            if (on(geo::kScorePlayAgain)) SetScreen(Screen::NewGamePrompt);
            break;
        case Screen::ScoreLower:
            if (on(geo::kScoreLowerButton)) SetScreen(Screen::PlayAgainPrompt);
            break;
        case Screen::ScoreDark:
            if (on(geo::kDarkFace)) SetScreen(Screen::NewGamePrompt);
            break;
        case Screen::NewGamePrompt:
            if (on(geo::kNewGameYes)) NewGame();
            if (on(geo::kNewGameNo)) SetScreen(Screen::Splash);
            break;
        case Screen::PlayAgainPrompt:
            if (on(geo::kPlayAgainYes)) NewGame();
            if (on(geo::kPlayAgainNo)) SetScreen(Screen::Splash);
            break;
        // Pieces are caught on the press, in PointerDown, so the release has nothing to do.
        case Screen::LooseRound: break;
    }
}

// Moves the end piece of one column, with its group, to another. A move that is refused returns
// before any frame, event or score is made, and well_ stays as it was. PointerUp calls this only
// while no move is being shown.
void Game::TryMove(int from, int to) {
    const int hFrom = well_.Height(from);
    const int hTo = well_.Height(to);
    if (hFrom == 0) {
        return;
    }
    const CellPos source{hFrom - 1, from};
    const Piece piece = well_.At(source.row, source.column);
    if (piece.pinned) {
        return;
    }
    Well after = well_;
    int pass = 0;
    const Kind onTop = hTo > 0 ? well_.At(hTo - 1, to).kind : Kind::Empty;
    // The moved piece must meet its partner at the end of the target column. Fish also need
    // MarkersShown; without it they go on as an ordinary move.
    const bool pairMove =
        IsPairKind(piece.kind) && onTop == PartnerOf(piece.kind) && (!IsFishKind(piece.kind) || MarkersShown());
    if (pairMove) {
        const std::vector<CellPos> both{source, {hTo - 1, to}};
        // The frame takes its copy before the two pieces are removed, so that they can still be
        // seen flashing.
        frames_.push_back({after, both, kFlashMs});
        after.At(source.row, source.column) = Piece{};
        after.At(hTo - 1, to) = Piece{};
        after.CloseUp();
        Emit("move " + std::to_string(from) + "-" + std::to_string(to));
        Emit(std::string("pair ") + KindName(piece.kind));
        AddScore(PairBonus(piece.kind));
        if (!pairNoticeShown_) {
            // Only noted here; AfterMoveSettled shows the notice once the frames have run out.
            pairNoticeDue_ = true;
        }
    } else {
        const std::vector<CellPos> group =
            piece.kind == Kind::Bubble ? std::vector<CellPos>{source} : well_.Group(source);
        const int n = static_cast<int>(group.size());
        // The whole group must fit: three pieces are refused by a column with room for two.
        if (hTo + n > geo::kRows) {
            return;
        }
        // The target's end piece is already part of this group, so there is nothing to bring
        // together.
        if (hTo > 0 && std::find(group.begin(), group.end(), CellPos{hTo - 1, to}) != group.end()) {
            return;
        }
        // Stacks the group from row hTo on. The cells it leaves are gaps until CloseUp.
        for (int i = 0; i < n; ++i) {
            after.At(hTo + i, to) = after.At(group[i].row, group[i].column);
            after.At(group[i].row, group[i].column) = Piece{};
        }
        after.CloseUp();
        Emit("move " + std::to_string(from) + "-" + std::to_string(to));
    }
    frames_.push_back({after, {}, kDropMs});
    RunCascade(after, pass);
    // Counted after the refusals above, so a refused move does not bring the next row nearer.
    if (++movesSinceRow_ >= rowEvery_) {
        movesSinceRow_ = 0;
        std::vector<Piece> row;
        for (int k = 0; k < after.Columns(); ++k) {
            row.push_back(RandomPiece(true));
        }
        if (after.PushRowFromTop(row)) {
            frames_.push_back({after, {}, kArrivalMs});
            // The same pass count goes on, so groups cleared by the new row are paid at the
            // multiplier the move has reached.
            RunCascade(after, pass);
        } else {
            // The row did not fit. The loss waits for the frames, so that the player first sees
            // the move play out.
            gameLost_ = true;
        }
    }
    // Set last, when each stage is already in frames_; the first frame's time starts now.
    well_ = after;
    frameStart_ = now_;
}

// Clears and closes up until no group is left, adding a flash and a settle frame for each pass.
// pass is carried by the caller across both cascades of a move.
void Game::RunCascade(Well& well, int& pass) {
    for (;;) {
        // The flash frame shows the pieces about to go, so the well is copied before they are
        // removed.
        Well before = well;
        const ClearPass cleared = well.RemoveClearingGroups();
        if (cleared.cleared.empty()) {
            return;
        }
        ++pass;
        frames_.push_back({before, cleared.cleared, kFlashMs});
        well.CloseUp();
        frames_.push_back({well, {}, kSettleMs});
        clearedThisLevel_ += cleared.groupPieces + cleared.bubbles;
        Emit("cleared " + std::to_string(cleared.groupPieces + cleared.bubbles));
        // Only group pieces grow with the pass: 4 of them in pass 2 pay 8 times kPiecePoints,
        // while bubbles and marked pieces pay the same in each pass.
        AddScore(cleared.groupPieces * kPiecePoints * pass + cleared.bubbles * kBubblePoints +
                 cleared.marked * kMarkedBonus);
    }
}

void Game::AfterMoveSettled() {
    if (screen_ != Screen::Playing) {
        return;
    }
    // A loss goes before a reached goal, and the goal before the pair notice, which then stays due
    // until a later move settles.
    if (gameLost_) {
        GameOver();
    } else if (clearedThisLevel_ >= LevelGoal()) {
        SetScreen(Screen::LevelComplete);
    } else if (pairNoticeDue_) {
        pairNoticeDue_ = false;
        pairNoticeShown_ = true;
        SetScreen(Screen::PairNotice);
    }
}

void Game::GameOver() {
    gameLost_ = false;
    Emit("gameover " + std::to_string(score_));
    static constexpr Screen kForms[3] = {Screen::ScoreUpper, Screen::ScoreLower, Screen::ScoreDark};
    // The three score screens take turns: game 1 ends on ScoreUpper, game 2 on ScoreLower, game 3
    // on ScoreDark, and game 4 on ScoreUpper again.
    SetScreen(kForms[(gamesPlayed_ + 2) % 3]);
}

void Game::StartLooseRound() {
    loose_.clear();
    looseSpawned_ = 0;
    caught_ = 0;
    looseStart_ = now_;
    SetScreen(Screen::LooseRound);
}

// Does not count towards looseSpawned_, so the round still drops its own kLoosePieces.
void Game::AddLoosePiece(const LoosePiece& piece) { loose_.push_back(piece); }

void Game::UpdateLooseRound() {
    const auto& l = Layout();
    // Due times run from the start of the round, so a late call adds each overdue piece with its
    // proper birth time, and it appears as far down as it should be by now.
    while (looseSpawned_ < kLoosePieces &&
           now_ - looseStart_ >= static_cast<std::uint32_t>(looseSpawned_) * kLooseSpawnMs) {
        const std::uint32_t born = looseStart_ + static_cast<std::uint32_t>(looseSpawned_) * kLooseSpawnMs;
        const int lo = l.boardLeft + geo::kLooseHalfWidth;
        const int hi = geo::kLooseRight - geo::kLooseHalfWidth;
        int x = lo + random_.Below(hi - lo);
        // Keep pieces apart so that each shows whole.
        for (int tries = 0; tries < 8; ++tries) {
            // After eight moves to another place the last x is taken as it is, so a crowded round
            // cannot hold up the loop.
            const bool clear = std::none_of(loose_.begin(), loose_.end(), [&](const LoosePiece& p) {
                return std::abs(p.x - x) < geo::kLooseSize + 4;
            });
            if (clear) break;
            x = lo + random_.Below(hi - lo);
        }
        loose_.push_back({kPlainKinds[random_.Below(Layout().colourCount)], x, geo::kLooseTop, born});
        ++looseSpawned_;
    }
    for (LoosePiece& p : loose_) {
        // Worked out from the piece's age, not added up call by call, so the fall does not depend
        // on how often Update runs: after 500 ms it is half of kLooseSpeed.
        p.y = geo::kLooseTop + static_cast<int>((now_ - p.born) * kLooseSpeed / 1000);
    }
    std::erase_if(loose_, [](const LoosePiece& p) { return p.y >= geo::kLooseBottom; });
    // An empty list alone may be just a pause between two pieces; the round ends when the last one
    // has been dropped as well.
    if (looseSpawned_ == kLoosePieces && loose_.empty()) {
        AddScore(caught_ * kCatchPoints);
        SetScreen(Screen::BonusResult);
    }
}

void Game::CatchAt(int x, int y) {
    if (y < geo::kCatchTop) {
        return;
    }
    // Only the distance across is compared, so a press below a piece catches it at whatever height
    // it is. When several are near enough, the first in the list goes.
    auto it = std::find_if(loose_.begin(), loose_.end(),
                           [&](const LoosePiece& p) { return std::abs(p.x - x) <= geo::kLooseHalfWidth; });
    if (it == loose_.end()) {
        return;
    }
    Emit(std::string("caught ") + KindName(it->kind));
    ++caught_;
    loose_.erase(it);
}

}  // namespace quibblo::sim
