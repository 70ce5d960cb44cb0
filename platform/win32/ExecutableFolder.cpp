/*
 * Asks Windows for the running program's own file name and gives the folder part; when that cannot
 * be had, it gives the current folder instead, or an empty path if that fails too.
 */
#include "platform/ExecutableFolder.h"

#include <windows.h>

#include <string>
#include <system_error>

namespace quibblo::platform {

std::filesystem::path ExecutableFolder() {
    // Paths may be longer than MAX_PATH; grow the buffer until the name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            break;
        }
        // A name that fits leaves room for its terminator, so a length equal to the buffer's means
        // it was cut short. The sizes tried are 260, 520 and so on up to 33280.
        if (length < name.size()) {
            name.resize(length);
            const std::filesystem::path executable(name);
            if (executable.has_parent_path()) {
                return executable.parent_path();
            }
            break;
        }
        if (name.size() >= 32768) {
            break;
        }
        name.resize(name.size() * 2);
    }
    std::error_code error;
    return std::filesystem::current_path(error);
}

}  // namespace quibblo::platform
