#pragma once

#include <string>

namespace quibblo::platform {

// What a bug report says about the display the program runs on.
struct DisplayDescription {
    // The display server's maker and release, as it names them.
    std::string vendor;
    // The screen's colour depth in bits (24 for true colour).
    int depth = 0;
    // Dots per inch (the mean of both directions); 0 when unknown.
    int dotsPerInch = 0;
};

}  // namespace quibblo::platform
