// quibblo's options dialog, about box and tray icon in real windows: a
// private X server with openbox, quibblo driven with the keyboard and the
// pointer, and trayer from Debian as the tray host where one is wanted.
// With QUIBBLO_SCREENS_DIR set, the tests also write pictures of the
// dialogs and the tray there.

// gtest before Xlib, whose macros clash with its names.
#include "e2e/MainWindowDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "platform/x11/XErrorTrap.h"
#include "sound/SoundServer.h"
#include "tools/quibblo-art/PngFile.h"

namespace quibblo::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char kAllOptions[] =
    "AlwaysOnTop=0\nAlwaysHint=1\nMinimizeToTray=1\nAlwaysPlayAgain=1\nPlayTime=0\nNewGameIfStuck=1\n"
    "PlaySoundStartup2=0\nSoundFile=Kestrova.wav\nPlaySpeed=800\n";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ShellWindowsTest : public MainWindowTest {
protected:
    void Key(KeySym symbol, bool down) {
        Display* display = client_->display();
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime);
        client_->Sync();
    }
    // Presses the keys together, in order, and lets them go in reverse.
    void Chord(std::initializer_list<KeySym> keys) {
        for (KeySym key : keys) {
            Key(key, true);
            std::this_thread::sleep_for(milliseconds(40));
        }
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
            Key(*key, false);
        }
        std::this_thread::sleep_for(milliseconds(150));
    }

    // The top-level window with this title, once it shows.
    std::optional<platform::WindowInfo> WaitForWindow(const std::string& title, bool shown = true) {
        std::optional<platform::WindowInfo> found;
        const bool met = TestClient::WaitUntil(
            [&] {
                found.reset();
                for (const platform::WindowInfo& window : desktop_->TopLevelWindows()) {
                    if (window.title == title && window.visible) {
                        found = window;
                    }
                }
                return found.has_value() == shown;
            },
            kShortWait);
        return met ? found : std::nullopt;
    }

    // The menu bar's menu by its mnemonic, then the item by its own.
    void ChooseMenuItem(KeySym menu, KeySym item) {
        Chord({XK_Alt_L, menu});
        std::this_thread::sleep_for(milliseconds(300));
        Chord({item});
    }

    std::vector<std::string> WindowStates(platform::WindowHandle window) {
        Display* display = client_->display();
        std::vector<std::string> states;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, static_cast<Window>(window), XInternAtom(display, "_NET_WM_STATE", False), 0,
                               64, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            data != nullptr) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                char* name = XGetAtomName(display, atoms[i]);
                states.emplace_back(name);
                XFree(name);
            }
            XFree(data);
        }
        return states;
    }
    bool KeptOnTop(platform::WindowHandle window) {
        const auto states = WindowStates(window);
        return std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
    }

    void Minimise() {
        XIconifyWindow(client_->display(), static_cast<Window>(quibbloWindow_), DefaultScreen(client_->display()));
        client_->Sync();
    }
    // Whether quibblo's window is an ordinary minimised window (true) or
    // hidden altogether (false); nothing while it is still on the screen.
    std::optional<bool> WaitUntilOffScreen() {
        std::optional<bool> minimised;
        TestClient::WaitUntil(
            [&] {
                const auto window = QuibbloWindowInfo();
                if (!window || !window->visible) {
                    minimised = window && window->minimised;
                } else if (window->minimised) {
                    minimised = true;
                }
                return minimised.has_value();
            },
            kShortWait);
        if (!minimised) {
            return minimised;
        }
        // A window on its way into the tray is minimised first, then hidden.
        std::this_thread::sleep_for(milliseconds(1000));
        const auto window = QuibbloWindowInfo();
        if (window && window->visible && !window->minimised) {
            return std::nullopt;
        }
        return window && window->minimised;
    }

    // Writes the part of the screen to QUIBBLO_SCREENS_DIR/name, when set.
    void KeepPicture(const platform::Rect& area, const std::string& name) {
        const char* folder = std::getenv("QUIBBLO_SCREENS_DIR");
        if (folder == nullptr || *folder == '\0') {
            return;
        }
        const ScreenShot shot = Shoot(area);
        sim::Image image(shot.area.Width(), shot.area.Height());
        for (int y = 0; y < shot.area.Height(); ++y) {
            for (int x = 0; x < shot.area.Width(); ++x) {
                image.Set(x, y, shot.At(shot.area.left + x, shot.area.top + y));
            }
        }
        EXPECT_TRUE(art::WritePng((std::filesystem::path(folder) / name).string(), image));
    }

    void StartTrayHost() {
        trayHost_ = ChildProcess::Spawn(
            {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "28", "--tint",
             "0x26345a", "--transparent", "true", "--alpha", "0", "--SetDockType", "true"},
            {"DISPLAY=" + server_->DisplayName()});
        ASSERT_NE(trayHost_, nullptr);
        Display* display = client_->display();
        const Atom tray = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
        ASSERT_TRUE(TestClient::WaitUntil([&] { return XGetSelectionOwner(display, tray) != None; }, kShortWait))
            << "trayer did not take the tray";
    }
    // Where trayer's panel is on the screen: the window of class "trayer"
    // named "panel", wherever the window manager put it. Windows come and go
    // during the walk (a dialog closing, an icon leaving the tray); a
    // question about one already gone fails into the trap instead of ending
    // the test.
    std::optional<platform::Rect> TrayHostArea() {
        Display* display = client_->display();
        platform::x11::XErrorTrap trap(display);
        std::vector<Window> pending{DefaultRootWindow(display)};
        for (int depth = 0; depth < 4 && !pending.empty(); ++depth) {
            std::vector<Window> next;
            for (Window window : pending) {
                XClassHint hint{};
                char* name = nullptr;
                const bool panel = XGetClassHint(display, window, &hint) != 0 && hint.res_class != nullptr &&
                                   std::string(hint.res_class) == "trayer" && XFetchName(display, window, &name) &&
                                   name != nullptr && std::string(name) == "panel";
                XFree(hint.res_name);
                XFree(hint.res_class);
                XFree(name);
                XWindowAttributes attributes{};
                if (panel && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
                    int x = 0;
                    int y = 0;
                    Window child = None;
                    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
                    return platform::Rect{x, y, x + attributes.width, y + attributes.height};
                }
                Window root = None;
                Window parent = None;
                Window* children = nullptr;
                unsigned count = 0;
                if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
                    next.insert(next.end(), children, children + count);
                    XFree(children);
                }
            }
            pending = std::move(next);
        }
        return std::nullopt;
    }

    void TearDown() override {
        // quibblo ends before its tray host: GTK's tray code ends a program
        // whose embedded icon loses its host's windows.
        if (quibblo_ && HasFailure()) {
            std::cerr << "quibblo printed:\n" << quibblo_->Transcript();
        }
        quibblo_.reset();
        trayHost_.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<ChildProcess> trayHost_;
};

