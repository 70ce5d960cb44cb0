/*
 * Creates the folder with mode 0700 in mkdir itself, so it never exists with wider permissions.
 */
#include "platform/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>

namespace quibblo::platform {

std::error_code MakePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) {
        return {};
    }
    return {errno, std::generic_category()};
}

}  // namespace quibblo::platform
