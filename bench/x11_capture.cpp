// Capture of a 700 x 500 area (the game area) and of a whole 1280 x 1024
// screen through MIT-SHM, against the XGetImage baseline measured in the same
// run; prints the ratio of the baseline's time to the shared-memory time,
// each the median of the repetitions.
//
// Runs against $DISPLAY when that server answers, else starts its own Xvfb.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "X11BenchReporting.h"
#include "platform/x11/X11Desktop.h"
#include "platform_x11/XServerProcess.h"

namespace {

using quibblo::bench::MethodName;
using quibblo::bench::RecordingReporter;
using quibblo::platform::CaptureMethod;
using quibblo::platform::OpenX11Desktop;
using quibblo::platform::Rect;
using quibblo::platform::ScreenPixels;
using quibblo::platform::X11Desktop;

// Times screen captures over two connections to one X server, one allowed to use shared memory and
// one told not to, and prints how they compare. main settles on a server, opens both desktops,
// registers a benchmark for each pair of area and desktop, and runs them. The area's name is part
// of the benchmark name and is used again to find the recorded times, so both places must build
// the same string.
struct Area {
    const char* name;
    Rect rect;
};
constexpr int kRepetitions = 5;

// The rectangle holds edges, not a size: 800 - 100 = 700 wide and 600 - 100 = 500 high.
constexpr Area kAreas[] = {{"700x500", Rect{100, 100, 800, 600}}, {"1280x1024", Rect{0, 0, 1280, 1024}}};

// Probes the server with a short connection of its own, closed at once; the desktops open theirs
// later. An empty name is refused first, because Xlib would otherwise fall back to its default
// display.
bool Answers(const char* display) {
    if (display == nullptr || *display == '\0') {
        return false;
    }
    Display* connection = XOpenDisplay(display);
    if (connection == nullptr) {
        return false;
    }
    XCloseDisplay(connection);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Declared outside the branch so that a server started here lives until main returns, and
    // ahead of the desktops so that they are destroyed before it.
    std::unique_ptr<quibblo::testing::XServerProcess> server;
    // A std::string must not be built from a null pointer, so an unset variable becomes an empty
    // string, which Answers rejects.
    std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    if (!Answers(display.c_str())) {
        std::string error;
        server = quibblo::testing::XServerProcess::Start({}, &error);
        if (!server) {
            std::fprintf(stderr, "no X server: %s\n", error.c_str());
            return 1;
        }
        display = server->DisplayName();
    }
    std::string error;
    std::unique_ptr<X11Desktop> shared = OpenX11Desktop(display.c_str(), &error);
    std::unique_ptr<X11Desktop> plain = OpenX11Desktop(display.c_str(), &error, {.sharedMemoryCapture = false});
    if (!shared || !plain) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    for (const Area& area : kAreas) {
        for (X11Desktop* desktop : {shared.get(), plain.get()}) {
            // The name comes from the method the desktop reports, not the one asked for, as in
            // Capture/SharedMemory/700x500.
            const std::string name =
                std::string("Capture/") + MethodName(desktop->CurrentCaptureMethod()) + "/" + area.name;
            // Registered at run time because the desktops exist only once a server has been found.
            // The lambda keeps a raw desktop pointer, so shared and plain must outlive the run
            // below.
            benchmark::RegisterBenchmark(
                name.c_str(),
                [desktop, rect = area.rect](benchmark::State& state) {
                    ScreenPixels pixels;
                    for (auto _ : state) {
                        if (!desktop->CaptureScreen(rect, pixels)) {
                            state.SkipWithError("capture failed");
                            break;
                        }
                        benchmark::DoNotOptimize(pixels.bytes.data());
                    }
                    // Uses the size of the last capture for all iterations, which holds because
                    // the rectangle is the same throughout a run.
                    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels.bytes.size()));
                })
                // The X server does most of the work: wall time is what counts.
                ->UseRealTime()
                ->Repetitions(kRepetitions)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Without shared memory both desktops would have measured the same method, so there is nothing
    // to compare; this ends the program normally.
    if (shared->CurrentCaptureMethod() != CaptureMethod::SharedMemory) {
        std::printf("MIT-SHM is not available on %s: no ratio\n", display.c_str());
        return 0;
    }
    for (const Area& area : kAreas) {
        const auto viaShm = reporter.seconds.find(std::string("Capture/SharedMemory/") + area.name);
        const auto viaGetImage = reporter.seconds.find(std::string("Capture/GetImage/") + area.name);
        // Either benchmark may have no recorded time, for instance when a filter on the command
        // line left it out, so an area is reported only when both are there and the divisor is
        // positive.
        if (viaShm != reporter.seconds.end() && viaGetImage != reporter.seconds.end() && viaShm->second > 0) {
            std::printf("%s: XGetImage takes %.1f times as long as MIT-SHM\n", area.name,
                        viaGetImage->second / viaShm->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
