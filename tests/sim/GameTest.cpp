/*
 * Plays the game through its pointer interface and checks wells, screens and events. Time comes
 * from a function the test supplies, so pieces move only when a test advances the clock and calls
 * Update. The usual pattern is to set a well, drag, read the events, which are there at once, then
 * settle and look at the final state. TakeEvents also empties the list, so calling it marks where
 * the next check begins. The last tests build their own games to check the start and the effect of
 * the seed.
 */
#include "sim/Game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/Renderer.h"

namespace quibblo::sim {
namespace {

using ::testing::Contains;

// A game on virtual time, on level 3 (8 columns, groups of 4).
class GameFixture : public ::testing::Test {
protected:
    // The intro screen is skipped and the events of the setup are thrown away, so a test sees only
    // what it causes itself. The clock function reads `now`, which has to be declared before
    // `game` so that it already has its value while the game is being built.
    GameFixture() : game(7, [this] { return now; }) {
        game.StartLevel(3);
        game.ShowScreen(Screen::Playing);
        game.TakeEvents();
    }

    // The clock must move before Update, which works from the current time.
    void Advance(std::uint32_t ms) {
        now += ms;
        game.Update();
    }
    // Ten seconds outlast the animations these tests start, as the checks for Busy after it
    // confirm.
    void Settle() { Advance(10000); }
    // Aims 17 pixels into the column, so that small offsets stay within it.
    int ColumnX(int k) const { return game.Layout().boardLeft + geo::kCellPitch * k + 17; }
    // The drag the assistant makes: press two rows under the column's lowest
    // piece, release over the target column.
    void Drag(int from, int to) {
        game.PointerDown(ColumnX(from), 300);
        game.PointerMove(ColumnX(to), 300);
        game.PointerUp(ColumnX(to), 300);
    }
    void Click(int x, int y) {
        game.PointerDown(x, y);
        game.PointerUp(x, y);
    }
    // Row 0 is the top, so the last piece listed is the lowest one, which a drag takes. Rows that
    // are not listed keep what they held.
    void SetColumn(Well& w, int k, std::initializer_list<Piece> pieces) {
        int r = 0;
        for (const Piece& p : pieces) {
            w.At(r++, k) = p;
        }
    }

