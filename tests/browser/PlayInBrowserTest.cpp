// quibblo-play against the demo game's web page in real browsers: the page
// in a normal browser window among other windows, on a private X server
// with openbox, input through XTEST. The page's event lines, relayed by the
// server that serves it, say what really happened in the game.

// gtest before Xlib, whose macros clash with its names.
#include "browser/BrowserDesktop.h"

#include <string>

namespace quibblo::testing {
namespace {

using std::chrono::seconds;

class PlayInBrowserTest : public BrowserDesktopTest {};

// A new row after every move makes a game end within a minute or so; seed 5
// is a game that the search loses by a full well, not by a stalemate.
TEST_P(PlayInBrowserTest, PlaysFromTheSplashScreenToTheScoreScreen) {
    OpenPage("seed=5&row-every=1");
    ASSERT_EQ(page_->CountLines("zoom "), 1);
    ASSERT_EQ(page_->CountLines("zoom 100"), 1) << "the page does not show one screen pixel per canvas pixel";
    StartPlay({"--play", "--speed", "200"});

    ASSERT_TRUE(page_->WaitForLines("screen playing", 1, kLongWait)) << "the splash screen was not passed";
    ASSERT_TRUE(page_->WaitForLines("move ", 3, kLongWait)) << "no moves reached the game";
    ASSERT_TRUE(page_->WaitForLines("gameover ", 1, seconds(150))) << "the game did not end";
    ASSERT_TRUE(play_->WaitForLines("status Showing Score", 1, kShortWait));

    // The console prints the status as it samples it and can miss a splash
    // passed between two samples; the page's own lines show the splash.
    EXPECT_GE(page_->CountLines("screen splash"), 1);
    EXPECT_GE(play_->CountLines("move "), 3);
    EXPECT_EQ(page_->CountLines("zoom "), 1) << "the page's zoom changed while playing";
    ExpectCleanStop();
}

// Zoomed in before quibblo-play starts: it says the reset is due ("waiting"
// in lower case), presses Ctrl+0 once, and then reads and plays the page.
TEST_P(PlayInBrowserTest, ResetsAZoomedPageOnceAndPlaysIt) {
    const Browser& browser = GetParam();
    OpenPage("seed=1");
    for (int press = 0; press < browser.zoomInPresses; ++press) {
        PressZoomIn();
    }
    const std::string zoomed = "zoom " + std::to_string(browser.zoomedPercent);
    ASSERT_TRUE(page_->WaitForLines(zoomed, 1, kShortWait)) << "the test could not zoom the page";
    const std::size_t beforePlay = page_->LineCount();

    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(play_->WaitForLines("status waiting", 1, kShortWait));
    ASSERT_TRUE(page_->WaitForLines("zoom 100", 1, kShortWait, beforePlay)) << "the zoom was not reset";
    ASSERT_TRUE(page_->WaitForLines("move ", 3, kLongWait, beforePlay)) << "no moves after the reset";

    EXPECT_EQ(page_->CountLines("zoom ", beforePlay), 1) << "the zoom changed more than once";
    ExpectCleanStop();
}

INSTANTIATE_TEST_SUITE_P(Browsers, PlayInBrowserTest, ::testing::Values(Chromium(), FirefoxEsr()),
                         [](const ::testing::TestParamInfo<Browser>& browser) { return browser.param.name; });

// A display scaled to 150 %, as most laptops ship: the browser draws the
// page's canvas one and a half times as large, smoothed, and Ctrl+0 cannot
// undo that. The game is found at that scale, read and played.
class PlayInScaledBrowserTest : public BrowserDesktopTest {
protected:
    const char* Screen() const override { return "1920x1200x24"; }
};

TEST_P(PlayInScaledBrowserTest, PlaysThePageOnADisplayScaledTo150Percent) {
    OpenPage("seed=1", 1.5);
    ASSERT_EQ(page_->CountLines("zoom 150"), 1) << "the browser does not draw the page at 150 %";
    StartPlay({"--play", "--speed", "200"});

    ASSERT_TRUE(page_->WaitForLines("screen playing", 1, kLongWait)) << "the splash screen was not passed";
    ASSERT_TRUE(page_->WaitForLines("move ", 5, kLongWait)) << "fewer than five moves reached the game";
    // quibblo-play prints a move once its drag has ended, after the game took it.
    EXPECT_TRUE(play_->WaitForLines("move ", 5, kShortWait));
    EXPECT_EQ(page_->CountLines("zoom "), 1) << "the page's zoom changed while playing";
    ExpectCleanStop();
}

INSTANTIATE_TEST_SUITE_P(Browsers, PlayInScaledBrowserTest, ::testing::Values(Chromium(), FirefoxEsr()),
                         [](const ::testing::TestParamInfo<Browser>& browser) { return browser.param.name; });

}  // namespace
}  // namespace quibblo::testing
