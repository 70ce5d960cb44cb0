// quibblo's main window in real windows: a private X server with openbox,
// the demo game as a separate program, quibblo driven with the pointer
// through its picture buttons. The game's event lines say what really
// happened in it; screenshots say what the window shows.

// gtest before Xlib, whose macros clash with its names.
#include "e2e/MainWindowDesktop.h"

#include <X11/Xlib.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <thread>

namespace quibblo::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Button faces and view icons, by resource id.
constexpr int kStartFace = 207;
constexpr int kStopFace = 221;
constexpr int kShowHintFace = 218;
constexpr int kPlayHintFace = 215;
constexpr int kCollapseFace = 210;
constexpr int kExpandFace = 213;
constexpr int kSourceArrow = 131;
constexpr int kTargetArrow = 132;

// How soon quibblo ends after its window is closed during play. Under
// AddressSanitizer the program runs slower and its leak check at exit scans
// the toolkit's whole heap, which takes about a second more.
#ifdef __SANITIZE_ADDRESS__
constexpr auto kCloseTime = std::chrono::milliseconds(4000);
#else
constexpr auto kCloseTime = std::chrono::milliseconds(2000);
#endif

constexpr char kNoHintsUnasked[] = "[OPTIONS]\nAlwaysHint=0\nPlaySpeed=400\n";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The pixels of a region, for telling whether it changed.
std::vector<std::uint32_t> Region(const ScreenShot& shot, const platform::Rect& r) {
    std::vector<std::uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            out.push_back(shot.At(x, y));
        }
    }
    return out;
}

// The mirror view's extent: from a point inside its empty band under the
// grid, as far as its own colours (the background, white cells, black lines) go.
platform::Rect MeasureView(const ScreenShot& shot, platform::Point inside) {
    const std::uint32_t background = shot.At(inside.x, inside.y);
    const auto own = [&](int x, int y) {
        const std::uint32_t c = shot.At(x, y);
        return c == background || c == 0xFFFFFF || c == 0;
    };
    platform::Rect view{inside.x, inside.y, inside.x + 1, inside.y + 1};
    while (view.left > shot.area.left && own(view.left - 1, inside.y)) --view.left;
    while (view.right < shot.area.right && own(view.right, inside.y)) ++view.right;
    while (view.top > shot.area.top && own(inside.x, view.top - 1)) --view.top;
    while (view.bottom < shot.area.bottom && own(inside.x, view.bottom)) ++view.bottom;
    return view;
}

// A screen of 96 dpi, where the window keeps its template's size.
class MainWindowTest96 : public MainWindowTest {
protected:
    XServerProcess::Options ServerOptions() const override {
        return {.screen = "1280x1024x24", .windowManager = true, .dpi = 96};
    }
};