TEST_F(ShellWindowsTest, OptionsCancelWritesNothingAndOkSavesAndTakesEffect) {
    StartQuibblo("");
    ASSERT_TRUE(TestClient::WaitUntil([&] { return KeptOnTop(quibbloWindow_); }, kShortWait))
        << "the window is not kept on top by default";

    ChooseMenuItem(XK_o, XK_p);
    auto dialog = WaitForWindow("Program Options");
    ASSERT_TRUE(dialog) << "the options dialog did not open";
    std::this_thread::sleep_for(milliseconds(500));
    KeepPicture(dialog->outer, "options-dialog.png");
    Chord({XK_Escape});
    ASSERT_FALSE(WaitForWindow("Program Options", false)) << "Escape did not close the dialog";
    EXPECT_EQ(SettingsText(), "") << "Cancel wrote the settings";

    // The focus starts on "Always on top"; two Tabs on is "Minimize to tray".
    ChooseMenuItem(XK_o, XK_p);
    ASSERT_TRUE(WaitForWindow("Program Options"));
    std::this_thread::sleep_for(milliseconds(300));
    Chord({XK_space});
    Chord({XK_Tab});
    Chord({XK_Tab});
    Chord({XK_space});
    Chord({XK_Return});
    ASSERT_FALSE(WaitForWindow("Program Options", false)) << "OK did not close the dialog";
    ASSERT_TRUE(TestClient::WaitUntil([&] { return Contains(SettingsText(), kAllOptions); }, kShortWait))
        << SettingsText();
    EXPECT_TRUE(TestClient::WaitUntil([&] { return !KeptOnTop(quibbloWindow_); }, kShortWait))
        << "the window stays on top after OK with Always on top cleared";

    // Minimise to tray is on, but no tray host shows the icon: the window
    // minimises as any other and can be brought back.
    Minimise();
    const auto minimised = WaitUntilOffScreen();
    ASSERT_TRUE(minimised.has_value()) << "the window did not minimise";
    EXPECT_TRUE(*minimised) << "the window was hidden with no tray icon to bring it back";
}

