/*
 * Drives automatic play through the controller on a virtual clock and an in-memory desktop, and
 * checks when it stops and what the window then shows. Two timers matter: the cycle tick acts only
 * once a search has been counted in board.cycleCount, and looks at the game, its window and the
 * mouse button, while the clock tick updates the elapsed time and applies the play time limit. The
 * tests set the count themselves, because the worker's own search does not end before a stop.
 */
#include <gtest/gtest.h>

#include "app_controller/ControllerFixture.h"
#include "platform/Input.h"

namespace quibblo {
namespace {

using testing::SearchUntilStopped;

// Automatic play started on a visible game window, with a worker whose
// search lasts until Stop, so that the test decides when searches complete.
class AutomationCycleTest : public testing::ControllerFixture {
protected:
    // No search here looks for the game, so the window is entered as the last one found. Without
    // that, the first tick after a search would stop the play.
    void SetUp() override {
        gameWindow = desktop.AddWindow({platform::kNoWindow, true, false, "Game", "Browser", {0, 0, 800, 600}});
        executor.placement.lastGameWindow = gameWindow;
        engine.search = SearchUntilStopped;
        desktop.SetCursorPosition({400, 300});
    }

    // ToggleAutomation both starts and stops, so this may be called only while play is stopped. A
    // second call would end the run and fail the check.
    void Start() {
        controller.cycle.ToggleAutomation();
        ASSERT_TRUE(controller.cycle.Running());
    }

    // One supervision tick after a completed search.
    void TickAfterSearch() {
        // Stands for the worker's count of finished searches. The tick takes it back to 0, so it
        // has to be set again before each tick that should act.
        board.cycleCount = 1;
        controller.OnTimer(TimerId::TIMER_CYCLE);
    }

    // A stop is complete only when the run, the board's flag, both timers and the button agree.
    // Call this after a start: the button has no text before that, and at() would throw.
    bool Stopped() const {
        return !controller.cycle.Running() && !board.autoPlay && !view.IsArmed(TimerId::TIMER_CYCLE) &&
               !view.IsArmed(TimerId::TIMER_CLOCK) && view.buttonText.at(ButtonId::Start) == "Start";
    }

