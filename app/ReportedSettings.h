#pragma once

#include <string>

namespace quibblo {

class SettingsFile;

// The settings as a bug report shows them, in the settings file's format:
// every option the program reads, with the sound file reduced to its name
// (its folder may name the user) and the rooms counted but neither named nor
// given (their addresses may carry accounts or session keys).
std::string ReportedSettings(const SettingsFile& config);

}  // namespace quibblo
