#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quibblo::testing {

// A browser the tests open the demo game's page in: how to start it with a
// fresh profile of its own in a normal window (tabs and toolbar showing),
// and the X11 class its windows carry.
struct Browser {
    std::string name;
    std::string program;
    std::string windowClass;
    // Ctrl+plus presses and the page zoom they reach from 100 %.
    int zoomInPresses = 0;
    int zoomedPercent = 0;
    // The command line that opens url in a window at the top-left corner of
    // the screen, keeping every file the browser writes inside profile, on a
    // display scaled by deviceScale (1: one device pixel per CSS pixel).
    std::vector<std::string> (*commandLine)(const std::string& program, const std::filesystem::path& profile,
                                            const std::string& url, double deviceScale) = nullptr;
};

// Test names and messages show the browser by its name.
inline void PrintTo(const Browser& browser, std::ostream* out) { *out << browser.name; }

Browser Chromium();
Browser FirefoxEsr();

}  // namespace quibblo::testing