TEST_F(MainWindowTest, ShowHintDrawsBothArrowsAtTheMoveThatPlayHintPlays) {
    StartGame({"--seed", "1"});
    StartQuibblo(kNoHintsUnasked);
    // Play Hint presses the game's own buttons up to the board.
    for (int attempt = 0; attempt < 6 && game_->CountLines("screen playing") == 0; ++attempt) {
        ClickFace(kPlayHintFace);
        game_->WaitForLines("screen playing", 1, seconds(3));
    }
    ASSERT_TRUE(game_->WaitForLines("screen playing", 1, kShortWait)) << game_->Transcript();
    std::this_thread::sleep_for(seconds(2));  // the board settles

    ClickFace(kShowHintFace);
    std::optional<platform::Point> source;
    std::optional<platform::Point> target;
    ScreenShot shot;
    TestClient::WaitUntil(
        [&] {
            shot = ShootQuibblo();
            const auto sources = Find(shot, kSourceArrow, true, true);
            const auto targets = Find(shot, kTargetArrow, true, true);
            if (sources.size() == 1 && targets.size() == 1) {
                source = sources.front();
                target = targets.front();
            }
            return source.has_value();
        },
        kShortWait);
    ASSERT_TRUE(source && target) << "Show Hint drew no pair of arrows";
    // Both arrows stand on the lowest row, the target's 3 pixels lower.
    EXPECT_EQ(target->y - source->y, 3);

    // The columns from the grid lines of the row just above the arrows.
    std::vector<int> lines;
    for (int x = shot.area.left; x < shot.area.right; ++x) {
        if (shot.At(x, source->y - 3) == 0) {
            lines.push_back(x);
        }
    }
    ASSERT_GE(lines.size(), 6u);
    std::map<int, int> gaps;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ++gaps[lines[i] - lines[i - 1]];
    }
    const int columnWidth =
        std::max_element(gaps.begin(), gaps.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const int from = (source->x - 3 - lines.front()) / columnWidth;
    const int to = (target->x - 3 - lines.front()) / columnWidth;

    const std::size_t before = game_->LineCount();
    ClickFace(kPlayHintFace);
    ASSERT_TRUE(game_->WaitForLines("move ", 1, kShortWait, before)) << "Play Hint played nothing";
    std::this_thread::sleep_for(seconds(3));
    EXPECT_EQ(game_->CountLines("move ", before), 1) << "Play Hint played more than one move";
    const std::vector<std::string> lines2 = game_->Lines();
    const auto move = std::find_if(lines2.begin() + static_cast<long>(before), lines2.end(),
                                   [](const std::string& l) { return l.rfind("move ", 0) == 0; });
    ASSERT_NE(move, lines2.end());
    EXPECT_EQ(*move, "move " + std::to_string(from) + "-" + std::to_string(to));
}

TEST_F(MainWindowTest, StartPlaysOnWithTheClockRunningAndAHeldButtonStopsIt) {
    StartGame({"--seed", "1"});
    StartQuibblo(kNoHintsUnasked);
    const auto startFace = WaitForPicture(kStartFace, kShortWait);
    ASSERT_TRUE(startFace);
    // The elapsed time shows in the right part of the status strip.
    const platform::Rect clock{startFace->x + 33, startFace->y + 54, startFace->x + 86, startFace->y + 68};
    const auto idleClock = Region(ShootQuibblo(), clock);
    EXPECT_TRUE(std::all_of(idleClock.begin(), idleClock.end(), [&](auto c) { return c == idleClock.front(); }))
        << "the elapsed-time line shows something before Start";

    ClickFace(kStartFace);
    ASSERT_TRUE(WaitForPicture(kStopFace, kShortWait)) << "the button does not read Stop";
    ASSERT_TRUE(game_->WaitForLines("move ", 3, kLongWait)) << "automatic play played no moves";
    const auto firstClock = Region(ShootQuibblo(), clock);
    std::this_thread::sleep_for(milliseconds(2200));
    const auto laterClock = Region(ShootQuibblo(), clock);
    EXPECT_NE(firstClock, idleClock) << "no elapsed time is shown";
    EXPECT_NE(firstClock, laterClock) << "the elapsed time does not run";

    // Held on the bare desktop; a drag in progress releases the button at
    // its end, so the press is repeated until it holds.
    MovePointer(1270, 1010);
    for (int attempt = 0; attempt < 6; ++attempt) {
        SetPrimaryButton(true);
        std::this_thread::sleep_for(milliseconds(1500));
        if (PrimaryButtonDown()) {
            break;
        }
    }
    ASSERT_TRUE(PrimaryButtonDown());
    const bool stopped = WaitForPicture(kStartFace, seconds(8)).has_value();
    SetPrimaryButton(false);
    ASSERT_TRUE(stopped) << "holding the primary button did not stop play";
    std::this_thread::sleep_for(seconds(1));
    const std::size_t after = game_->LineCount();
    std::this_thread::sleep_for(seconds(3));
    EXPECT_EQ(game_->CountLines("move ", after), 0) << "moves went on after the stop";
}