    std::uint32_t now = 1000;
    Game game;
};

// The clear is worked out when the move is made, so the score event comes at once, while the shown
// well catches up only after the animation.
TEST_F(GameFixture, ScriptedMoveClearsAGroupAndScoresAfterTheAnimation) {
    Well w(8, 4);
    SetColumn(w, 0, {{Kind::Red}, {Kind::Blue}});
    SetColumn(w, 1, {{Kind::Red}, {Kind::Blue}});
    SetColumn(w, 2, {{Kind::Green}, {Kind::Blue}});
    SetColumn(w, 3, {{Kind::Yellow}, {Kind::Orange}});
    // The second field marks a piece, which earns kMarkedBonus on top of the points for the pieces
    // cleared.
    SetColumn(w, 4, {{Kind::Purple}, {Kind::Blue, true}});
    game.SetWell(w);

    Drag(3, 5);  // the orange moves alone into the empty column
    EXPECT_TRUE(game.Busy());
    EXPECT_THAT(game.TakeEvents(), ::testing::ElementsAre("move 3-5"));
    Settle();
    EXPECT_FALSE(game.Busy());
    EXPECT_EQ(game.FinalWell().At(0, 5).kind, Kind::Orange);
    EXPECT_EQ(game.FinalWell().Height(3), 1);

    Drag(4, 2);  // the marked blue joins the three blues of columns 0-2
    const auto events = game.TakeEvents();
    EXPECT_THAT(events, Contains("move 4-2"));
    EXPECT_THAT(events, Contains("cleared 4"));
    EXPECT_THAT(events, Contains("score " + std::to_string(4 * Game::kPiecePoints + Game::kMarkedBonus)));
    // Row 2 of column 2 is where the moved blue lands, below the green and the blue already there.
    EXPECT_EQ(game.ShownWell().At(2, 2).kind, Kind::Blue);  // still shown while pieces move
    EXPECT_TRUE(game.Busy());
    Settle();
    const Well& after = game.FinalWell();
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(after.Height(k), 1) << "column " << k;
    }
    // Ten pieces less the four cleared leave six: one in each of columns 0 to 4 and the orange in
    // column 5.
    EXPECT_EQ(game.ShownWell().PieceCount(), 6);
}

TEST_F(GameFixture, MovesTheGameCannotTakeAreIgnored) {
    Well w(8, 4);
    // The third field pins a piece, so it cannot be dragged away.
    SetColumn(w, 0, {{Kind::Red}, {Kind::Blue, false, true}});
    SetColumn(w, 1, {{Kind::Green}});
    // Colours alternate from row to row, and columns 2 and 3 match only side by side, so no group
    // reaches four and nothing clears by itself.
    for (int r = 0; r < geo::kRows; ++r) {
        w.At(r, 2) = {r % 2 ? Kind::Red : Kind::Yellow};
    }
    for (int r = 0; r < 12; ++r) {
        w.At(r, 3) = {r % 2 ? Kind::Red : Kind::Yellow};
    }
    // Three equal pieces at the bottom travel together, so the target needs room for all three.
    SetColumn(w, 4, {{Kind::Purple}, {Kind::Orange}, {Kind::Orange}, {Kind::Orange}});
    game.SetWell(w);
    const struct {
        int from;
        int to;
        const char* why;
    } cases[] = {
        {0, 1, "pinned source"},
        {1, 2, "full target"},
        {4, 3, "group of three does not fit under row 11"},
        {5, 1, "empty source column"},
    };
    for (const auto& c : cases) {
        Drag(c.from, c.to);
        EXPECT_FALSE(game.Busy()) << c.why;
        EXPECT_TRUE(game.TakeEvents().empty()) << c.why;
    }
    // A release outside every column band, or over the source column.
    game.PointerDown(ColumnX(1), 300);
    game.PointerUp(600, 300);
    game.PointerDown(ColumnX(1), 300);
    game.PointerUp(ColumnX(1) + 5, 300);
    EXPECT_FALSE(game.Busy());
}

TEST_F(GameFixture, PressesWhilePiecesMoveAreIgnored) {
    Well w(8, 4);
    SetColumn(w, 0, {{Kind::Red}});
    SetColumn(w, 1, {{Kind::Green}});
    SetColumn(w, 2, {{Kind::Blue}});
    game.SetWell(w);
    Drag(0, 1);
    ASSERT_TRUE(game.Busy());
    // Discards the event of the first move, so the empty list below speaks for the second drag
    // only.
    game.TakeEvents();
    Drag(2, 3);
    EXPECT_TRUE(game.TakeEvents().empty());
    Settle();
    EXPECT_EQ(game.FinalWell().Height(2), 1);
}

// The star lands below its outline and the two clear as a pair, far short of a group of four. The
// notice appears only once the pieces have settled.
TEST_F(GameFixture, PairOnItsPartnerClearsBothWithABonus) {
    Well w(8, 4);
    SetColumn(w, 0, {{Kind::Red}, {Kind::Star}});
    SetColumn(w, 1, {{Kind::Green}, {Kind::StarOutline}});
    game.SetWell(w);
    Drag(0, 1);
    const auto events = game.TakeEvents();
    EXPECT_THAT(events, Contains("pair star"));
    EXPECT_THAT(events, Contains("score 500"));
    Settle();
    EXPECT_EQ(game.FinalWell().Height(0), 1);
    EXPECT_EQ(game.FinalWell().Height(1), 1);
    // The first pair bonus of a game is announced.
    EXPECT_EQ(game.CurrentScreen(), Screen::PairNotice);
}

TEST_F(GameFixture, FishPairNeedsAnEdgeMarker) {
    Well w(8, 4);
    SetColumn(w, 0, {{Kind::Red}, {Kind::Fish}});
    SetColumn(w, 1, {{Kind::Green}, {Kind::FishOutline}});
    game.SetWell(w);
    // In this low well no marker is up, so the same drag that clears a star pair merely stacks the
    // fish.
    ASSERT_FALSE(game.MarkersShown());
    Drag(0, 1);
    EXPECT_THAT(game.TakeEvents(), ::testing::Not(Contains("pair fish")));
    Settle();
    EXPECT_EQ(game.FinalWell().At(2, 1).kind, Kind::Fish);  // stacked, not cleared

    // Six columns reaching row 5 raise the markers beside that row.
    Well tall(8, 4);
    // Stepping one row or one column changes (r + k) % 3, so no two neighbours share a colour and
    // the filling stays in place.
    const Kind fill[] = {Kind::Red, Kind::Yellow, Kind::Purple};
    for (int k = 2; k < 8; ++k) {
        for (int r = 0; r < 6; ++r) {
            tall.At(r, k) = {fill[(r + k) % 3]};
        }
    }
    SetColumn(tall, 0, {{Kind::Red}, {Kind::Fish}});
    SetColumn(tall, 1, {{Kind::Green}, {Kind::FishOutline}});
    game.SetWell(tall);
    ASSERT_EQ(game.MarkerRow(), 5);
    // The left marker is not shown here, and the pair clears all the same.
    EXPECT_FALSE(game.LeftMarkerShown());
    Drag(0, 1);
    EXPECT_THAT(game.TakeEvents(), Contains("pair fish"));
}

TEST_F(GameFixture, NewRowsArriveFromTheTopAndAnOverflowEndsTheGame) {
    Well w(8, 4);
    // A checkerboard of thirteen rows has no equal neighbours, so nothing clears and the next row
    // has no room in the column that holds the extra piece.
    for (int k = 0; k < 8; ++k) {
        for (int r = 0; r < 13; ++r) {
            w.At(r, k) = {(r + k) % 2 ? Kind::Red : Kind::Yellow};
        }
    }
    w.At(13, 0) = {Kind::Green};
    game.SetWell(w);
    // Alternate a piece between two columns until the next row arrives.
    int moves = 0;
    // The green piece sits in whichever of columns 0 and 1 is full, and it is moved to the other.
    // The limit of 20 moves keeps the loop finite if no row ever arrives.
    while (game.CurrentScreen() == Screen::Playing && moves < 20) {
        const int from = game.FinalWell().Height(0) == geo::kRows ? 0 : 1;
        Drag(from, 1 - from);
        Settle();
        ++moves;
    }
    // Any of the three score screens will do, since the test is about the game ending and not
    // about the score reached.
    EXPECT_THAT(game.CurrentScreen(), ::testing::AnyOf(Screen::ScoreUpper, Screen::ScoreLower, Screen::ScoreDark));
    EXPECT_THAT(game.TakeEvents(), Contains(::testing::StartsWith("gameover ")));
}

TEST_F(GameFixture, EachScreenMovesOnWhenItsButtonIsPressedAtItsClickPoint) {
    const struct {
        Screen screen;
        Pt click;
        Screen next;
    } cases[] = {
        {Screen::Splash, {300, 364}, Screen::LevelIntro},
        {Screen::LevelIntro, {292, 354}, Screen::Playing},
        {Screen::LevelComplete, {290, 352}, Screen::LevelIntro},
        {Screen::NewGamePrompt, {250, 286}, Screen::LevelIntro},
        {Screen::PlayAgainPrompt, {253, 285}, Screen::LevelIntro},
        {Screen::BonusIntro, {289, 279}, Screen::LooseRound},
        {Screen::Paused, {290, 290}, Screen::Playing},
        {Screen::Paused, {290, 318}, Screen::NewGamePrompt},
        {Screen::BonusResult, {295, 210}, Screen::LevelIntro},
        {Screen::PairNotice, {290, 230}, Screen::Playing},
        {Screen::ScoreUpper, {300, 285}, Screen::NewGamePrompt},
        {Screen::ScoreLower, {295, 340}, Screen::PlayAgainPrompt},
        {Screen::ScoreDark, {567, 24}, Screen::NewGamePrompt},
        {Screen::ScoreDark, {679, 51}, Screen::NewGamePrompt},
        {Screen::Playing, {632, 458}, Screen::Paused},
    };
    // ShowScreen sets the starting screen anew for each case, so the cases do not depend on one
    // another. The click at (10, 10) first proves that a press away from the button leaves the
    // screen alone.
    for (const auto& c : cases) {
        game.ShowScreen(c.screen);
        Click(10, 10);  // nothing there
        EXPECT_EQ(game.CurrentScreen(), c.screen) << ScreenName(c.screen);
        Click(c.click.x, c.click.y);
        EXPECT_EQ(game.CurrentScreen(), c.next) << ScreenName(c.screen);
    }
}

TEST_F(GameFixture, LevelCompleteAfterTheGoalAndBonusRoundEveryOtherLevel) {
    game.StartLevel(2);  // 6 columns, groups of 3
    game.ShowScreen(Screen::Playing);
    Well w(6, 3);
    w.At(0, 0) = {Kind::Green};
    w.At(1, 0) = {Kind::Yellow};
    // Five columns of seven reds make 35 pieces, exactly the goal of level 2. SetWell does not
    // clear them; it takes a move to set that off.
    for (int k = 1; k < 6; ++k) {
        for (int r = 0; r < 7; ++r) {
            w.At(r, k) = {Kind::Red};
        }
    }
    game.SetWell(w);
    ASSERT_EQ(game.LevelGoal(), 35);
    Drag(0, 1);  // any move lets the 35 reds clear
    EXPECT_EQ(game.CurrentScreen(), Screen::Playing);
    Settle();
    ASSERT_EQ(game.CurrentScreen(), Screen::LevelComplete);
    Click(290, 352);
    // Level 2 leads to a bonus round, whereas level 3 in the table above went straight to the next
    // intro. The level number does not change before that round.
    EXPECT_EQ(game.CurrentScreen(), Screen::BonusIntro);
    EXPECT_EQ(game.Level(), 2);
}

TEST_F(GameFixture, LoosePiecesFallAndAreCaughtByAPressAtTheirX) {
    game.StartLooseRound();
    Advance(100);
    ASSERT_EQ(game.LoosePieces().size(), 1u);
    // A copy, so its coordinates can still be used after the piece has been caught.
    const LoosePiece first = game.LoosePieces()[0];
    EXPECT_EQ(first.y, geo::kLooseTop + 2);
    // Clicks do not advance the clock, so the piece is still near the top of its fall. What counts
    // is a press below the catch line and close in x: 30 pixels off misses, 5 pixels off catches.
    Click(first.x + 30, 450);  // beside it
    EXPECT_EQ(game.Caught(), 0);
    Click(first.x, 300);  // above the catch line
    EXPECT_EQ(game.Caught(), 0);
    Click(first.x + 5, 450);
    EXPECT_EQ(game.Caught(), 1);
    EXPECT_THAT(game.TakeEvents(), Contains(::testing::StartsWith("caught ")));
    // The rest fall through; the round ends with its result.
    for (int i = 0; i < 20 && game.CurrentScreen() == Screen::LooseRound; ++i) {
        Advance(1000);
        for (const LoosePiece& p : game.LoosePieces()) {
            EXPECT_GE(p.y, geo::kLooseTop);
            EXPECT_LT(p.y, geo::kLooseBottom);
        }
    }
    EXPECT_EQ(game.CurrentScreen(), Screen::BonusResult);
    // Counts every piece released in the round, the caught one included.
    EXPECT_EQ(game.LooseSpawned(), Game::kLoosePieces);
}

// Cancelling forgets the press, so the release that follows has nothing to complete, be it a drag
// between columns or a click on the pause button.
TEST_F(GameFixture, ACancelledPressNeitherMovesNorPressesAButton) {
    game.PointerDown(ColumnX(3), 300);
    game.CancelPress();
    game.PointerUp(ColumnX(5), 300);
    EXPECT_FALSE(game.Busy());
    EXPECT_THAT(game.TakeEvents(), ::testing::Not(Contains(::testing::StartsWith("move "))));

    game.PointerDown(geo::kPauseButton.x + 2, geo::kPauseButton.y + 2);
    game.CancelPress();
    game.PointerUp(geo::kPauseButton.x + 2, geo::kPauseButton.y + 2);
    EXPECT_EQ(game.CurrentScreen(), Screen::Playing);
}

// Compares the whole event list in order: the level is reported before the screen, and no splash
// or intro comes between.
TEST(GameStart, StartPlayingGoesStraightToTheFirstLevelsBoard) {
    Game game(5, [] { return 0u; });
    game.StartPlaying();
    EXPECT_EQ(game.CurrentScreen(), Screen::Playing);
    EXPECT_EQ(game.Level(), 1);
    EXPECT_EQ(game.GamesPlayed(), 1);
    EXPECT_EQ(game.TakeEvents(), (std::vector<std::string>{"level 1", "screen playing"}));
}

TEST(GameDeterminism, SameSeedSameGame) {
    std::uint32_t t = 0;
    Game a(99, [&t] { return t; });
    Game b(99, [&t] { return t; });
    Game c(100, [&t] { return t; });
    // Two clicks pass the splash and the level intro, so the pictures compared show boards. The
    // clock stays at 0 for all three games, which leaves the seed as the only difference between
    // them.
    for (Game* g : {&a, &b, &c}) {
        g->PointerDown(300, 364);
        g->PointerUp(300, 364);
        g->PointerDown(292, 354);
        g->PointerUp(292, 354);
    }
    EXPECT_EQ(Render(a).Pixels(), Render(b).Pixels());
    EXPECT_NE(Render(a).Pixels(), Render(c).Pixels());
    EXPECT_EQ(a.TakeEvents(), b.TakeEvents());
}

}  // namespace
}  // namespace quibblo::sim
