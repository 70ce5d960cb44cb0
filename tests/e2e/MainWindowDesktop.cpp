// Before Xlib, whose None macro clashes with its names.
#include "resources/ResourceLibrary.h"

#include "e2e/MainWindowDesktop.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace quibblo::testing {
namespace {

constexpr const char* kQuibbloClass = "Quibblo";
constexpr int kCollapseFace = 210;
constexpr int kExpandFace = 213;

// Resource colours are 0x00BBGGRR; the shot holds 0x00RRGGBB.
std::uint32_t ToShotColour(std::uint32_t colourRef) {
    // Swaps the outer two bytes and keeps the middle one: 0x00DC6E28 becomes 0x00286EDC. The top
    // byte is dropped, so the result can be compared directly with a shot's pixels.
    return ((colourRef & 0xFF) << 16) | (colourRef & 0xFF00) | ((colourRef >> 16) & 0xFF);
}

}  // namespace

void MainWindowTest::SetUp() {
    GameDesktopTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) {
        return;
    }
    // The test's name is part of the path, so tests with different names keep their settings and
    // scripts apart.
    scratch_ = std::filesystem::temp_directory_path() /
               ("quibblo-main-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch_);
    settingsFile_ = scratch_ / "Duzorovi.ini";
}

void MainWindowTest::TearDown() {
    if (quibblo_ && HasFailure()) {
        std::cerr << "quibblo printed:\n" << quibblo_->Transcript();
    }
    // quibblo ends before the base class takes the X server down, and the scratch folder goes
    // last, once no program started here can still write to it. The error code overload keeps a
    // failed removal from throwing.
    quibblo_.reset();
    GameDesktopTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

void MainWindowTest::StartQuibblo(const std::string& settings, const std::vector<std::string>& args,
                                  const std::vector<std::string>& environment) {
    // The temporary stream closes at the end of this statement, so the settings are written out
    // before quibblo starts. Text from an earlier start is replaced.
    std::ofstream(settingsFile_) << settings;
    std::vector<std::string> argv{QUIBBLO_PATH, "--settings", settingsFile_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env{
        "DISPLAY=" + server_->DisplayName(), "GDK_BACKEND=x11", "NO_AT_BRIDGE=1",
        std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + QUIBBLO_LSAN_SUPPRESSIONS};
    env.insert(env.end(), quibbloEnvironment_.begin(), quibbloEnvironment_.end());
    env.insert(env.end(), environment.begin(), environment.end());
    quibblo_ = OutputProcess::Start(argv, env);
    ASSERT_NE(quibblo_, nullptr);
    const bool shown = TestClient::WaitUntil(
        [&] {
            for (const platform::WindowInfo& window : desktop_->TopLevelWindows()) {
                if (window.className == kQuibbloClass && window.visible) {
                    quibbloWindow_ = window.handle;
                    return true;
                }
            }
            return false;
        },
        kShortWait);
    ASSERT_TRUE(shown) << "quibblo's window did not show\n" << quibblo_->Transcript();
    // A visible window may not be painted yet. It counts as ready once a picture of it holds the
    // collapse or the expand face; either will do, so both states of the window are accepted.
    const bool skinned = TestClient::WaitUntil(
        [&] {
            const ScreenShot shot = ShootQuibblo();
            return !Find(shot, kCollapseFace, false, false).empty() || !Find(shot, kExpandFace, false, false).empty();
        },
        kShortWait);
    const auto window = QuibbloWindowInfo();
    ASSERT_TRUE(skinned) << "quibblo's window shows no collapse or expand button; window at " << window->outer.left
                         << "," << window->outer.top << " size " << window->outer.Width() << "x"
                         << window->outer.Height() << ", picture taken " << ShootQuibblo().pixels.size();
}

ScreenShot MainWindowTest::Shoot(const platform::Rect& area) const {
    ScreenShot shot;
    const platform::Size screen = desktop_->PrimaryScreenSize();
    // The area is cut to the screen: one from -10 to 200 across becomes 0 to 200. The shot keeps
    // the cut area, so positions found in it are still screen coordinates. If nothing is left or
    // the capture fails, the shot comes back empty.
    shot.area = {std::max(0, area.left), std::max(0, area.top), std::min(screen.width, area.right),
                 std::min(screen.height, area.bottom)};
    platform::ScreenPixels pixels;
    if (shot.area.Width() <= 0 || shot.area.Height() <= 0 || !desktop_->CaptureScreen(shot.area, pixels)) {
        shot.area = {};
        return shot;
    }
    shot.pixels.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        // The captured rows run from the bottom up: in a picture 500 high, row 0 of the shot is
        // read from row 499. Each pixel takes four bytes, blue, green and red first, and the
        // fourth is ignored.
        const std::uint8_t* row =
            pixels.bytes.data() + static_cast<std::size_t>(pixels.height - 1 - y) * pixels.width * 4;
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            shot.pixels[static_cast<std::size_t>(y) * pixels.width + x] =
                (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
        }
    }
    return shot;
}

// Returns the top-left corner of every exact match, in screen coordinates. The scan goes row by
// row, so the first entry is the topmost match and, within that row, the leftmost. A picture that
// cannot be loaded or an empty shot gives an empty list, the same as no match.
std::vector<platform::Point> MainWindowTest::Find(const ScreenShot& shot, int resourceId, bool icon, bool transparent) {
    std::vector<platform::Point> found;
    const auto picture = LoadResourceImage(icon ? ResourceType::Icon : ResourceType::Bitmap, resourceId);
    if (!picture || shot.pixels.empty()) {
        return found;
    }
    std::vector<std::uint32_t> wanted(picture->pixels.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        wanted[i] = ToShotColour(picture->pixels[i]);
    }
    // For a transparent search, the colour of the picture's top-left pixel stands for "anything
    // may be here".
    const std::uint32_t clear = wanted.front();
    // The first pixel that must match, to rule most places out at once.
    std::size_t first = 0;
    while (transparent && first < wanted.size() && wanted[first] == clear) {
        ++first;
    }
    // Turns the index into a column and a row: with a width of 80, index 163 is column 3, row 2.
    const int fx = static_cast<int>(first % picture->width);
    const int fy = static_cast<int>(first / picture->width);
    // The picture has to lie wholly inside the shot: one 20 high in an area ending at 100 is tried
    // down to y = 80.
    for (int y = shot.area.top; y + picture->height <= shot.area.bottom; ++y) {
        for (int x = shot.area.left; x + picture->width <= shot.area.right; ++x) {
            if (shot.At(x + fx, y + fy) != wanted[first]) {
                continue;
            }
            bool match = true;
            for (int j = 0; j < picture->height && match; ++j) {
                for (int i = 0; i < picture->width && match; ++i) {
                    const std::uint32_t w = wanted[static_cast<std::size_t>(j) * picture->width + i];
                    match = (transparent && w == clear) || shot.At(x + i, y + j) == w;
                }
            }
            if (match) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

// Takes a new picture at each poll, so it also finds a face that appears or moves during the wait.
// The result is empty if the time runs out.
std::optional<platform::Point> MainWindowTest::WaitForPicture(int resourceId, std::chrono::milliseconds timeout) {
    std::optional<platform::Point> where;
    TestClient::WaitUntil(
        [&] {
            const auto found = Find(ShootQuibblo(), resourceId, false, false);
            if (!found.empty()) {
                where = found.front();
            }
            return where.has_value();
        },
        timeout);
    return where;
}

// The pauses leave the program time to handle the motion before the press, and keep the button
// down for a moment as a user would.
void MainWindowTest::Click(platform::Point point) {
    MovePointer(point.x, point.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetPrimaryButton(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    SetPrimaryButton(false);
}

// Waits for the face, then clicks 40 to the right and 13 below its top-left corner: a face found
// at (600, 200) is clicked at (640, 213). The assertion returns only from this method, so a caller
// goes on after a failure unless it checks.
void MainWindowTest::ClickFace(int faceId) {
    const auto where = WaitForPicture(faceId, kShortWait);
    ASSERT_TRUE(where.has_value()) << "face " << faceId << " is not on the screen";
    Click({where->x + 40, where->y + 13});
}

// Sends the message a window manager sends when its close button is pressed, so quibblo can go
// through its own closing steps. The call returns once the message is on its way; a caller that
// needs the program gone has to wait for its exit.
void MainWindowTest::CloseQuibblo() {
    Display* display = client_->display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(quibbloWindow_);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, static_cast<Window>(quibbloWindow_), False, NoEventMask, &event);
    XFlush(display);
}

// Returns a PATH entry for StartQuibblo's environment. The script's folder comes first in it, so a
// lookup of xdg-open finds the script before the desktop's own.
std::string MainWindowTest::RecordingOpener(const std::filesystem::path& record) const {
    const std::filesystem::path opener = scratch_ / "bin" / "xdg-open";
    std::filesystem::create_directories(opener.parent_path());
    // Each start appends one line with the number of arguments and the first of them: a single
    // argument /tmp/a is recorded as "1:/tmp/a".
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" >> '" << record.string() << "'\n";
    // A newly written file is not executable, and the script could not be started without this.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    return "PATH=" + opener.parent_path().string() + ":" + std::getenv("PATH");
}

// Reads the file anew at each call, so it shows what has been saved up to now. A file that cannot
// be opened gives an empty text.
std::string MainWindowTest::SettingsText() const {
    std::ifstream in(settingsFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quibblo::testing
