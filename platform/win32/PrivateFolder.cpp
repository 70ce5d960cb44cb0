/*
 * Creates a single folder, whose parent must already exist, with the access list Windows gives it
 * by default.
 */
#include "platform/PrivateFolder.h"

#include <windows.h>

namespace quibblo::platform {

std::error_code MakePrivateFolder(const std::filesystem::path& folder) {
    if (CreateDirectoryW(folder.c_str(), nullptr) != 0) {
        return {};
    }
    const DWORD error = GetLastError();
    // An existing file or folder of that name is an error, so success means this call made the
    // folder.
    if (error == ERROR_ALREADY_EXISTS) {
        return std::make_error_code(std::errc::file_exists);
    }
    return {static_cast<int>(error), std::system_category()};
}

}  // namespace quibblo::platform
