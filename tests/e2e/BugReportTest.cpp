// "Submit a bug report" from quibblo's Help menu in a real window: the report
// folder holds what quibblo saw of the demo game and of the X server, and the
// folder and the support page are handed to the desktop's opener, which the
// test replaces with a script that writes down its arguments.

// gtest before Xlib, whose macros clash with its names.
#include "e2e/MainWindowDesktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace quibblo::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kPlayHintFace = 215;
constexpr int kShowHintFace = 218;

// A PNG file's width and height, from its header.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {big(16), big(20)};
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BugReportTest : public MainWindowTest {
protected:
    // Taps a key with the given modifier held (0 for none).
    void Tap(const char* modifier, const char* key) {
        Display* display = client_->display();
        const auto code = [&](const char* name) { return XKeysymToKeycode(display, XStringToKeysym(name)); };
        if (modifier != nullptr) {
            XTestFakeKeyEvent(display, code(modifier), True, CurrentTime);
        }
        XTestFakeKeyEvent(display, code(key), True, CurrentTime);
        XTestFakeKeyEvent(display, code(key), False, CurrentTime);
        if (modifier != nullptr) {
            XTestFakeKeyEvent(display, code(modifier), False, CurrentTime);
        }
        XSync(display, False);
    }
};

TEST_F(BugReportTest, WritesWhatQuibbloSawAndOpensTheFolderAndTheSupportPage) {
    const fs::path opened = scratch_ / "opened.txt";

    StartGame({"--seed", "1"});
    StartQuibblo("[OPTIONS]\nAlwaysHint=0\n", {},
                 {"XDG_DATA_HOME=" + (scratch_ / "data").string(), RecordingOpener(opened)});
    for (int attempt = 0; attempt < 6 && game_->CountLines("screen playing") == 0; ++attempt) {
        ClickFace(kPlayHintFace);
        game_->WaitForLines("screen playing", 1, seconds(3));
    }
    ASSERT_TRUE(game_->WaitForLines("screen playing", 1, kShortWait)) << game_->Transcript();
    std::this_thread::sleep_for(seconds(2));
    const std::size_t before = game_->LineCount();
    ClickFace(kPlayHintFace);
    ASSERT_TRUE(game_->WaitForLines("move ", 1, kShortWait, before)) << "Play Hint played nothing";
    // The pieces settle (the game reports nothing for a while), then the
    // hint poll reads the still board.
    for (std::size_t lines = 0; lines != game_->LineCount();) {
        lines = game_->LineCount();
        std::this_thread::sleep_for(seconds(3));
    }
    std::this_thread::sleep_for(seconds(3));

    // The Help menu by its mnemonic, then its item "&Submit a bug report".
    const auto face = WaitForPicture(kShowHintFace, kShortWait);
    ASSERT_TRUE(face);
    Click({face->x - 4, face->y + 40});
    // A read while the button is down says "Waiting"; the next poll, two
    // seconds on, reads again. Two polls' time leaves room for a busy machine.
    std::this_thread::sleep_for(milliseconds(4500));
    Tap("Alt_L", "h");
    std::this_thread::sleep_for(milliseconds(500));
    Tap(nullptr, "s");
    // The two openers run side by side: their lines come in either order.
    const auto openerLines = [&] {
        std::vector<std::string> lines;
        std::istringstream text(ReadText(opened));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    ASSERT_TRUE(TestClient::WaitUntil([&] { return openerLines().size() >= 2; }, kShortWait))
        << "the opener was not started twice: " << ReadText(opened);

    const fs::path reports = scratch_ / "data" / "quibblo" / "reports";
    ASSERT_TRUE(fs::is_directory(reports));
    std::vector<fs::path> folders(fs::directory_iterator(reports), fs::directory_iterator{});
    ASSERT_EQ(folders.size(), 1u);
    const fs::path folder = folders.front();
    EXPECT_EQ(openerLines(),
              (std::vector<std::string>{"1:" + folder.string(), "1:https://news.quibblo.invalid/contact-support.php"}));

    // The picture is the game area alone: no frame, title or window over it.
    EXPECT_EQ(PngSize(folder / "game-area.png"), (std::pair{kGameAreaWidth, kGameAreaHeight}));
    EXPECT_NE(ReadText(folder / "board.txt").find("\ngrid\n"), std::string::npos);
    // Every move the game saw, in the report's form.
    std::string moves = "moves";
    for (const std::string& line : game_->Lines()) {
        if (line.rfind("move ", 0) == 0) {
            moves += " " + line.substr(5);
        }
    }
    const std::string report = ReadText(folder / "report.txt");
    const std::string vendor = ServerVendor(client_->display());
    for (const std::string& line : std::vector<std::string>{
             "quibblo 2.0.0\n", "display " + vendor, ", depth 24, ", "screen board\n", "status Monitoring game\n",
             "strategy classic\n", moves + "\n", "picture game-area.png\n", "[OPTIONS]\nAlwaysOnTop=1\n"}) {
        EXPECT_NE(report.find(line), std::string::npos) << line << " is not in\n" << report;
    }

    // A window over a corner of the game: what it shows stays out of the
    // report, which says why there is no picture.
    const platform::Rect area = GameAreaOnScreen();
    const Window terminal = client_->Create({.title = "Terminal",
                                             .className = "XTerm",
                                             .x = area.right - 80,
                                             .y = area.bottom - 60,
                                             .width = 300,
                                             .height = 200,
                                             .background = client_->Colour(0, 0, 0)});
    client_->MapManagedAndWait(terminal);
    // The new window took the keyboard: the menu's keys go to quibblo again.
    ASSERT_TRUE(TestClient::WaitUntil(
        [&] {
            desktop_->BringToForeground(quibbloWindow_);
            return desktop_->ForegroundWindow() == quibbloWindow_;
        },
        kShortWait));
    // On a busy machine the menu may open after its item's key has gone by:
    // asked again until a report comes.
    for (int attempt = 0; attempt < 3 && openerLines().size() < 4; ++attempt) {
        Tap("Alt_L", "h");
        std::this_thread::sleep_for(milliseconds(1000));
        Tap(nullptr, "s");
        TestClient::WaitUntil([&] { return openerLines().size() >= 4; }, seconds(5));
    }
    ASSERT_GE(openerLines().size(), 4u) << "no second report: " << ReadText(opened);
    for (const fs::path& covered : fs::directory_iterator(reports)) {
        if (covered == folder) {
            continue;
        }
        EXPECT_FALSE(fs::exists(covered / "game-area.png"));
        EXPECT_NE(ReadText(covered / "report.txt").find("picture none, covered by another window\n"), std::string::npos)
            << ReadText(covered / "report.txt");
    }
}

}  // namespace
}  // namespace quibblo::testing
