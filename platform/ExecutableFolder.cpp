/*
 * Follows the Linux link /proc/self/exe to the running program's file and returns its parent
 * folder.
 */
#include "platform/ExecutableFolder.h"

#include <system_error>

namespace quibblo::platform {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) {
        // Passing error again makes a failure here an empty path instead of an exception.
        return std::filesystem::current_path(error);
    }
    return executable.parent_path();
}

}  // namespace quibblo::platform
