#pragma once

#include <memory>
#include <string>

#include "platform/Desktop.h"

namespace quibblo::platform {

// The desktop of the session the program runs in, through the backend the
// program was built with. Null, with a sentence a user can act on in error,
// when there is none to reach. (Not named OpenDesktop: <windows.h> makes
// that name a macro.)
std::unique_ptr<Desktop> OpenSystemDesktop(std::string& error);

}  // namespace quibblo::platform
