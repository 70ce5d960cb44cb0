// "Submit a bug report" without the window: what it gathers from a real read
// of the demo game on the in-memory desktop, the folder it writes, and the
// settings it leaves out.
#include "app/BugReport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "app/ReportedSettings.h"
#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"
#include "reading/GameOnDesktop.h"
#include "shell/SettingsFile.h"
#include "sim/Renderer.h"
#include "sim/Scenes.h"
#include "support/RunTool.h"
#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

namespace fs = std::filesystem;
using platform::Point;

// The 700 x 500 picture starts 50 right and 60 down in an 800 x 600 window, so some page shows on
// every side of it: it ends at 750 and 560. A report that took the whole window would fail the
// size checks.
constexpr Point kOffset{50, 60};
constexpr platform::Rect kWindow{100, 50, 900, 650};
// A fixed time makes the name of the report's folder predictable: WriteBugReport turns it into
// 20260612T120000Z, in UTC whatever the zone of the machine.
const auto kNoon = std::chrono::system_clock::from_time_t(1781265600);  // 2026-06-12 12:00:00 UTC

// The demo game in a browser-like window of the in-memory desktop, read by
// the Board as the main window's searches read it.
class GameOnFakeDesktop {
public:
    // The scene is rendered once, here. The content provider shares ownership of that image, since
    // it is called long after the constructor has returned, and a later change to the scene would
    // not show on the desktop.
    explicit GameOnFakeDesktop(sim::Scene& scene) {
        platform::FakeWindowSetup setup;
        setup.title = "Demo game - Browser";
        setup.className = "Chrome_WidgetWin_1";
        setup.outer = kWindow;
        const platform::WindowHandle window = desktop.AddWindow(setup);
        auto shown = std::make_shared<sim::Image>(sim::Render(scene.GetGame()));
        desktop.SetContentProvider(
            window, [shown](platform::WindowCanvas& canvas) { testing::DrawGameArea(canvas, *shown, kOffset); });
    }

    // Searches a region per call until the anchor is found; true when the
    // last read found the playing board.
    bool Read() {
        // An anchor still equal to Point{} means the search has not found the game yet, and eight
        // calls bound the wait. The result is that of the read which found the anchor, so a game
        // showing another screen than the board can end the loop with false.
        for (int call = 0; call < 8; ++call) {
            if (!reader->EnsureGameWindow()) {
                return false;
            }
            const bool read = reader->LocateAndRead();
            if (executor->placement.gameAnchor.load() != Point{}) {
                return read;
            }
        }
        return false;
    }

    // The order of these members matters: the desktop takes the clock, the executor takes the
    // board, desktop and clock, and the reader takes the board and executor. Members are built
    // from top to bottom and destroyed in reverse, so none outlives what it was given.
    platform::VirtualClock clock{1000};
    platform::FakeDesktop desktop{clock};
    std::unique_ptr<Board> board = std::make_unique<Board>();
    std::unique_ptr<MoveExecutor> executor = std::make_unique<MoveExecutor>(*board, desktop, clock);
    std::unique_ptr<ScreenBoardReader> reader = std::make_unique<ScreenBoardReader>(*board, *executor);
};

