// The news ticker in quibblo's real window: a local HTTPS server with a
// certificate authority of its own serves the ticker file, quibblo trusts
// that authority through QUIBBLO_CA_FILE, and screenshots show the strip.

// gtest before Xlib, whose macros clash with its names.
#include "e2e/MainWindowDesktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <ctime>
#include <fstream>
#include <thread>

namespace quibblo::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::uint32_t kStripRed = 0xFF0000;
constexpr int kCollapseFace = 210;
constexpr int kExpandFace = 213;

// A ticker file date line for now plus the given hours, in local time.
std::string TickerDate(int hoursFromNow) {
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(hoursFromNow) * 3600;
    std::tm local{};
    localtime_r(&when, &local);
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900) + " " + std::to_string(local.tm_hour) + ":" +
           std::to_string(local.tm_min);
}

std::string Item(int startHours, int endHours, int duration, const std::string& tag, const std::string& text) {
    return TickerDate(startHours) + "\n" + TickerDate(endHours) + "\n" + std::to_string(duration) + "\n" + tag + "\n" +
           text + "\n";
}

class TickerStripTest : public MainWindowTest {
protected:
    void TearDown() override {
        if (server_process_ && HasFailure()) {
            std::cerr << "the ticker server printed:\n" << server_process_->Transcript();
        }
        MainWindowTest::TearDown();
        server_process_.reset();
    }

    // Starts the HTTPS server in a mode of ticker_server.py; its site.
    std::string StartServer(const std::vector<std::string>& mode) {
        std::vector<std::string> argv{QUIBBLO_PYTHON_PATH, QUIBBLO_TICKER_SERVER, scratch_.string()};
        argv.insert(argv.end(), mode.begin(), mode.end());
        server_process_ = OutputProcess::Start(argv, {});
        if (!server_process_ || !server_process_->WaitForLines("serving ", 1, kShortWait)) {
            ADD_FAILURE() << "the ticker server did not start";
            return {};
        }
        for (const std::string& line : server_process_->Lines()) {
            if (line.rfind("serving ", 0) == 0) {
                return "https://127.0.0.1:" + line.substr(8);
            }
        }
        return {};
    }

    std::string ServeFile(const std::string& text) {
        const auto file = scratch_ / "ticker.txt";
        std::ofstream(file) << text;
        return StartServer({"ok", file.string()});
    }

    void StartQuibbloWithTicker(const std::string& site) {
        StartQuibblo("[VENDOR]\nSite=" + site + "\n", {}, {"QUIBBLO_CA_FILE=" + (scratch_ / "ca.pem").string()});
    }

    // The bottom band of quibblo's window, where the strip lies.
    ScreenShot ShootStatusBand() const {
        platform::Rect area = QuibbloWindowInfo()->outer;
        area.top = area.bottom - 24;
        return Shoot(area);
    }

    static int RedPixels(const ScreenShot& shot) {
        return static_cast<int>(std::count(shot.pixels.begin(), shot.pixels.end(), kStripRed));
    }

    bool StripShown() const { return RedPixels(ShootStatusBand()) > 500; }

    bool RequestsArrived() const { return server_process_->CountLines("request /tickertext/ticker.txt") > 0; }

    std::unique_ptr<OutputProcess> server_process_;
};

TEST_F(TickerStripTest, ShowsTheCurrentItemsScrollingAndEndsWhenTheyExpire) {
    const std::string site =
        ServeFile(Item(-24, 24, 6, "ALL", "Quibblo news: a long line that cannot fit the narrow strip at the bottom") +
                  Item(-24, 24, 60, "all", "a tag in lower case never shows") +
                  Item(-48, -24, 60, "VANTOR", "an item that has ended never shows"));
    ASSERT_FALSE(site.empty());
    StartQuibbloWithTicker(site);
    ASSERT_TRUE(TestClient::WaitUntil([&] { return StripShown(); }, kShortWait)) << "no strip over the status line";
    EXPECT_TRUE(RequestsArrived());

    const ScreenShot first = ShootStatusBand();
    std::this_thread::sleep_for(milliseconds(600));
    const ScreenShot later = ShootStatusBand();
    EXPECT_TRUE(StripShown());
    EXPECT_NE(first.pixels, later.pixels) << "the strip's text does not move";

    // Six seconds of rotation, then the strip goes and the status line shows.
    EXPECT_TRUE(TestClient::WaitUntil([&] { return !StripShown(); }, seconds(15))) << "the strip stays";
    std::this_thread::sleep_for(seconds(2));
    EXPECT_FALSE(StripShown()) << "the strip came back";
}

TEST_F(TickerStripTest, NothingCurrentShowsNoStrip) {
    const std::string site = ServeFile(Item(24, 48, 60, "ALL", "not yet"));
    ASSERT_FALSE(site.empty());
    StartQuibbloWithTicker(site);
    ASSERT_TRUE(TestClient::WaitUntil([&] { return RequestsArrived(); }, kShortWait));
    for (int look = 0; look < 10; ++look) {
        std::this_thread::sleep_for(milliseconds(200));
        ASSERT_FALSE(StripShown()) << "a strip for an item that has not started";
    }
}

// The download verifies the server's certificate: without its authority
// the file is never fetched.
TEST_F(TickerStripTest, AServerOutsideTheTrustedAuthoritiesGivesNoStrip) {
    const std::string site = ServeFile(Item(-24, 24, 60, "ALL", "news"));
    ASSERT_FALSE(site.empty());
    StartQuibblo("[VENDOR]\nSite=" + site + "\n");
    std::this_thread::sleep_for(seconds(4));
    EXPECT_FALSE(RequestsArrived());
    EXPECT_FALSE(StripShown());
}

TEST_F(TickerStripTest, HoldingCtrlAtStartDownloadsNothing) {
    const std::string site = ServeFile(Item(-24, 24, 60, "ALL", "news"));
    ASSERT_FALSE(site.empty());
    Display* display = client_->display();
    const unsigned int control = XKeysymToKeycode(display, XStringToKeysym("Control_L"));
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XSync(display, False);
    StartQuibbloWithTicker(site);
    std::this_thread::sleep_for(seconds(3));
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(seconds(2));
    EXPECT_FALSE(RequestsArrived()) << "quibblo asked for the ticker file with Ctrl held";
    EXPECT_FALSE(StripShown());
}

// A server that keeps quibblo waiting, floods it or answers nonsense: the
// window goes on answering the user, no strip shows, and closing it ends
// the program at once.
TEST_F(TickerStripTest, BadServersLeaveTheWindowResponsiveWithoutAStrip) {
    for (const char* mode : {"hang", "huge", "garbage"}) {
        SCOPED_TRACE(mode);
        const std::string site = StartServer({mode});
        ASSERT_FALSE(site.empty());
        StartQuibbloWithTicker(site);
        ASSERT_TRUE(TestClient::WaitUntil([&] { return RequestsArrived(); }, kShortWait));
        std::this_thread::sleep_for(seconds(1));

        ClickFace(kCollapseFace);
        EXPECT_TRUE(WaitForPicture(kExpandFace, kShortWait)) << "the window does not answer its buttons";
        ClickFace(kExpandFace);
        EXPECT_TRUE(WaitForPicture(kCollapseFace, kShortWait));
        EXPECT_FALSE(StripShown());

        CloseQuibblo();
        const auto status = quibblo_->WaitForExit(seconds(5));
        ASSERT_TRUE(status.has_value()) << "quibblo did not end promptly";
        EXPECT_EQ(*status, 0);
        quibblo_.reset();
        server_process_.reset();
    }
}

}  // namespace
}  // namespace quibblo::testing
