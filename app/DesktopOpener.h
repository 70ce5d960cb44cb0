#pragma once

#include <filesystem>
#include <string>

namespace quibblo {

// Hands a web address or a folder to the desktop, which opens it with the
// user's browser or file manager. The target is passed as one argument,
// never through a shell. False when the opener could not be started.
bool OpenWithDesktop(const std::string& target);
// The same for a folder, named as the system names files (UTF-16 on
// Windows), so that no character of the name is lost on the way.
bool OpenFolderWithDesktop(const std::filesystem::path& folder);

}  // namespace quibblo
