#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/IniDocument.h"

namespace quibblo {

// The settings file as read once: any number of reads answered from one
// read and one parse of the file, for code that needs several values at
// the same moment (loading all options). Reads behave as SettingsFile's.
class SettingsSnapshot {
public:
    // The text of the settings file; nothing when it could not be read, so
    // that every read gives its fallback.
    explicit SettingsSnapshot(const std::optional<std::string>& text);

    // The value as a decimal integer: its leading number (none: 0), limited
    // to the range of int; `fallback` when the file, section or key is missing.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    // The value as UTF-8 (see SettingsTextAsUtf8), cut to at most 32766
    // bytes at a character's start; `fallback` when missing.
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Empties both lists, then appends every entry of the section in file
    // order: the key and the text after its first "=" (empty for a line
    // without "="), both as UTF-8. Returns the number of entries.
    int GetSection(std::string_view section, std::vector<std::string>& keys, std::vector<std::string>& values) const;
    // Whether the section holds the key.
    bool Has(std::string_view section, std::string_view key) const;
    // False when the file exists but could not be read; every read then
    // gives its fallback.
    bool Readable() const { return document_.has_value(); }

private:
    std::optional<IniDocument> document_;
};

}  // namespace quibblo
