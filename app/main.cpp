// quibblo: the assistant's main window. Finds the game on the X11 desktop,
// mirrors its board, shows hints and plays, one move or continuously.

#include <wx/app.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "platform/Clock.h"
#include "platform/x11/X11Desktop.h"
#include "shell/SettingsLocation.h"

#ifndef QUIBBLO_VERSION
#define QUIBBLO_VERSION "0"
#endif

namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitBadArguments = 2;

class QuibbloApp final : public wxApp {
public:
    QuibbloApp(quibblo::CommandLine line, std::unique_ptr<quibblo::platform::X11Desktop> desktop)
        : line_(std::move(line)), desktop_(std::move(desktop)) {
        // Under GTK these become the window's WM_CLASS.
        SetAppName("Quibblo");
        SetClassName("Quibblo");
    }

    bool OnInit() override {
        quibblo::MainWindowStart start;
        if (line_.settings) {
            start.settings = {*line_.settings, {}};
        } else {
            start.settings = quibblo::DefaultSettingsLocation();
        }
        start.startWhenGameFound = line_.start;
        start.screenDpi = desktop_->DotsPerInch();
        // Holding Ctrl while the program starts skips the news download.
        start.startTicker = !wxGetKeyState(WXK_CONTROL);
        auto* window = new quibblo::MainWindow(*desktop_, clock_, start);
        window->Show();
        window->StartUp();
        return true;
    }

private:
    quibblo::CommandLine line_;
    std::unique_ptr<quibblo::platform::X11Desktop> desktop_;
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
    // Checked before the toolkit starts, which would otherwise end the
    // program with its own messages.
    std::string error;
    auto desktop = quibblo::platform::OpenX11Desktop(nullptr, &error);
    if (!desktop) {
        std::fprintf(stderr, "quibblo: a display is needed (%s)\n", error.c_str());
        return kExitNoDisplay;
    }
    // The toolkit parses its own options; quibblo's have been read already.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new QuibbloApp(*line, std::move(desktop)));
    return wxEntry(toolkitArgc, toolkitArgv);
}
