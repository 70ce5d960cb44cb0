#include "shell/SettingsLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/ExecutableFolder.h"

namespace quibblo {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFromPasswordDatabase() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path InstalledDataFolder(const std::filesystem::path& programFolder) {
    const auto folder = programFolder.lexically_normal();
    // A trailing separator leaves an empty last name.
    const auto bin = folder.has_filename() ? folder : folder.parent_path();
    if (bin.filename() != "bin") {
        return {};
    }
    const auto shared = bin.parent_path() / "share" / "quibblo";
    std::error_code error;
    return std::filesystem::is_directory(shared, error) ? shared : std::filesystem::path();
}

SettingsLocation LocateSettings(const std::filesystem::path& programFolder, const std::string& xdgConfigHome,
                                const std::string& home) {
    const auto installedData = InstalledDataFolder(programFolder);
    if (installedData.empty() && ::access(programFolder.c_str(), W_OK) == 0) {
        return {programFolder / kSettingsFileName, {}};
    }
    // The file that came with the program: beside it, or among an installed
    // program's shared files.
    const auto shipped = (installedData.empty() ? programFolder : installedData) / kSettingsFileName;
    std::filesystem::path configFolder;
    if (!xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute()) {
        configFolder = xdgConfigHome;
    } else if (!home.empty()) {
        configFolder = std::filesystem::path(home) / ".config";
    } else {
        return {shipped, {}};
    }
    return {configFolder / "quibblo" / kSettingsFileName, shipped};
}

SettingsLocation DefaultSettingsLocation() {
    auto home = Environment("HOME");
    if (home.empty()) {
        home = HomeFromPasswordDatabase();
    }
    return LocateSettings(platform::ExecutableFolder(), Environment("XDG_CONFIG_HOME"), home);
}

}  // namespace quibblo
