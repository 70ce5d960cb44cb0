/*
 * Builds the settings text of a bug report from two sources. Values that ProgramOptions holds are
 * written as it loaded them, and the others come from a snapshot of the same settings file, with
 * defaults passed along. Each section header is appended before its lines, so the order of the
 * statements is the order of the report.
 */
#include "app/ReportedSettings.h"

#include <filesystem>
#include <vector>

#include "shell/ProgramOptions.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsKeys.h"

namespace quibblo {

std::string ReportedSettings(const SettingsFile& config) {
    ProgramOptions options;
    options.Load(config);
    // One read serves all the values below that ProgramOptions does not supply.
    const SettingsSnapshot file = config.Read();
    const auto line = [](const char* key, const std::string& value) { return std::string(key) + "=" + value + "\n"; };
    // Writes the integer GetInt returns, not the raw text of the file.
    const auto number = [&](const char* section, const char* key, int fallback) {
        return line(key, std::to_string(file.GetInt(section, key, fallback)));
    };

    std::string text = "[" + std::string(settings::kOptionsSection) + "]\n";
    text += line(settings::kAlwaysOnTop, std::to_string(options.AlwaysOnTop));
    text += line(settings::kAlwaysHint, std::to_string(options.AlwaysHint));
    text += line(settings::kMinimizeToTray, std::to_string(options.MinimizeToTray));
    text += line(settings::kAlwaysPlayAgain, std::to_string(options.AlwaysPlayAgain));
    text += line(settings::kPlayTime, std::to_string(options.PlayTime));
    text += line(settings::kNewGameIfStuck, std::to_string(options.NewGameIfStuck));
    text += line(settings::kPlaySoundStartup, std::to_string(options.PlaySoundStartup2));
    // An empty path has an empty file name, so the line then ends right after the equals sign.
    text += line(settings::kSoundFile, std::filesystem::path(options.SoundFile).filename().string());
    text += line(settings::kPlaySpeed, std::to_string(options.PlaySpeed));
    text += number(settings::kOptionsSection, settings::kPlaySpeedMin, settings::kDefaultPlaySpeedMin);
    text += number(settings::kOptionsSection, settings::kPlaySpeedMax, settings::kDefaultPlaySpeedMax);
    text += "[" + std::string(settings::kWindowSection) + "]\n";
    text += number(settings::kWindowSection, settings::kExpanded, settings::kDefaultExpanded);
    text += "[" + std::string(settings::kVendorSection) + "]\n";
    text += line(settings::kVendorSite,
                 file.GetString(settings::kVendorSection, settings::kVendorSite, settings::kDefaultVendorSite));
    // GetSection fills both lists, but only the number of keys goes into the text; neither list
    // may be written out.
    std::vector<std::string> keys;
    std::vector<std::string> values;
    file.GetSection(settings::kRoomsSection, keys, values);
    text += "; " + std::to_string(keys.size()) + " rooms, names and addresses left out\n";
    return text;
}

}  // namespace quibblo
