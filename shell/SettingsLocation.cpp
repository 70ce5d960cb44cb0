/*
 * Chooses the settings file by trying the program's own folder, then the user's configuration
 * folder, and last the shipped file itself. Whether the program is installed is settled first,
 * because that rules out writing beside it and also changes where the seed is looked for.
 */
#include "shell/SettingsLocation.h"

#include "platform/ExecutableFolder.h"
#include "platform/UserFolders.h"

namespace quibblo {

std::filesystem::path InstalledDataFolder(const std::filesystem::path& programFolder) {
    // For "/usr/bin/" the last name is empty, so the parent "/usr/bin" is taken, and the result is
    // "/usr/share/quibblo" if that is a folder.
    const auto folder = programFolder.lexically_normal();
    // A trailing separator leaves an empty last name.
    const auto bin = folder.has_filename() ? folder : folder.parent_path();
    if (bin.filename() != "bin") {
        return {};
    }
    const auto shared = bin.parent_path() / "share" / "quibblo";
    std::error_code error;
    // With the error argument a failed lookup counts as not installed instead of throwing.
    return std::filesystem::is_directory(shared, error) ? shared : std::filesystem::path();
}

SettingsLocation LocateSettings(const std::filesystem::path& programFolder, const std::string& xdgConfigHome,
                                const std::string& home) {
    const auto installedData = InstalledDataFolder(programFolder);
    if (installedData.empty() && platform::MayWriteInFolder(programFolder)) {
        // No seed is needed here, as the file beside the program is the shipped one.
        return {programFolder / kSettingsFileName, {}};
    }
    // The file that came with the program: beside it, or among an installed
    // program's shared files.
    const auto shipped = (installedData.empty() ? programFolder : installedData) / kSettingsFileName;
    std::filesystem::path configFolder;
    // A relative path would depend on the working directory, so it is passed over and the home
    // folder is tried.
    if (!xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute()) {
        configFolder = xdgConfigHome;
    } else if (!home.empty()) {
        configFolder = std::filesystem::path(home) / ".config";
    } else {
        // With no user folder known, the shipped file is used directly, so its values can still be
        // read.
        return {shipped, {}};
    }
    return {configFolder / "quibblo" / kSettingsFileName, shipped};
}

SettingsLocation DefaultSettingsLocation() {
    return LocateSettings(platform::ExecutableFolder(), platform::ConfigHomeFolder(), platform::HomeFolder());
}

}  // namespace quibblo
