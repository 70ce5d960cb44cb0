#pragma once

#include <filesystem>
#include <string>

namespace quibblo {

inline constexpr char kSettingsFileName[] = "Duzorovi.ini";

// Where the settings live. `file` is read and written; while it does not
// exist yet, reads come from `seed` when that is set (a settings file shipped
// beside a program the user may not change).
struct SettingsLocation {
    std::filesystem::path file;
    std::filesystem::path seed;
};

// The shared files of an installed program: <prefix>/share/quibblo when the
// program's folder is <prefix>/bin and that folder exists; empty otherwise.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& programFolder);

// The settings file beside the program when the program's folder is
// writable and the program is not installed; otherwise
// "quibblo/Duzorovi.ini" in the user's configuration folder
// ($XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config),
// seeded from the file beside the program, or for an installed program from
// the one in its shared files. Empty environment values count as unset.
SettingsLocation LocateSettings(const std::filesystem::path& programFolder, const std::string& xdgConfigHome,
                                const std::string& home);

// LocateSettings for the running program and the user's environment.
SettingsLocation DefaultSettingsLocation();

}  // namespace quibblo