    platform::WindowHandle gameWindow = platform::kNoWindow;
};

TEST_F(AutomationCycleTest, StartAndStopSwitchButtonsTimersAndWorker) {
    options.PlaySpeed = 650;
    // A hint retry left waiting from before must not fire into automatic play, so the start has to
    // disarm it.
    view.armed[TimerId::TIMER_HINT_RETRY] = 300;
    Start();
    EXPECT_FALSE(view.buttonEnabled.at(ButtonId::ShowHint));
    EXPECT_FALSE(view.buttonEnabled.at(ButtonId::PlayHint));
    EXPECT_EQ(view.buttonText.at(ButtonId::Start), "Stop");
    EXPECT_TRUE(view.startLooksRunning);
    // The supervision tick stays at 200 ms whatever PlaySpeed is. The 650 goes to the board as the
    // period of the worker's cycle.
    EXPECT_EQ(view.armed.at(TimerId::TIMER_CYCLE), 200u);
    EXPECT_EQ(view.armed.at(TimerId::TIMER_CLOCK), 1000u);
    EXPECT_FALSE(view.IsArmed(TimerId::TIMER_HINT_RETRY));
    EXPECT_EQ(view.status.at(StatusSlot::ElapsedTime), "00:00:00");
    EXPECT_TRUE(board.autoPlay);
    EXPECT_TRUE(board.noMovePlayedYet);
    EXPECT_EQ(board.cyclePeriod, 650);

    board.statusText.Set("Playing");
    controller.cycle.ToggleAutomation();
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(view.buttonEnabled.at(ButtonId::ShowHint));
    EXPECT_TRUE(view.buttonEnabled.at(ButtonId::PlayHint));
    EXPECT_FALSE(view.startLooksRunning);
    EXPECT_EQ(view.status.at(StatusSlot::ElapsedTime), "");
    EXPECT_EQ(board.statusText.Get(), "Playing");
    // The request that ended the worker has to be lowered again, or the next start would end at
    // once.
    EXPECT_FALSE(board.stopRequest.IsRaised());
}

TEST_F(AutomationCycleTest, PlaySpeedBelowTheFloorRunsAt200) {
    options.PlaySpeed = 50;
    Start();
    EXPECT_EQ(board.cyclePeriod, 200);
}

TEST_F(AutomationCycleTest, TickWithoutACompletedSearchDoesNothing) {
    Start();
    // With the window gone, a tick that did its checks would stop the play. It goes on because no
    // search has been counted.
    desktop.CloseWindow(gameWindow);
    const int repaints = view.boardRepaints;
    controller.OnTimer(TimerId::TIMER_CYCLE);
    EXPECT_TRUE(controller.cycle.Running());
    EXPECT_EQ(view.boardRepaints, repaints);
}

TEST_F(AutomationCycleTest, TickAfterASearchShowsTheStatus) {
    Start();
    board.statusText.Set("Playing");
    TickAfterSearch();
    EXPECT_EQ(view.status.at(StatusSlot::StatusLine), "Playing");
    EXPECT_GT(view.boardRepaints, 0);
    EXPECT_EQ(board.cycleCount, 0);
    EXPECT_TRUE(controller.cycle.Running());
}

TEST_F(AutomationCycleTest, StuckSearchStopsWithItsStatusAndTheAlert) {
    // Being stuck ends the play with the option on or off, and each of the two runs sounds the
    // alert once, which makes the 2 at the end.
    for (const int newGameIfStuck : {1, 0}) {
        options.NewGameIfStuck = newGameIfStuck;
        board.newGameIfStuck = newGameIfStuck != 0;
        Start();
        board.stuck = true;
        TickAfterSearch();
        EXPECT_TRUE(Stopped()) << newGameIfStuck;
        EXPECT_EQ(controller.cycle.LastStopReason(), AutomationCycle::StopReason::Stuck);
        EXPECT_EQ(view.status.at(StatusSlot::StatusLine), "Stuck: no move left");
        EXPECT_FALSE(board.stuck) << "the next start begins afresh";
    }
    EXPECT_EQ(view.alertSounds, 2);
}

// One row of the stop rules: the state set before the tick, then the reason expected and whether
// gameOverSeen is still set afterwards.
struct StopRuleCase {
    const char* name;
    bool scoreScreen;
    bool alwaysPlayAgain;
    enum class Window { Shown, Closed, Hidden, Minimised, NeverFound } window;
    AutomationCycle::StopReason reason;  // None: play goes on
    bool gameOverSeenAfter;
};

class AutomationStopRules : public AutomationCycleTest, public ::testing::WithParamInterface<StopRuleCase> {};

TEST_P(AutomationStopRules, StopsWhenTheGameIsOverOrGone) {
    const auto& c = GetParam();
    Start();
    board.scoreScreenShown = c.scoreScreen;
    board.alwaysPlayAgain = c.alwaysPlayAgain;
    // Set in each case, so that the end of the test can tell a stop that clears it (the window is
    // gone) from one that keeps it (the score screen).
    board.gameOverSeen = true;
    switch (c.window) {
        case StopRuleCase::Window::Shown: break;
        case StopRuleCase::Window::Closed: desktop.CloseWindow(gameWindow); break;
        case StopRuleCase::Window::Hidden: desktop.SetVisible(gameWindow, false); break;
        case StopRuleCase::Window::Minimised: desktop.SetMinimised(gameWindow, true); break;
        // The window itself stays open here. Only the program's record of it is missing, which
        // counts as a game that is gone.
        case StopRuleCase::Window::NeverFound: executor.placement.lastGameWindow = platform::kNoWindow; break;
    }
    TickAfterSearch();
    EXPECT_EQ(Stopped(), c.reason != AutomationCycle::StopReason::None);
    EXPECT_EQ(controller.cycle.LastStopReason(), c.reason);
    EXPECT_EQ(board.gameOverSeen, c.gameOverSeenAfter);
}

using W = StopRuleCase::Window;
using R = AutomationCycle::StopReason;
// The score screen stops play only without alwaysPlayAgain, whereas a missing window stops it even
// with that option. The names become parts of the test names, so they have to be unique and free
// of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutomationStopRules,
    ::testing::Values(StopRuleCase{"ScoreScreenNoPlayAgain", true, false, W::Shown, R::ScoreScreen, true},
                      StopRuleCase{"ScoreScreenPlayAgain", true, true, W::Shown, R::None, true},
                      StopRuleCase{"PlayingBoard", false, false, W::Shown, R::None, true},
                      StopRuleCase{"WindowClosed", false, true, W::Closed, R::GameWindowGone, false},
                      StopRuleCase{"WindowHidden", false, true, W::Hidden, R::GameWindowGone, false},
                      StopRuleCase{"WindowMinimised", false, true, W::Minimised, R::GameWindowGone, false},
                      StopRuleCase{"NoWindowEverFound", false, true, W::NeverFound, R::GameWindowGone, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AutomationCycleTest, NoGameAtStartStopsAtTheFirstTickWithTheStatusKept) {
    executor.placement.lastGameWindow = platform::kNoWindow;
    // The reason for the failed search is worth more to the user than a general word about
    // stopping, so the stop has to leave it in the status line.
    board.statusText.Set("Game not found");
    Start();
    TickAfterSearch();
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(view.status.at(StatusSlot::StatusLine), "Game not found");
    EXPECT_EQ(view.status.at(StatusSlot::ElapsedTime), "");
}

class HoldToStopTest : public AutomationCycleTest {
protected:
    void Hold(bool down) { desktop.SetKeyDown(platform::VirtualKey::LeftButton, down); }
    void MoveCursorBy(int dx, int dy) {
        const auto at = desktop.CursorPosition();
        desktop.SetCursorPosition({at.x + dx, at.y + dy});
    }
    // Time passes first and the tick comes after it, so the tick sees the new time. After(0) is a
    // tick without any time passing, used to let the hold be noticed.
    void After(std::uint32_t milliseconds) {
        clock.Advance(milliseconds);
        TickAfterSearch();
    }
};

TEST_F(HoldToStopTest, ThreeSecondsHeldInPlaceStops) {
    Start();
    Hold(true);
    After(0);
    After(2999);
    EXPECT_TRUE(controller.cycle.Running());
    After(1);
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(controller.cycle.LastStopReason(), AutomationCycle::StopReason::ButtonHeld);
    EXPECT_FALSE(board.gameOverSeen);
}

TEST_F(HoldToStopTest, MovingExactly15PixelsKeepsTheHold) {
    Start();
    Hold(true);
    After(0);
    // 9 across and 12 down is exactly 15 in a straight line (81 + 144 = 225), the longest move
    // that still counts as holding in place.
    MoveCursorBy(9, 12);
    After(2000);
    After(1000);
    EXPECT_TRUE(Stopped());
}

TEST_F(HoldToStopTest, Moving16PixelsRestartsTheThreeSeconds) {
    Start();
    Hold(true);
    After(0);
    // The move is first seen by the tick at 2000, so the three seconds begin again there: 4999 is
    // still too early and 5000 stops.
    MoveCursorBy(0, 16);
    After(2000);
    After(2999);
    EXPECT_TRUE(controller.cycle.Running());
    After(1);
    EXPECT_TRUE(Stopped());
}

TEST_F(HoldToStopTest, ReleasingRestartsTheThreeSeconds) {
    Start();
    Hold(true);
    After(0);
    After(2900);
    Hold(false);
    // The time runs from the last tick that saw the button up, here at 2950. The tick at 3000 sees
    // it down again, the one at 5949 is 2999 later and the one at 5950 completes the three
    // seconds.
    After(50);
    Hold(true);
    After(50);
    After(2949);
    EXPECT_TRUE(controller.cycle.Running());
    After(1);
    EXPECT_TRUE(Stopped());
}

TEST_F(HoldToStopTest, SwappedButtonsWatchTheRightButton) {
    desktop.SetButtonsSwapped(true);
    Start();
    // With the buttons swapped, the left one may be held for the full three seconds without
    // effect. The count starts only with the right one.
    Hold(true);
    After(0);
    After(3000);
    EXPECT_TRUE(controller.cycle.Running());
    desktop.SetKeyDown(platform::VirtualKey::RightButton, true);
    After(0);
    After(3000);
    EXPECT_TRUE(Stopped());
}

TEST_F(HoldToStopTest, HoldIsOnlyMeasuredOnTicksAfterASearch) {
    Start();
    Hold(true);
    After(0);
    // Five seconds are well past the limit, but this tick comes without a counted search and so
    // does not look at the button.
    clock.Advance(5000);
    controller.OnTimer(TimerId::TIMER_CYCLE);
    EXPECT_TRUE(controller.cycle.Running());
}

TEST_F(AutomationCycleTest, PlayTimeLimitStopsAtTheClockTick) {
    options.PlayTime = 3;
    Start();
    // PlayTime 3 means four hours here. At 501 ms before the end play still runs and shows
    // 03:59:59, and one millisecond later, half a second early, the limit is reached.
    clock.Advance(4 * 3600 * 1000 - 501);
    controller.OnTimer(TimerId::TIMER_CLOCK);
    EXPECT_EQ(view.status.at(StatusSlot::ElapsedTime), "03:59:59");
    EXPECT_TRUE(controller.cycle.Running());
    clock.Advance(1);
    controller.OnTimer(TimerId::TIMER_CLOCK);
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(controller.cycle.LastStopReason(), AutomationCycle::StopReason::PlayTimeLimit);
    EXPECT_EQ(view.status.at(StatusSlot::ElapsedTime), "");
}

TEST_F(AutomationCycleTest, OverriddenPlayTimeLimitReplacesTheOption) {
    options.PlayTime = 1;
    // The override is in milliseconds. PlayTime 1 alone would not stop the run after 90 seconds,
    // so the stop shows that the override counts.
    controller.cycle.OverridePlayTimeLimit(90 * 1000);
    Start();
    clock.Advance(89 * 1000);
    controller.OnTimer(TimerId::TIMER_CLOCK);
    EXPECT_TRUE(controller.cycle.Running());
    clock.Advance(1000);
    controller.OnTimer(TimerId::TIMER_CLOCK);
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(controller.cycle.LastStopReason(), AutomationCycle::StopReason::PlayTimeLimit);
}

TEST_F(AutomationCycleTest, NoLimitAndElapsedTimeWrapsAfterADay) {
    // None of these values ends the play within the 25 hours, not even those outside the list of
    // limits. The display starts again after 24 hours, so 25 show as 01:00:00.
    for (const int playTime : {0, 7, -1}) {
        options.PlayTime = playTime;
        Start();
        clock.Advance(25 * 3600 * 1000);
        controller.OnTimer(TimerId::TIMER_CLOCK);
        EXPECT_EQ(view.status.at(StatusSlot::ElapsedTime), "01:00:00") << playTime;
        EXPECT_TRUE(controller.cycle.Running()) << playTime;
        controller.cycle.ToggleAutomation();
    }
}

TEST_F(AutomationCycleTest, SearchesCountedBeforeStartDoNotStopTheNewRun) {
    desktop.CloseWindow(gameWindow);
    // Counts left from an earlier run, together with a closed window, would stop the new run at
    // once if the start did not discard them.
    board.cycleCount = 3;
    Start();
    EXPECT_TRUE(controller.cycle.Running());
    EXPECT_EQ(view.buttonText.at(ButtonId::Start), "Stop");
    TickAfterSearch();
    EXPECT_TRUE(Stopped());
}

TEST_F(AutomationCycleTest, StopAutomationEndsARunningWorkerOnly) {
    controller.cycle.StopAutomation();
    // Stopping while nothing runs must not touch the window, so the view has not been given any
    // button text yet.
    EXPECT_TRUE(view.buttonText.empty());
    Start();
    controller.cycle.StopAutomation();
    EXPECT_TRUE(Stopped());
}

}  // namespace
}  // namespace quibblo
