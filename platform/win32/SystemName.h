#pragma once

#include <string>

namespace quibblo::platform::win32 {

// The system's name and true version ("Microsoft Windows 10.0.19045"), with
// the Wine release added when the program runs under Wine, whose reports
// otherwise look like a real Windows'.
std::string SystemName();

}  // namespace quibblo::platform::win32
