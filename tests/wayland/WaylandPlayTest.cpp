// quibblo-play and quibblo on Wayland: a headless GNOME session (mutter,
// PipeWire, the desktop portal), started once and shared by every case; the
// demo game as a native Wayland client; the portal's consent dialog
// answered by a test user who sees and clicks through mutter's own
// interfaces. The game's event lines say what really happened in it.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "e2e/OutputProcess.h"
#include "support/TemporaryFolder.h"
#include "wayland/ConsentDialog.h"
#include "wayland/GnomeSession.h"
#include "wayland/SessionUser.h"

namespace quibblo::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
constexpr auto kShortWait = seconds(10);
constexpr auto kLongWait = seconds(40);
constexpr auto kDialogWait = seconds(15);

class WaylandPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session_ = GnomeSession::Start(&startError_);
        if (session_) {
            std::printf("the headless GNOME session started in %lld ms\n",
                        static_cast<long long>(session_->StartUpTime().count()));
            user_ = SessionUser::Start(session_->BusAddress(), session_->PipeWireSocket(), &startError_);
        }
    }
    static void TearDownTestSuite() {
        user_.reset();
        session_.reset();
    }

    void SetUp() override { ASSERT_TRUE(session_ && user_) << startError_; }

    // The programs end before the next case starts, so each case begins on
    // an empty desktop.
    void TearDown() override {
        play_.reset();
        game_.reset();
    }

    std::unique_ptr<OutputProcess> Start(std::vector<std::string> argv) {
        return OutputProcess::Start(argv, session_->Environment());
    }

    // The demo game, once it has drawn its first screen.
    void StartGame(const std::vector<std::string>& args) {
        std::vector<std::string> argv{QUIBBLO_SIM_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        game_ = Start(argv);
        ASSERT_NE(game_, nullptr);
        ASSERT_TRUE(game_->WaitForLines("screen ", 1, kShortWait)) << game_->Transcript();
        // The compositor maps the window shortly after the first drawing.
        std::this_thread::sleep_for(milliseconds(700));
    }

    // quibblo-play without a backend option: the session decides.
    void StartPlay(const std::vector<std::string>& args) {
        std::vector<std::string> argv{QUIBBLO_PLAY_PATH, "--settings", SettingsFile()};
        argv.insert(argv.end(), args.begin(), args.end());
        play_ = Start(argv);
        ASSERT_NE(play_, nullptr);
        ASSERT_TRUE(play_->WaitForLines("started ", 1, kShortWait)) << play_->Transcript();
    }

    // Answers the consent dialog; when none shows, keeps a picture of the
    // monitor beside the test for the failure message.
    ::testing::AssertionResult AnswerConsent(bool share) {
        if (AnswerConsentDialog(*user_, share, kDialogWait)) {
            return ::testing::AssertionSuccess();
        }
        const std::string picture =
            (std::filesystem::current_path() /
             (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-no-dialog.png"))
                .string();
        user_->Screenshot(picture);
        return ::testing::AssertionFailure()
               << "no consent dialog showed; the monitor: " << picture << (play_ ? "\n" + play_->Transcript() : "");
    }

    std::string SettingsFile() const { return (folder_.Path() / "Duzorovi.ini").string(); }

    static void ExpectCleanEnd(OutputProcess& play, const std::string& lastLine) {
        const auto status = play.WaitForExit(kShortWait);
        ASSERT_TRUE(status.has_value()) << "still running:\n" << play.Transcript();
        EXPECT_EQ(*status, 0) << play.Transcript();
        ASSERT_FALSE(play.Lines().empty());
        EXPECT_EQ(play.Lines().back(), lastLine) << play.Transcript();
    }

    static inline std::unique_ptr<GnomeSession> session_;
    static inline std::unique_ptr<SessionUser> user_;
    static inline std::string startError_;
    TemporaryFolder folder_;
    std::unique_ptr<OutputProcess> game_;
    std::unique_ptr<OutputProcess> play_;
};

// A new row after every move ends a game within a minute or so.
TEST_F(WaylandPlayTest, PlaysTheDemoGameFromTheSplashScreenToTheScoreScreen) {
    StartGame({"--seed", "5", "--row-every", "1"});
    StartPlay({"--play", "--speed", "200", "--no-play-again"});
    ASSERT_TRUE(play_->WaitForLines("status Waiting for permission to see the screen", 1, kShortWait))
        << play_->Transcript();
    ASSERT_TRUE(AnswerConsent(true));

    ASSERT_TRUE(game_->WaitForLines("screen playing", 1, kLongWait)) << "the splash screen was not passed\n"
                                                                     << play_->Transcript();
    ASSERT_TRUE(game_->WaitForLines("move ", 3, kLongWait)) << "no moves reached the game";
    ASSERT_TRUE(game_->WaitForLines("gameover ", 1, seconds(150))) << "the game did not end\n" << play_->Transcript();
    ASSERT_TRUE(play_->WaitForLines("status Showing Score", 1, kShortWait));
    EXPECT_GE(play_->CountLines("move "), 3);
    ExpectCleanEnd(*play_, "stopped score screen");
}

// Show mode asks only to see the screen, which the portal remembers: the
// second start shows hints without a dialog.
TEST_F(WaylandPlayTest, ShowModeSendsNoInputAndIsRememberedForTheNextStart) {
    StartGame({"--seed", "1", "--start-playing"});
    const std::size_t before = game_->LineCount();
    StartPlay({"--hint", "--speed", "200"});
    ASSERT_TRUE(AnswerConsent(true));
    ASSERT_TRUE(play_->WaitForLines("hint ", 1, kLongWait)) << play_->Transcript();
    std::this_thread::sleep_for(seconds(2));
    play_->Signal(SIGTERM);
    ExpectCleanEnd(*play_, "stopped SIGTERM");
    EXPECT_NE(TemporaryFolder::Read(SettingsFile()).find("RestoreToken="), std::string::npos)
        << TemporaryFolder::Read(SettingsFile());

    StartPlay({"--hint", "--speed", "200"});
    EXPECT_TRUE(play_->WaitForLines("hint ", 1, kShortWait)) << "the sharing was not remembered\n"
                                                             << play_->Transcript();
    play_->Signal(SIGTERM);
    ExpectCleanEnd(*play_, "stopped SIGTERM");
    EXPECT_EQ(game_->CountLines("move ", before), 0) << game_->Transcript();
    EXPECT_EQ(game_->CountLines("screen ", before), 0) << game_->Transcript();
}

TEST_F(WaylandPlayTest, CancelInTheConsentDialogStopsPlayWithoutInput) {
    StartGame({"--seed", "1"});
    const std::size_t before = game_->LineCount();
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(AnswerConsent(false));
    ASSERT_TRUE(play_->WaitForLines("status Screen sharing refused", 1, kShortWait)) << play_->Transcript();
    ExpectCleanEnd(*play_, "stopped screen sharing refused");
    EXPECT_EQ(game_->LineCount(), before) << "the game was touched:\n" << game_->Transcript();
}

// The compositor ends the sharing when the portal's backend goes (as it does
// when the user stops it from the shell); then a PipeWire daemon that hangs
// holds up no stop.
TEST_F(WaylandPlayTest, SharingEndedByTheCompositorStopsPlayAndAHungStreamDelaysNoStop) {
    StartGame({"--seed", "1"});
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(AnswerConsent(true));
    ASSERT_TRUE(game_->WaitForLines("move ", 1, kLongWait)) << play_->Transcript();
    session_->EndPortalBackend();
    ASSERT_TRUE(play_->WaitForLines("status Screen sharing ended", 1, kShortWait)) << play_->Transcript();
    ExpectCleanEnd(*play_, "stopped screen sharing ended");
    ASSERT_TRUE(session_->RestartPortal());

    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(AnswerConsent(true));
    ASSERT_TRUE(game_->WaitForLines("move ", 1, kLongWait, game_->LineCount())) << play_->Transcript();
    session_->PausePipeWire(true);
    std::this_thread::sleep_for(seconds(1));
    const auto stopAsked = std::chrono::steady_clock::now();
    play_->Signal(SIGTERM);
    const auto status = play_->WaitForExit(seconds(5));
    session_->PausePipeWire(false);
    ASSERT_TRUE(status.has_value()) << "the stop hung on the paused PipeWire daemon";
    EXPECT_EQ(*status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - stopAsked, seconds(3));
}

// A window over the game hides it from the next read, and nothing is sent
// while it is there; once it goes, play goes on.
TEST_F(WaylandPlayTest, NoInputReachesAWindowRaisedOverTheGame) {
    StartGame({"--seed", "1"});
    StartPlay({"--play", "--speed", "200"});
    ASSERT_TRUE(AnswerConsent(true));
    ASSERT_TRUE(game_->WaitForLines("move ", 1, kLongWait)) << play_->Transcript();

    auto cover = Start({QUIBBLO_COVER_PATH, "1100", "900"});
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->WaitForLines("shown", 1, kShortWait));
    // Frames show the screen a fraction of a second late: a drag that began
    // before the cover could be seen may end in it. Once it has been on the
    // screen for a second, nothing more is sent.
    std::this_thread::sleep_for(seconds(1));
    const std::size_t covered = game_->LineCount();
    const std::size_t seen = cover->LineCount();
    std::this_thread::sleep_for(seconds(4));
    EXPECT_EQ(game_->CountLines("move ", covered), 0) << "a move was played under the covering window";
    EXPECT_EQ(cover->CountLines("press ", seen), 0) << cover->Transcript();
    EXPECT_EQ(cover->CountLines("release ", seen), 0) << cover->Transcript();

    cover.reset();
    EXPECT_TRUE(game_->WaitForLines("move ", 1, kLongWait, game_->LineCount())) << "play did not go on\n"
                                                                                << play_->Transcript();
    play_->Signal(SIGQUIT);
    ExpectCleanEnd(*play_, "stopped SIGQUIT");
}

// The main window, a native Wayland client too, plays the game it finds.
TEST_F(WaylandPlayTest, MainWindowStartsPlayingUnderWayland) {
    StartGame({"--seed", "1"});
    play_ = Start({QUIBBLO_PATH, "--start", "--settings", SettingsFile()});
    ASSERT_NE(play_, nullptr);
    ASSERT_TRUE(AnswerConsent(true));
    ASSERT_TRUE(game_->WaitForLines("move ", 2, kLongWait)) << play_->Transcript();
    const std::string screenshot = (std::filesystem::current_path() / "quibblo-on-wayland.png").string();
    EXPECT_TRUE(user_->Screenshot(screenshot));
    std::printf("screenshot: %s\n", screenshot.c_str());
    play_->Signal(SIGTERM);
    const auto status = play_->WaitForExit(kShortWait);
    ASSERT_TRUE(status.has_value()) << play_->Transcript();
    EXPECT_EQ(*status, 0) << play_->Transcript();
}

}  // namespace
}  // namespace quibblo::testing