TEST(BugReport, TheBoardToolReadsTheReportsPictureAsTheProgramDid) {
    const auto scene = sim::LayoutScene(2);
    GameOnFakeDesktop game(*scene);
    ASSERT_TRUE(game.Read());
    // The two lists differ on purpose. The history line of the board text comes from moveHistory
    // (1-4 4-2), while the report's last moves come from playedMoves and begin with 0-3, so a
    // mix-up of the two shows.
    game.board->moveHistory = {{1, 4}, {4, 2}};
    game.board->playedMoves = {{0, 3}, {1, 4}, {4, 2}};

    game.board->strategy = SearchStrategy::Deep;
    BugReport report = GatherBugReport(*game.board, *game.executor, game.reader->gameScreen);
    // Version and display are filled in by the test, so that the lines expected in report.txt do
    // not depend on the build or the machine.
    report.version = "2.0.0";
    report.display = {"The X.Org Foundation 12101007", 24, 96};
    ASSERT_EQ(report.gameArea.outcome, GameAreaPicture::Outcome::Taken);
    // The game area alone: the window's frame, its bars and the page
    // around the game are not in the picture.
    EXPECT_EQ(report.gameArea.image.width, 700);
    EXPECT_EQ(report.gameArea.image.height, 500);
    ASSERT_FALSE(report.boardText.empty());
    EXPECT_EQ(report.screen, "board");
    EXPECT_EQ(report.status, "Monitoring game");
    EXPECT_EQ(report.lastMoves, (std::vector<std::string>{"0-3", "1-4", "4-2"}));

    const testing::TemporaryFolder folder;
    // The "reports" folder does not exist yet in the fresh temporary folder, so writing has to
    // create it as well as the dated folder inside it.
    const BugReportWritten written = WriteBugReport(report, folder.Path() / "reports", kNoon);
    ASSERT_TRUE(written) << written.problem;
    EXPECT_EQ(written.folder, folder.Path() / "reports" / "20260612T120000Z");
    EXPECT_EQ(testing::TemporaryFolder::Read(written.folder / "board.txt"), report.boardText);
    const std::string text = testing::TemporaryFolder::Read(written.folder / "report.txt");
    // Each expected text ends in a newline, so a line with something extra at its end fails too.
    for (const char* line :
         {"quibblo 2.0.0\n", "display The X.Org Foundation 12101007, depth 24, 96 dpi\n", "screen board\n",
          "status Monitoring game\n", "strategy deep\n", "moves 0-3 1-4 4-2\n", "picture game-area.png\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " is not in\n" << text;
    }

    // The saved picture goes through the separate board tool, which shows that a report can be
    // read again from its files alone.
    const testing::ToolRun run = testing::RunTool(
        QUIBBLO_BOARD_TOOL, "read --board '" + (written.folder / "game-area.png").string() + "'", folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The picture gives layout, markers and grid; the moves are the program's
    // memory, which the report keeps in board.txt and report.txt.
    std::string withoutMoves = report.boardText;
    const std::string history = "history 1-4 4-2\n";
    ASSERT_NE(withoutMoves.find(history), std::string::npos) << withoutMoves;
    // Only the history line is cut out. Everything else in the board text must match the tool's
    // output to the letter.
    withoutMoves.erase(withoutMoves.find(history), history.size());
    EXPECT_EQ(run.out, withoutMoves);
}

TEST(BugReport, AScreenWithoutABoardHasNoBoardFile) {
    const auto scene = sim::ScreenScene(sim::Screen::Splash);
    GameOnFakeDesktop game(*scene);
    // The result is left unchecked because a splash screen has no board to read. The call is still
    // needed, as it fills in the screen that the report names.
    game.Read();
    const BugReport report = GatherBugReport(*game.board, *game.executor, game.reader->gameScreen);
    EXPECT_EQ(report.screen, "splash");
    EXPECT_TRUE(report.boardText.empty());

    const testing::TemporaryFolder folder;
    const BugReportWritten written = WriteBugReport(report, folder.Path(), kNoon);
    ASSERT_TRUE(written) << written.problem;
    EXPECT_TRUE(fs::exists(written.folder / "game-area.png"));
    EXPECT_FALSE(fs::exists(written.folder / "board.txt"));
    EXPECT_NE(testing::TemporaryFolder::Read(written.folder / "report.txt").find("board none\n"), std::string::npos);
}

// A window over the game would put what it shows into the report: no
// picture is taken then, and the report says why.
TEST(BugReport, AWindowOverTheGameAreaLeavesThePictureOut) {
    const auto scene = sim::LayoutScene(2);
    GameOnFakeDesktop game(*scene);
    ASSERT_TRUE(game.Read());
    platform::FakeWindowSetup terminal;
    terminal.title = "Terminal";
    terminal.className = "XTerm";
    // Over the game area's bottom-right corner only.
    terminal.outer = {kWindow.right - 60, kWindow.bottom - 60, kWindow.right + 300, kWindow.bottom + 200};
    // The terminal appears only after the read has succeeded, so the cover has to be noticed when
    // the report is gathered and not taken from the earlier read.
    game.desktop.AddWindow(terminal);

    const BugReport report = GatherBugReport(*game.board, *game.executor, game.reader->gameScreen);
    EXPECT_EQ(report.gameArea.outcome, GameAreaPicture::Outcome::Covered);
    EXPECT_TRUE(report.gameArea.image.Empty());
    const testing::TemporaryFolder folder;
    const BugReportWritten written = WriteBugReport(report, folder.Path(), kNoon);
    ASSERT_TRUE(written) << written.problem;
    EXPECT_FALSE(fs::exists(written.folder / "game-area.png"));
    EXPECT_NE(
        testing::TemporaryFolder::Read(written.folder / "report.txt").find("picture none, covered by another window\n"),
        std::string::npos);
}

TEST(BugReport, ReportsInTheSameSecondGetFoldersOfTheirOwnForTheUserAlone) {
    const testing::TemporaryFolder folder;
    // An untouched report has to be writable too. Its picture outcome is the one that report.txt
    // words as "no game".
    const BugReport report;
    const BugReportWritten first = WriteBugReport(report, folder.Path(), kNoon);
    const BugReportWritten second = WriteBugReport(report, folder.Path(), kNoon);
    ASSERT_TRUE(first && second);
    // The second report finds the name of that second taken and gets "-2" behind it, so the first
    // one is not overwritten.
    EXPECT_EQ(second.folder, folder.Path() / "20260612T120000Z-2");
    // The mask drops the set-id and sticky bits, which a folder can take over from its parent on
    // some systems. What remains must be read, write and search for the owner and nothing for
    // group or others.
    EXPECT_EQ(fs::status(first.folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(testing::TemporaryFolder::Read(first.folder / "report.txt").find("picture none, no game\n"),
              std::string::npos);
}

TEST(BugReport, AFolderThatCannotBeMadeIsReported) {
    const testing::TemporaryFolder folder;
    // A plain file holds the name that would have to be a folder, so making "reports/more" fails
    // whatever rights the user running the test has.
    const fs::path blocker = folder.Write("reports", "a file where the folder should be");
    const BugReportWritten written = WriteBugReport(BugReport{}, blocker / "more", kNoon);
    EXPECT_FALSE(written);
    EXPECT_NE(written.problem.find(blocker.string()), std::string::npos) << written.problem;
    // An empty path is refused as well. BugReportsFolder gives one when neither variable holds a
    // usable path.
    EXPECT_FALSE(WriteBugReport(BugReport{}, {}, kNoon));
}

TEST(BugReportsFolder, FollowsTheDataHomeOfTheUser) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    // An absolute XDG_DATA_HOME wins. An empty or relative one is passed over for .local/share
    // under the home folder, and a home that is empty or relative gives no folder at all, rather
    // than one that depends on the current directory.
    for (const Case& c : {Case{"/data", "/home/u", "/data/quibblo/reports"},
                          Case{"", "/home/u", "/home/u/.local/share/quibblo/reports"},
                          Case{"relative", "/home/u", "/home/u/.local/share/quibblo/reports"}, Case{"", "", ""},
                          Case{"", "-relative", ""}}) {
        EXPECT_EQ(BugReportsFolder(c.xdgDataHome, c.home), fs::path(c.folder)) << c.xdgDataHome << " " << c.home;
    }
}

TEST(ReportedSettings, KeepsTheOptionsAndLeavesOutWhatIsPrivate) {
    const testing::TemporaryFolder folder;
    folder.Write("Duzorovi.ini",
                 "[OPTIONS]\nPlaySpeed=500\nSoundFile=/home/alice/sounds/start.wav\n"
                 "[VantorDuzoroviRooms]\nClub=https://games.test/room?session=secret\n"
                 "Other=https://games.test/2\n");
    const std::string text = ReportedSettings(SettingsFile(SettingsLocation{folder.Path() / "Duzorovi.ini", {}}));
    EXPECT_NE(text.find("PlaySpeed=500\n"), std::string::npos) << text;
    EXPECT_NE(text.find("SoundFile=start.wav\n"), std::string::npos) << text;
    // AlwaysOnTop is not in the file written above, so this line shows that options at their
    // default value are reported too.
    EXPECT_NE(text.find("AlwaysOnTop=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2 rooms"), std::string::npos) << text;
    // The sound file keeps its name but loses its folders, which hold a user name. Of the rooms
    // only the number is left, without names or addresses.
    for (const char* secret : {"alice", "session", "Club", "games.test"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " is in\n" << text;
    }
}

}  // namespace
}  // namespace quibblo