TEST_F(MainWindowTest96, CollapseThenExpandRestoresTheWindowAndIsRemembered) {
    StartQuibblo("");
    const auto window = QuibbloWindowInfo();
    ASSERT_TRUE(window);
    const auto collapse = WaitForPicture(kCollapseFace, kShortWait);
    const auto showHint = WaitForPicture(kShowHintFace, kShortWait);
    ASSERT_TRUE(collapse && showHint);
    // The template's size in this font: the mirror is 168 x 210 pixels.
    const platform::Rect view = MeasureView(ShootQuibblo(), {showHint->x + 40, showHint->y - 8});
    EXPECT_EQ(view.Width(), 168);
    EXPECT_EQ(view.Height(), 210);
    // No move has been looked for: no arrows.
    EXPECT_TRUE(Find(ShootQuibblo(), kSourceArrow, true, true).empty());

    ClickFace(kCollapseFace);
    const auto expand = WaitForPicture(kExpandFace, kShortWait);
    ASSERT_TRUE(expand) << "the button does not read Expand";
    const int offset = collapse->y - expand->y;
    EXPECT_EQ(offset, 217);
    EXPECT_EQ(expand->x, collapse->x);
    ASSERT_TRUE(TestClient::WaitUntil(
        [&] { return QuibbloWindowInfo()->outer.Height() == window->outer.Height() - offset; }, kShortWait))
        << "the window did not get shorter by the board band";
    EXPECT_EQ(QuibbloWindowInfo()->outer.left, window->outer.left);
    EXPECT_EQ(QuibbloWindowInfo()->outer.top, window->outer.top);
    EXPECT_TRUE(Contains(SettingsText(), "EXPANDED=0")) << SettingsText();

    MovePointer(1270, 1010);
    ClickFace(kExpandFace);
    ASSERT_TRUE(TestClient::WaitUntil([&] { return QuibbloWindowInfo()->outer == window->outer; }, kShortWait))
        << "the window did not come back to its rectangle";
    EXPECT_EQ(WaitForPicture(kCollapseFace, kShortWait), collapse);
    EXPECT_EQ(WaitForPicture(kShowHintFace, kShortWait), showHint);
    EXPECT_TRUE(Contains(SettingsText(), "EXPANDED=1")) << SettingsText();
}

// A value that is no number reads as 0: collapsed. The start writes
// nothing back.
TEST_F(MainWindowTest, OpensCollapsedWhenTheSettingsSaySo) {
    StartQuibblo("[WINDOW]\nEXPANDED=zero\n");
    EXPECT_TRUE(WaitForPicture(kExpandFace, kShortWait));
    EXPECT_TRUE(Find(ShootQuibblo(), kCollapseFace, false, false).empty());
    EXPECT_LT(QuibbloWindowInfo()->outer.Height(), 217);
    std::this_thread::sleep_for(seconds(1));
    EXPECT_EQ(SettingsText(), "[WINDOW]\nEXPANDED=zero\n");
}

// The window comes back where the user left it, unless that place is no
// longer on the screen.
TEST_F(MainWindowTest, TheWindowComesBackWhereItWasAndNeverOffTheScreen) {
    StartQuibblo("");
    Display* display = client_->display();
    XMoveWindow(display, static_cast<Window>(quibbloWindow_), 400, 300);
    client_->Sync();
    ASSERT_TRUE(TestClient::WaitUntil([&] { return QuibbloWindowInfo()->outer.left != 0; }, kShortWait));
    std::this_thread::sleep_for(milliseconds(500));
    const platform::Rect moved = QuibbloWindowInfo()->outer;
    CloseQuibblo();
    ASSERT_EQ(quibblo_->WaitForExit(kCloseTime), 0);
    ASSERT_TRUE(Contains(SettingsText(), "[WINDOW]\nLeft=")) << SettingsText();

    std::string settings = SettingsText();
    StartQuibblo(settings);
    EXPECT_TRUE(TestClient::WaitUntil([&] { return QuibbloWindowInfo()->outer == moved; }, kShortWait))
        << "at " << QuibbloWindowInfo()->outer.left << "," << QuibbloWindowInfo()->outer.top << " instead of "
        << moved.left << "," << moved.top;
    quibblo_.reset();

    // The right edge of a screen that has become smaller.
    StartQuibblo("[WINDOW]\nLeft=1200\nTop=100\n");
    std::this_thread::sleep_for(milliseconds(500));
    const platform::Rect placed = QuibbloWindowInfo()->outer;
    EXPECT_LE(placed.right, 1280);
    EXPECT_GT(placed.left, 1000) << "the window did not come to the edge it was near";
}

