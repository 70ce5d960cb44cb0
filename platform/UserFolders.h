#pragma once

#include <filesystem>
#include <string>

namespace quibblo::platform {

// The user's home folder: $HOME, else the password database's entry; on
// Windows the profile folder. Empty when the system cannot tell.
std::string HomeFolder();

// The folder the system names for programs' settings: $XDG_CONFIG_HOME as
// it stands (empty when unset); on Windows the roaming application data
// folder (%APPDATA%).
std::string ConfigHomeFolder();

// The folder the system names for programs' own data: $XDG_DATA_HOME as it
// stands (empty when unset); on Windows the local application data folder
// (%LOCALAPPDATA%).
std::string DataHomeFolder();

// True when the current user may create and replace files in the folder.
bool MayWriteInFolder(const std::filesystem::path& folder);

}  // namespace quibblo::platform
