#pragma once

#include <string>

namespace quibblo {

// Hands a web address or a folder to the desktop, which opens it with the
// user's browser or file manager. The target is passed as one argument,
// never through a shell. False when the opener could not be started.
bool OpenWithDesktop(const std::string& target);

}  // namespace quibblo