// A second start on the same desktop does not start a second player on the
// game: it brings the first window forward, here out of its minimised
// state, and ends.
TEST_F(MainWindowTest, ASecondStartBringsTheFirstWindowForward) {
    StartQuibblo("");
    XIconifyWindow(client_->display(), static_cast<Window>(quibbloWindow_), DefaultScreen(client_->display()));
    client_->Sync();
    ASSERT_TRUE(TestClient::WaitUntil([&] { return QuibbloWindowInfo()->minimised; }, kShortWait));

    auto second = OutputProcess::Start({QUIBBLO_PATH, "--settings", (scratch_ / "other.ini").string()},
                                       {"DISPLAY=" + server_->DisplayName(), "GDK_BACKEND=x11", "NO_AT_BRIDGE=1"});
    ASSERT_NE(second, nullptr);
    const auto status = second->WaitForExit(kShortWait);
    ASSERT_TRUE(status.has_value()) << "the second quibblo did not end\n" << second->Transcript();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(Contains(second->Transcript(), "already running")) << second->Transcript();
    EXPECT_TRUE(TestClient::WaitUntil(
        [&] {
            const auto window = QuibbloWindowInfo();
            return window && window->visible && !window->minimised;
        },
        kShortWait))
        << "the first window stayed minimised";
    EXPECT_FALSE(quibblo_->WaitForExit(milliseconds(100)).has_value()) << "the first quibblo ended";
}

TEST_F(MainWindowTest, ClosingDuringAutomaticPlayEndsTheProgramPromptly) {
    StartGame({"--seed", "1"});
    StartQuibblo(kNoHintsUnasked, {"--start"});
    // The sanitizer builds on a busy machine take their time to the first move.
    ASSERT_TRUE(game_->WaitForLines("move ", 1, 2 * kLongWait)) << "--start did not start play";
    CloseQuibblo();
    const auto status = quibblo_->WaitForExit(kCloseTime);
    ASSERT_TRUE(status.has_value()) << "quibblo did not end in time after the close";
    EXPECT_EQ(*status, 0);
    const std::string output = quibblo_->Transcript();
    EXPECT_FALSE(Contains(output, "Sanitizer")) << output;
    EXPECT_FALSE(Contains(output, "runtime error")) << output;
    EXPECT_FALSE(PrimaryButtonDown());
}

// A stop signal (the terminal closed, Ctrl+C, a session ending) closes the
// window as its close box does: the drag under way ends, nothing is left held.
TEST_F(MainWindowTest, StopSignalsDuringAutomaticPlayEndTheProgramCleanly) {
    StartGame({"--seed", "1"});
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        StartQuibblo(kNoHintsUnasked, {"--start"});
        ASSERT_TRUE(game_->WaitForLines("move ", 1, 2 * kLongWait, game_->LineCount())) << "--start did not start play";
        quibblo_->Signal(signal);
        const auto status = quibblo_->WaitForExit(kCloseTime);
        ASSERT_TRUE(status.has_value()) << "quibblo did not end in time after the signal";
        EXPECT_EQ(*status, 0);
        EXPECT_FALSE(PrimaryButtonDown());
    }
}

class HighDpiMainWindowTest : public MainWindowTest {
protected:
    XServerProcess::Options ServerOptions() const override {
        return {.screen = "1280x1024x24", .windowManager = true, .dpi = 120};
    }
};

// At 120 dpi the skinned area grows from 180 x 288 to 185 x 339 pixels; the
// mirror takes the extra room.
TEST_F(HighDpiMainWindowTest, TheWindowGrowsByTheDpiStep) {
    StartQuibblo("");
    const auto showHint = WaitForPicture(kShowHintFace, kShortWait);
    ASSERT_TRUE(showHint);
    const platform::Rect view = MeasureView(ShootQuibblo(), {showHint->x + 40, showHint->y - 8});
    EXPECT_EQ(view.Width(), 168 + 5);
    EXPECT_EQ(view.Height(), 210 + 51);
}

}  // namespace
}  // namespace quibblo::testing
