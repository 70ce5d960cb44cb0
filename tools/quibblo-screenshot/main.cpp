// quibblo-screenshot: writes a picture of the whole screen (on Wayland, of
// the monitor the user shares) as a PNG, for
// run.sh's report of a run on a display of its own and for the pictures
// the Windows tests take under Wine.
//
//   quibblo-screenshot FILE.png

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/OpenDesktop.h"
#include "sim/Image.h"
#include "tools/quibblo-art/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quibblo-screenshot FILE.png\n");
        return 2;
    }
    std::string error;
    quibblo::platform::DesktopRequest request;
    request.input = false;
    auto desktop = quibblo::platform::OpenSystemDesktop(request, error);
    if (!desktop) {
        std::fprintf(stderr, "quibblo-screenshot: %s\n", error.c_str());
        return 1;
    }
    // A desktop that asks the user first shows its screen once the user
    // agreed and its first picture arrived.
    constexpr auto kLongestWait = std::chrono::minutes(2);
    const auto start = std::chrono::steady_clock::now();
    while (desktop->PrimaryScreenSize().width == 0 && desktop->Access() != quibblo::platform::DesktopAccess::Refused &&
           desktop->Access() != quibblo::platform::DesktopAccess::Ended &&
           std::chrono::steady_clock::now() - start < kLongestWait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const quibblo::platform::Size size = desktop->PrimaryScreenSize();
    quibblo::platform::ScreenPixels pixels;
    if (!desktop->CaptureScreen({0, 0, size.width, size.height}, pixels)) {
        std::fprintf(stderr, "quibblo-screenshot: the screen could not be captured\n");
        return 1;
    }
    quibblo::sim::Image image(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows arrive bottom-up, blue first.
        const std::uint8_t* row =
            pixels.bytes.data() + static_cast<std::size_t>(pixels.height - 1 - y) * pixels.width * 4;
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            image.Set(x, y, quibblo::sim::MakeRgb(p[2], p[1], p[0]));
        }
    }
    if (!quibblo::art::WritePng(argv[1], image)) {
        std::fprintf(stderr, "quibblo-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
