#pragma once

#include <filesystem>

namespace quibblo::platform {

// The folder that holds the running executable; the current folder when the
// system cannot tell.
std::filesystem::path ExecutableFolder();

}  // namespace quibblo::platform
