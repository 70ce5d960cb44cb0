#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SettingsLocation.h"
#include "shell/SettingsSnapshot.h"

namespace quibblo {

// A settings file larger than this is not read (its reads give the
// defaults), and no write makes the file larger than this.
inline constexpr std::size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

// The outcome of a write: what went wrong, empty when the file was replaced.
struct SettingsWriteResult {
    std::string problem;
    explicit operator bool() const { return problem.empty(); }
};

// Reads and writes the settings file. It keeps nothing in memory: every read
// reads the file and every write replaces it at once (atomically, so the
// file is never left half written). A write changes only the value written
// (or adds its line, or its section and line) and keeps every other byte of
// the file, including lines it cannot read. A short-lived object: create one
// where it is needed.
class SettingsFile {
public:
    // The settings file of this installation (DefaultSettingsLocation).
    SettingsFile();
    explicit SettingsFile(SettingsLocation location);
    virtual ~SettingsFile() = default;

    // One read of the file, for several values at once.
    SettingsSnapshot Read() const;

    // Each of these reads the file once; see SettingsSnapshot.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;
    int GetSection(std::string_view section, std::vector<std::string>& keys, std::vector<std::string>& values) const;

    // Write the value, creating the file, section and key as needed. A text
    // value is stored up to its first line break, without blanks at either
    // end. When the file could not be written it is unchanged and the result
    // says why: unreadable, a name that cannot be stored, a file that would
    // grow past kMaxSettingsFileBytes, or the system's error.
    SettingsWriteResult WriteInt(std::string_view section, std::string_view key, int value);
    SettingsWriteResult WriteString(std::string_view section, std::string_view key, std::string_view value);

    const std::filesystem::path& Path() const { return location_.file; }

private:
    SettingsLocation location_;
};

}  // namespace quibblo