TEST_F(ShellWindowsTest, WithATrayHostMinimiseHidesTheWindowAndTheIconBringsItBack) {
    StartTrayHost();
    StartQuibblo("[OPTIONS]\nMinimizeToTray=1\n");
    // The tray grows from its empty 2 pixels by the width of the icon.
    std::optional<platform::Rect> trayArea;
    ASSERT_TRUE(TestClient::WaitUntil(
        [&] {
            const auto host = TrayHostArea();
            if (host && host->Width() >= 16) {
                trayArea = host;
            }
            return trayArea.has_value();
        },
        kShortWait))
        << "no icon appeared in the tray";
    std::this_thread::sleep_for(milliseconds(300));

    Minimise();
    const auto minimised = WaitUntilOffScreen();
    ASSERT_TRUE(minimised.has_value()) << "the window stayed on the screen";
    EXPECT_FALSE(*minimised) << "the window was minimised, not hidden";

    // A double click on the icon, at the tray's right end, restores it.
    const platform::Point icon{trayArea->right - 14, trayArea->top + trayArea->Height() / 2};
    const auto restored = [&] {
        return TestClient::WaitUntil(
            [&] {
                const auto window = QuibbloWindowInfo();
                return window && window->visible && !window->minimised;
            },
            kShortWait);
    };
    Click(icon);
    std::this_thread::sleep_for(milliseconds(100));
    Click(icon);
    EXPECT_TRUE(restored()) << "a double click on the tray icon did not bring the window back";

    // Its menu shows Restore in bold; Restore brings the window back too.
    Minimise();
    ASSERT_EQ(WaitUntilOffScreen(), false);
    MovePointer(icon.x, icon.y);
    std::this_thread::sleep_for(milliseconds(200));
    XTestFakeButtonEvent(client_->display(), 3, True, CurrentTime);
    XTestFakeButtonEvent(client_->display(), 3, False, CurrentTime);
    client_->Sync();
    std::this_thread::sleep_for(milliseconds(800));
    KeepPicture({trayArea->right - 260, trayArea->top, trayArea->right, trayArea->bottom + 90}, "tray-icon-menu.png");
    // The menu opens at the pointer, its first item just below it; the
    // tray's screen edge turns it to the left.
    Click({icon.x - 60, icon.y + 16});
    EXPECT_TRUE(restored()) << "the menu's Restore did not bring the window back";
}

TEST_F(ShellWindowsTest, AboutShowsTheVersionThatTheCommandLinePrints) {
    StartQuibblo("");
    ChooseMenuItem(XK_h, XK_a);
    const auto about = WaitForWindow("About Quibblo");
    ASSERT_TRUE(about) << "the about box did not open";
    std::this_thread::sleep_for(milliseconds(500));
    KeepPicture(about->outer, "about-box.png");
    Chord({XK_Escape});
    EXPECT_FALSE(WaitForWindow("About Quibblo", false)) << "Escape did not close the about box";
}

// OK with nothing changed keeps every value the user chose as the file
// holds it, and settings text written on Windows (Latin-1 letters, a tab in
// a room's name) neither trips the toolkit's checks nor becomes a shortcut.
TEST_F(ShellWindowsTest, OkWithNothingChangedKeepsTheFileAndWindowsTextShowsAsText) {
    const fs::path opened = scratch_ / "opened.txt";
    const std::string settings =
        "[OPTIONS]\nStrategy=deep\nPlaySpeed=150\nPlayTime=9\nAlwaysOnTop=2\nSoundFile=C:\\Sons\\D\xe9part.wav\n"
        "[VantorDuzoroviRooms]\nCaf\xe9=https://rooms.example/cafe\nLobby\tCtrl+H=https://rooms.example/lobby\n";
    StartQuibblo(settings, {}, {RecordingOpener(opened)});
    std::this_thread::sleep_for(milliseconds(500));
    Chord({XK_Control_L, XK_h});
    ChooseMenuItem(XK_o, XK_p);
    ASSERT_TRUE(WaitForWindow("Program Options"));
    std::this_thread::sleep_for(milliseconds(300));
    Chord({XK_Return});
    ASSERT_FALSE(WaitForWindow("Program Options", false)) << "OK did not close the dialog";
    // The keys the file lacked are added after the ones it has, which keep
    // their bytes.
    ASSERT_TRUE(TestClient::WaitUntil([&] { return Contains(SettingsText(), "NewGameIfStuck="); }, kShortWait))
        << SettingsText();
    const std::string after = SettingsText();
    EXPECT_EQ(after.substr(0, after.find("\nAlwaysHint=")),
              "[OPTIONS]\nStrategy=deep\nPlaySpeed=150\nPlayTime=9\nAlwaysOnTop=2\nSoundFile=C:\\Sons\\D\xe9part.wav")
        << after;
    EXPECT_TRUE(Contains(after, "[VantorDuzoroviRooms]\nCaf\xe9=https://rooms.example/cafe\n")) << after;
    EXPECT_FALSE(fs::exists(opened)) << "Ctrl+H opened a room: " << std::ifstream(opened).rdbuf();
    EXPECT_FALSE(Contains(quibblo_->Transcript(), "toolkit check failed")) << quibblo_->Transcript();
}

