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
#include "platform/SingleInstance.h"
#include "shell/DesktopSettings.h"
#include "shell/SettingsLocation.h"

#ifndef QUIBBLO_VERSION
#define QUIBBLO_VERSION "0"
#endif

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;

class QuibbloApp;

// Where a stop signal or another start of the program finds the
// application: set while its event loop takes events, so that their threads
// never reach an application that is not there yet or any more.
struct RunningApp {
    std::mutex mutex;
    QuibbloApp* app = nullptr;

    // Runs the application's member on its user-interface thread, when
    // there is an application to run it.
    template <typename Call>
    void Post(Call call);
};

// The toolkit's checks never reach the user as a dialog (whose Stop button
// ends the program): each failed check is one line on standard error, where
// the tests look for it too, and the program goes on.
void PrintAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                    const wxString& message) {
    std::fprintf(stderr, "quibblo: toolkit check failed: %s (%s) in %s at %s:%d\n", message.utf8_str().data(),
                 condition.utf8_str().data(), function.utf8_str().data(), file.utf8_str().data(), line);
}

class QuibbloApp final : public wxApp {
public:
    QuibbloApp(quibblo::CommandLine line, quibblo::SettingsLocation settings,
               std::unique_ptr<quibblo::platform::Desktop> desktop, RunningApp& running)
        : line_(std::move(line)), settings_(std::move(settings)), desktop_(std::move(desktop)), running_(running) {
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
        window_ = new quibblo::MainWindow(*desktop_, clock_, start);
        window_->Show();
        window_->StartUp();
        window_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == window_) {
                window_ = nullptr;
            }
            event.Skip();
        });
        std::lock_guard lock(running_.mutex);
        running_.app = this;
        return true;
    }

    int OnExit() override {
        {
            std::lock_guard lock(running_.mutex);
            running_.app = nullptr;
        }
        return wxApp::OnExit();
    }

    // A stop signal closes the main window as its close box does, closing
    // an open dialog first: automatic play ends once the drag under way is
    // complete, and the program ends normally.
    void Quit() {
        if (window_ != nullptr) {
            window_->RequestQuit();
        }
    }
    // Another start of the program on this desktop asked for the window.
    void ComeForward() {
        if (window_ != nullptr) {
            window_->ComeForward();
        }
    }

private:
    quibblo::CommandLine line_;
    quibblo::SettingsLocation settings_;
    std::unique_ptr<quibblo::platform::Desktop> desktop_;
    RunningApp& running_;
    quibblo::platform::SystemClock clock_;
    quibblo::MainWindow* window_ = nullptr;
};

template <typename Call>
void RunningApp::Post(Call call) {
    std::lock_guard lock(mutex);
    if (QuibbloApp* target = app) {
        target->CallAfter([target, call] { (target->*call)(); });
    }
}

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
    RunningApp running;
    quibblo::platform::SignalWatcher watcher([&running](int) { running.Post(&QuibbloApp::Quit); });
    if (!watcher.Watching()) {
        std::fprintf(stderr, "quibblo: %s\n", watcher.error().c_str());
        return kExitFailure;
    }
    // One assistant per desktop: two would play the same game against each other.
    quibblo::platform::SingleInstance instance(quibblo::platform::DesktopInstanceName(),
                                               [&running] { running.Post(&QuibbloApp::ComeForward); });
    switch (instance.outcome()) {
        case quibblo::platform::SingleInstance::Outcome::First: break;
        case quibblo::platform::SingleInstance::Outcome::OtherAsked:
            std::printf("quibblo is already running on this desktop; its window was asked to come forward\n");
            return 0;
        case quibblo::platform::SingleInstance::Outcome::Failed:
            std::fprintf(stderr, "quibblo: cannot tell whether quibblo runs already (%s); starting anyway\n",
                         instance.error().c_str());
            break;
    }
    // Checked before the toolkit starts, which would otherwise end the
    // program with its own messages; after the check for another start, so
    // that a second start asks the desktop nothing (on Wayland it would ask
    // the user).
    const quibblo::SettingsLocation settings =
        line->settings ? quibblo::SettingsLocation{*line->settings, {}} : quibblo::DefaultSettingsLocation();
    std::string error;
    auto desktop =
        quibblo::platform::OpenSystemDesktop(quibblo::DesktopRequestFromSettings(settings, line->backend, true), error);
    if (!desktop) {
        std::fprintf(stderr, "quibblo: a display is needed (%s)\n", error.c_str());
        return kExitFailure;
    }
    wxSetAssertHandler(PrintAssertion);
    // The toolkit parses its own options; quibblo's have been read already.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new QuibbloApp(*line, settings, std::move(desktop), running));
    return wxEntry(toolkitArgc, toolkitArgv);
}
