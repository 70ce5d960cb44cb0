#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/SettingsLocation.h"

namespace quibblo {

// Reads and writes the settings file. It keeps nothing in memory: every read
// reads the file and every write replaces it at once (atomically, so the
// file is never left half written). Entries the program does not know, and
// comments, are kept. A short-lived object: create one where it is needed.
class CConfig {
public:
    // The settings file of this installation (DefaultSettingsLocation).
    CConfig();
    explicit CConfig(SettingsLocation location);
    virtual ~CConfig() = default;

    // The value as a decimal integer: its leading number (none: 0), limited
    // to the range of int; `fallback` when the file, section or key is missing.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    // The value, cut to 32766 characters; `fallback` when missing.
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Write the value, creating the file, section and key as needed. A text
    // value is stored up to its first line break, without blanks at either
    // end. False when the file could not be written (it is then unchanged).
    bool WriteInt(std::string_view section, std::string_view key, int value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Empties both lists, then appends every entry of the section in file
    // order: the key and the text after its first "=" (empty for a line
    // without "="). Returns the number of entries.
    int GetSection(std::string_view section, std::vector<std::string>& keys, std::vector<std::string>& values) const;

    const std::filesystem::path& Path() const { return location_.file; }

private:
    SettingsLocation location_;
};

}  // namespace quibblo