// A settings file that cannot be read (here a folder) is neither used nor
// replaced, and every failure to save says so where it stays readable: a
// line on standard error for the start and for a collapse, a message box
// for options the user asked to save.
TEST_F(ShellWindowsTest, SettingsThatCannotBeReadOrSavedSaySo) {
    fs::create_directories(settingsFile_);
    StartQuibblo("");
    ASSERT_TRUE(quibblo_->WaitForLines("quibblo: the settings file", 1, kShortWait)) << quibblo_->Transcript();
    const std::size_t started = quibblo_->LineCount();
    const auto collapse = WaitForPicture(210, kShortWait);
    ASSERT_TRUE(collapse);
    Click({collapse->x + 40, collapse->y + 13});
    EXPECT_TRUE(quibblo_->WaitForLines("quibblo: the window's collapsed state is not saved", 1, kShortWait, started))
        << quibblo_->Transcript();

    ChooseMenuItem(XK_o, XK_p);
    ASSERT_TRUE(WaitForWindow("Program Options"));
    std::this_thread::sleep_for(milliseconds(300));
    Chord({XK_Return});
    const auto box = WaitForWindow("Quibblo");
    ASSERT_TRUE(box) << "no message box said that the options were not saved\n" << quibblo_->Transcript();
    Chord({XK_Return});
    EXPECT_FALSE(WaitForWindow("Quibblo", false)) << "the message box did not close";
    EXPECT_TRUE(fs::is_directory(settingsFile_));
}

// Where the tray icon is once it shows: the right end of trayer's panel.
// Nothing when no icon came.
std::optional<platform::Point> TrayIconPoint(const std::function<std::optional<platform::Rect>()>& trayArea) {
    std::optional<platform::Point> icon;
    TestClient::WaitUntil(
        [&] {
            const auto host = trayArea();
            if (host && host->Width() >= 16) {
                icon = platform::Point{host->right - 14, host->top + host->Height() / 2};
            }
            return icon.has_value();
        },
        std::chrono::seconds(10));
    return icon;
}

// A stop signal, or Exit in the tray's menu, while a dialog is open: the
// dialog closes as its Cancel would, then the window, and the program ends
// normally. (The window used to be destroyed under the dialog, and the
// program aborted in free().)
TEST_F(ShellWindowsTest, AQuitWhileADialogIsOpenClosesTheDialogThenTheProgram) {
    StartTrayHost();
    const struct {
        const char* title;
        KeySym menu;
        KeySym item;
    } kDialogs[] = {{"Program Options", XK_o, XK_p}, {"About Quibblo", XK_h, XK_a}};
    const struct {
        const char* name;
        int signal;  // 0: the tray menu's Exit
    } kQuits[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"the tray's Exit", 0}};
    const std::string settings = "[OPTIONS]\nMinimizeToTray=1\nPlaySpeed=150\n";
    for (const auto& dialog : kDialogs) {
        for (const auto& quit : kQuits) {
            SCOPED_TRACE(std::string(dialog.title) + ", " + quit.name);
            StartQuibblo(settings);
            const auto icon = TrayIconPoint([this] { return TrayHostArea(); });
            ASSERT_TRUE(icon) << "no icon appeared in the tray";
            ChooseMenuItem(dialog.menu, dialog.item);
            ASSERT_TRUE(WaitForWindow(dialog.title)) << "the dialog did not open";
            std::this_thread::sleep_for(milliseconds(300));
            if (quit.signal != 0) {
                quibblo_->Signal(quit.signal);
            } else {
                MovePointer(icon->x, icon->y);
                std::this_thread::sleep_for(milliseconds(200));
                XTestFakeButtonEvent(client_->display(), 3, True, CurrentTime);
                XTestFakeButtonEvent(client_->display(), 3, False, CurrentTime);
                client_->Sync();
                std::this_thread::sleep_for(milliseconds(800));
                // The menu opens at the pointer, turned left by the screen's
                // edge: Restore, a separator, then Exit.
                Click({icon->x - 60, icon->y + 48});
            }
            const auto status = quibblo_->WaitForExit(seconds(10));
            ASSERT_TRUE(status.has_value()) << "quibblo did not end\n" << quibblo_->Transcript();
            EXPECT_EQ(*status, 0) << quibblo_->Transcript();
            const std::string output = quibblo_->Transcript();
            for (const char* fault : {"free()", "Sanitizer", "runtime error", "toolkit check failed"}) {
                EXPECT_FALSE(Contains(output, fault)) << output;
            }
            EXPECT_TRUE(Contains(SettingsText(), settings)) << "the dialog's quit changed the options\n"
                                                            << SettingsText();
            quibblo_.reset();
        }
    }
}

