/*
 * Drives the controller's hint commands, both directly and by handing timer events to OnTimer, and
 * checks what they leave in the Board, the engine's counters and the recorded view. Each test
 * scripts the engine's search with a lambda that returns whether a move was found and can change
 * the Board as it runs; with no script set, the search finds nothing. FakeView only records timers
 * and never fires them, so a test passes each tick itself, and a timer stays armed there until
 * EndTimer is called for it.
 */
#include <gtest/gtest.h>

#include "app_controller/ControllerFixture.h"

namespace quibblo {
namespace {

class HintCommandsTest : public testing::ControllerFixture {
protected:
    // Binding to controller here works because the fixture base, with its controller, is
    // constructed before this member.
    HintCommands& hints = controller.hints;
};

TEST_F(HintCommandsTest, ShowHintSearchesWithoutPlayingAndHidesLaterWhenNotAlwaysHint) {
    options.AlwaysHint = 0;
    // Stands for a hide timer left from an earlier hint. ShowHint has to end it once and arm a new
    // one, so 9999 must give way to 2000.
    view.armed[TimerId::TIMER_HINT_HIDE] = 9999;
    engine.search = [](Board& searched) {
        EXPECT_FALSE(searched.playFlag);
        searched.bonusPause = 500;
        return true;
    };
    hints.ShowHint();
    EXPECT_TRUE(board.showHint);
    EXPECT_EQ(view.boardRepaints, 1);
    EXPECT_EQ(view.ended[TimerId::TIMER_HINT_HIDE], 1);
    EXPECT_EQ(view.armed.at(TimerId::TIMER_HINT_HIDE), 2000u);

    controller.OnTimer(TimerId::TIMER_HINT_HIDE);
    EXPECT_FALSE(board.showHint);
    EXPECT_FALSE(view.IsArmed(TimerId::TIMER_HINT_HIDE));
    EXPECT_EQ(view.boardRepaints, 2);
}

// AlwaysHint keeps its default here, which has to be on for the hint to stay without a hide timer.
TEST_F(HintCommandsTest, ShowHintStaysWithAlwaysHint) {
    engine.search = [](Board&) { return true; };
    hints.ShowHint();
    EXPECT_TRUE(board.showHint);
    EXPECT_FALSE(view.IsArmed(TimerId::TIMER_HINT_HIDE));
}

TEST_F(HintCommandsTest, ShowHintWithoutAMoveOnlyShowsTheStatus) {
    board.statusText.Set("Waiting");
    hints.ShowHint();
    EXPECT_EQ(view.boardRepaints, 0);
    EXPECT_EQ(view.status.at(StatusSlot::StatusLine), "Waiting");
}

// Three searches at 200 ms each make the 600 ms, so three waits are expected and not just the two
// between the tries. The difference is taken because the clock does not start at zero.
TEST_F(HintCommandsTest, PlayHintWithoutAMoveTriesThreeTimes200MsApart) {
    board.boardValid = true;
    board.statusText.Set("Showing Splash");
    const auto start = clock.TickCount();
    engine.search = [](Board& searched) {
        EXPECT_TRUE(searched.playFlag);
        return false;
    };
    hints.PlayHint();
    EXPECT_EQ(engine.searches, 3);
    EXPECT_EQ(clock.TickCount() - start, 600u);
    EXPECT_TRUE(view.armed.empty());
    EXPECT_EQ(view.status.at(StatusSlot::StatusLine), "Showing Splash");
}

TEST_F(HintCommandsTest, PlayHintAfterAFailedReadLooksForTheWindowAnew) {
    board.boardValid = false;
    executor.placement.gameWindow = 42;
    // The check sits inside the search because the handle must already be forgotten when the
    // search begins; looking after PlayHint would not prove that order.
    engine.search = [this](Board&) {
        EXPECT_EQ(executor.placement.gameWindow, platform::kNoWindow);
        return true;
    };
    hints.PlayHint();
    EXPECT_EQ(engine.searches, 1);
}

TEST_F(HintCommandsTest, PlayedHintClearsTheHintsAndLooksForTheNextOne) {
    board.boardValid = true;
    executor.placement.gameWindow = 42;
    // With boardValid true the window handle 42 has to survive, in contrast to the failed read
    // above. The follow-up delay is the usual 300 ms plus the bonusPause the search leaves: 300 +
    // 1000 = 1300.
    engine.search = [](Board& searched) {
        searched.sourceHint = platform::Point{10, 20};
        searched.bonusPause = 1000;
        return true;
    };
    hints.PlayHint();
    EXPECT_EQ(executor.placement.gameWindow, 42u);
    EXPECT_EQ(board.sourceHint.load(), (platform::Point{-1, -1}));
    EXPECT_EQ(view.armed.at(TimerId::TIMER_HINT_RETRY), 1300u);
    EXPECT_EQ(view.boardRepaints, 1);
}

TEST_F(HintCommandsTest, FollowUpGivesUpAfterElevenSearches300MsApart) {
    // Succeeds only while playFlag is set, so PlayHint plays a move and the follow-ups, which
    // search with the flag off, find nothing until they give up.
    engine.search = [](Board& searched) { return searched.playFlag.load(); };
    hints.PlayHint();
    int followUps = 0;
    // The cap of 100 ends the loop if the timer is never ended. Counting searches rather than
    // ticks keeps a tick that searches nothing out of the total.
    while (view.IsArmed(TimerId::TIMER_HINT_RETRY) && followUps < 100) {
        const int before = engine.searches;
        controller.OnTimer(TimerId::TIMER_HINT_RETRY);
        followUps += engine.searches - before;
        EXPECT_TRUE(board.showHint);
        EXPECT_FALSE(board.playFlag);
        if (view.IsArmed(TimerId::TIMER_HINT_RETRY)) {
            EXPECT_EQ(view.armed.at(TimerId::TIMER_HINT_RETRY), 300u);
        }
    }
    EXPECT_EQ(followUps, 11);
}

TEST_F(HintCommandsTest, FollowUpStopsAtTheFirstHintFound) {
    hints.PlayHint();
    engine.search = [](Board&) { return false; };
    hints.PlayHint();
    int calls = 0;
    // Returns false on the first call and true on the second, so the second tick finds the hint
    // and must leave the timer unarmed.
    engine.search = [&calls](Board&) { return ++calls == 2; };
    controller.OnTimer(TimerId::TIMER_HINT_RETRY);
    controller.OnTimer(TimerId::TIMER_HINT_RETRY);
    EXPECT_FALSE(view.IsArmed(TimerId::TIMER_HINT_RETRY));
    EXPECT_EQ(calls, 2);
}

TEST_F(HintCommandsTest, FollowUpSkippedWithoutAlwaysHintOrAfterGameOverInAutoPlay) {
    options.AlwaysHint = 0;
    controller.OnTimer(TimerId::TIMER_HINT_RETRY);
    EXPECT_EQ(engine.searches, 0);

    options.AlwaysHint = 1;
    board.gameOverSeen = true;
    board.autoPlay = true;
    controller.OnTimer(TimerId::TIMER_HINT_RETRY);
    EXPECT_EQ(engine.searches, 0);
    EXPECT_GT(view.statusUpdates, 0);
}

TEST_F(HintCommandsTest, PollDuringAutomaticPlayOnlyRefreshes) {
    board.autoPlay = true;
    controller.OnTimer(TimerId::TIMER_HINT_POLL);
    EXPECT_EQ(engine.searches, 0);
    EXPECT_EQ(engine.windowChecks, 0);
    EXPECT_EQ(view.boardRepaints, 1);
}

// The window check comes before the search, so a failed check must leave the search count at 0 and
// the board view unpainted.
TEST_F(HintCommandsTest, PollWithoutAGameWindowOnlyShowsTheStatus) {
    engine.gameWindowFound = false;
    board.statusText.Set("Game not found");
    controller.OnTimer(TimerId::TIMER_HINT_POLL);
    EXPECT_EQ(engine.searches, 0);
    EXPECT_EQ(view.boardRepaints, 0);
    EXPECT_EQ(view.status.at(StatusSlot::StatusLine), "Game not found");
}

// One poll: found is what the search returns, hintMoves tells whether it changes targetHint, and
// showsHint is the expected outcome. The name becomes part of the test's name, so it must be
// unique and alphanumeric.
struct PollCase {
    const char* name;
    int alwaysHint;
    bool found;
    bool hintMoves;
    bool showsHint;
};

class HintPoll : public HintCommandsTest, public ::testing::WithParamInterface<PollCase> {};

// Only targetHint moves, from 2,2 to 3,3, while sourceHint stays at 1,1, so a change of one end is
// enough to count as a new move. The board is repainted once whether or not the hint is shown.
TEST_P(HintPoll, ShowsTheHintWhenTheBestMoveChanged) {
    const auto& c = GetParam();
    options.AlwaysHint = c.alwaysHint;
    board.sourceHint = platform::Point{1, 1};
    board.targetHint = platform::Point{2, 2};
    engine.search = [&c](Board& searched) {
        EXPECT_FALSE(searched.playFlag);
        if (c.hintMoves) {
            searched.targetHint = platform::Point{3, 3};
        }
        return c.found;
    };
    controller.OnTimer(TimerId::TIMER_HINT_POLL);
    EXPECT_EQ(board.showHint, c.showsHint);
    EXPECT_EQ(view.boardRepaints, 1);
}

// The first case meets all three conditions; each later one breaks exactly one of them, and the
// hint must then not be shown.
INSTANTIATE_TEST_SUITE_P(Cases, HintPoll,
                         ::testing::Values(PollCase{"Changed", 1, true, true, true},
                                           PollCase{"Unchanged", 1, true, false, false},
                                           PollCase{"NotAlwaysHint", 0, true, true, false},
                                           PollCase{"NothingFound", 1, false, true, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(HintCommandsTest, StartPollingArmsTheTwoSecondPoll) {
    hints.StartPolling();
    EXPECT_EQ(view.armed.at(TimerId::TIMER_HINT_POLL), 2000u);
}

}  // namespace
}  // namespace quibblo
