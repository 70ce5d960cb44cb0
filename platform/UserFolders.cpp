/*
 * Finds the user's folders from environment variables, with the password database as a second
 * source for the home folder.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace quibblo::platform {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFromPasswordDatabase() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to suggest.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves found null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    // The text lies in buffer, so it is copied out before returning.
    return found->pw_dir;
}

}  // namespace

std::string HomeFolder() {
    auto home = Environment("HOME");
    return home.empty() ? HomeFromPasswordDatabase() : home;
}

std::string ConfigHomeFolder() { return Environment("XDG_CONFIG_HOME"); }

std::string DataHomeFolder() { return Environment("XDG_DATA_HOME"); }

bool MayWriteInFolder(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

}  // namespace quibblo::platform
