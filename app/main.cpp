// quibblo: the assistant's main window. Finds the game on the desktop,
// mirrors its board, shows hints and plays, one move or continuously.

#include <wx/app.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "platform/Clock.h"
#include "platform/OpenDesktop.h"
#include "platform/SignalWatcher.h"
#include "shell/DesktopSettings.h"
#include "shell/SettingsLocation.h"

#ifndef QUIBBLO_VERSION
#define QUIBBLO_VERSION "0"
#endif

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;

class QuibbloApp;

// Where a stop signal finds the application: set while its event loop takes
// events, so that the signal's thread never reaches an application that is
// not there yet or any more.
struct SignalTarget {
    std::mutex mutex;
    QuibbloApp* app = nullptr;
};

class QuibbloApp final : public wxApp {
public:
    QuibbloApp(quibblo::CommandLine line, quibblo::SettingsLocation settings,
               std::unique_ptr<quibblo::platform::Desktop> desktop, SignalTarget& signalTarget)
        : line_(std::move(line)),
          settings_(std::move(settings)),
          desktop_(std::move(desktop)),
          signalTarget_(signalTarget) {
        // Under GTK these become the window's WM_CLASS.
        SetAppName("Quibblo");
        SetClassName("Quibblo");
    }

    bool OnInit() override {
        quibblo::MainWindowStart start;
        start.settings = settings_;
        start.startWhenGameFound = line_.start;
        start.display = desktop_->Describe();
        start.screenDpi = start.display.dotsPerInch;
        // Holding Ctrl while the program starts skips the news download.
        start.startTicker = !wxGetKeyState(WXK_CONTROL);
        auto* window = new quibblo::MainWindow(*desktop_, clock_, start);
        window->Show();
        window->StartUp();
        std::lock_guard lock(signalTarget_.mutex);
        signalTarget_.app = this;
        return true;
    }

    int OnExit() override {
        {
            std::lock_guard lock(signalTarget_.mutex);
            signalTarget_.app = nullptr;
        }
        return wxApp::OnExit();
    }

    // A stop signal closes the main window as its close box does: automatic
    // play ends once the drag under way is complete, and the program ends
    // normally. Called on the user-interface thread.
    void CloseOnSignal() {
        if (wxWindow* window = GetTopWindow()) {
            window->Close(true);
        }
    }

private:
    quibblo::CommandLine line_;
    quibblo::SettingsLocation settings_;
    std::unique_ptr<quibblo::platform::Desktop> desktop_;
    SignalTarget& signalTarget_;
    quibblo::platform::SystemClock clock_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string problem;
    const auto line = quibblo::ParseCommandLine(args, problem);
    if (!line) {
        std::fprintf(stderr, "quibblo: %s\n%s", problem.c_str(), quibblo::kUsage);
        return kExitBadArguments;
    }
    if (line->help) {
        std::printf("%s", quibblo::kUsage);
        return 0;
    }
    if (line->version) {
        std::printf("quibblo %s\n", QUIBBLO_VERSION);
        return 0;
    }
    // Before any other thread starts (the toolkit starts some), so that
    // every thread leaves the stop signals to the watcher.
    SignalTarget signalTarget;
    quibblo::platform::SignalWatcher watcher([&signalTarget](int) {
        std::lock_guard lock(signalTarget.mutex);
        if (QuibbloApp* app = signalTarget.app) {
            app->CallAfter([app] { app->CloseOnSignal(); });
        }
    });
    if (!watcher.Watching()) {
        std::fprintf(stderr, "quibblo: %s\n", watcher.error().c_str());
        return kExitFailure;
    }
    // Checked before the toolkit starts, which would otherwise end the
    // program with its own messages.
    const quibblo::SettingsLocation settings =
        line->settings ? quibblo::SettingsLocation{*line->settings, {}} : quibblo::DefaultSettingsLocation();
    std::string error;
    auto desktop = quibblo::platform::OpenSystemDesktop(
        quibblo::DesktopRequestFromSettings(settings, line->backend, true), error);
    if (!desktop) {
        std::fprintf(stderr, "quibblo: a display is needed (%s)\n", error.c_str());
        return kExitFailure;
    }
    // The toolkit parses its own options; quibblo's have been read already.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new QuibbloApp(*line, settings, std::move(desktop), signalTarget));
    return wxEntry(toolkitArgc, toolkitArgv);
}
