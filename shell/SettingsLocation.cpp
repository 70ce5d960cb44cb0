#include "shell/SettingsLocation.h"

#include "platform/ExecutableFolder.h"
#include "platform/UserFolders.h"

namespace quibblo {

SettingsLocation LocateSettings(const std::filesystem::path& programFolder, const std::string& xdgConfigHome,
                                const std::string& home) {
    const auto besideProgram = programFolder / kSettingsFileName;
    if (platform::MayWriteInFolder(programFolder)) {
        return {besideProgram, {}};
    }
    std::filesystem::path configFolder;
    if (!xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute()) {
        configFolder = xdgConfigHome;
    } else if (!home.empty()) {
        configFolder = std::filesystem::path(home) / ".config";
    } else {
        return {besideProgram, {}};
    }
    return {configFolder / "quibblo" / kSettingsFileName, besideProgram};
}

SettingsLocation DefaultSettingsLocation() {
    return LocateSettings(platform::ExecutableFolder(), platform::ConfigHomeFolder(), platform::HomeFolder());
}

}  // namespace quibblo