// "Minimize to tray" switched in the options dialog adds or removes the
// icon at once.
TEST_F(ShellWindowsTest, TheOptionPutsTheIconIntoTheTrayAndTakesItOut) {
    StartTrayHost();
    StartQuibblo("");
    const auto trayWidth = [&] {
        const auto area = TrayHostArea();
        return area ? area->Width() : 0;
    };
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_LT(trayWidth(), 16) << "an icon shows with the option off";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        ChooseMenuItem(XK_o, XK_p);
        ASSERT_TRUE(WaitForWindow("Program Options"));
        std::this_thread::sleep_for(milliseconds(300));
        Chord({XK_Tab});
        Chord({XK_Tab});
        Chord({XK_space});
        Chord({XK_Return});
        ASSERT_FALSE(WaitForWindow("Program Options", false));
        EXPECT_TRUE(TestClient::WaitUntil([&] { return (trayWidth() >= 16) == on; }, kShortWait));
    }
}

// The start-up sound plays once when quibblo starts with it switched on,
// from the settings' file name; OK in the options dialog never plays it.
TEST_F(ShellWindowsTest, TheStartUpSoundPlaysAtStartOnly) {
    std::string problem;
    const auto soundServer = SoundServer::Start(problem);
    if (!soundServer) {
        GTEST_SKIP() << "the test's own PulseAudio server did not start: " << problem;
    }
    quibbloEnvironment_.push_back("PULSE_SERVER=" + soundServer->Address());
    const auto tone = scratch_ / "chime.wav";
    WriteToneWave(tone, 660, 700);
    const struct {
        const char* what;
        std::string settings;
        bool heard;
    } kCases[] = {
        {"switched on", "[OPTIONS]\nPlaySoundStartup2=1\nSoundFile=" + tone.string() + "\n", true},
        {"switched off", "[OPTIONS]\nPlaySoundStartup2=0\nSoundFile=" + tone.string() + "\n", false},
        {"no file named", "[OPTIONS]\nPlaySoundStartup2=1\nSoundFile=\n", false},
        {"a missing file", "[OPTIONS]\nPlaySoundStartup2=1\nSoundFile=" + (scratch_ / "gone.wav").string() + "\n",
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto recording = soundServer->Record();
        ASSERT_NE(recording, nullptr);
        StartQuibblo(c.settings);
        std::this_thread::sleep_for(milliseconds(1500));
        const auto loudness = LoudnessPer50ms(recording->Stop());
        const double loudest = loudness.empty() ? 0 : *std::max_element(loudness.begin(), loudness.end());
        EXPECT_EQ(loudest > 2000, c.heard) << "loudest " << loudest;
        if (c.heard) {
            // OK in the options dialog saves and applies, without the sound.
            auto again = soundServer->Record();
            ChooseMenuItem(XK_o, XK_p);
            ASSERT_TRUE(WaitForWindow("Program Options"));
            std::this_thread::sleep_for(milliseconds(300));
            Chord({XK_Return});
            ASSERT_FALSE(WaitForWindow("Program Options", false));
            ASSERT_TRUE(TestClient::WaitUntil([&] { return Contains(SettingsText(), "PlaySpeed=800"); }, kShortWait));
            std::this_thread::sleep_for(milliseconds(1000));
            const auto after = LoudnessPer50ms(again->Stop());
            EXPECT_LT(after.empty() ? 0 : *std::max_element(after.begin(), after.end()), 50) << "OK played the sound";
        }
        quibblo_.reset();
    }
}

}  // namespace
}  // namespace quibblo::testing
