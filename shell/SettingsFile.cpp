/*
 * Loads the settings text afresh for each read, and loads, edits and replaces it for each write.
 * Both start from CurrentText, so a first write made while the file is missing carries the seed's
 * contents into the new file, and the seed is not consulted again as long as that file exists.
 * Reads pass the text to a SettingsSnapshot, while writes change it through an IniDocument under a
 * lock shared by the whole process.
 */
#include "shell/SettingsFile.h"

#include <mutex>
#include <optional>

#include "shell/AtomicFile.h"
#include "shell/IniDocument.h"

namespace quibblo {

namespace {

// The text that reads and writes work on: the file, or the seed while the
// file does not exist. Nothing when the file exists but cannot be read.
std::optional<std::string> CurrentText(const SettingsLocation& location) {
    auto contents = ReadWholeFile(location.file, kMaxSettingsFileBytes);
    if (contents.state == FileContents::State::Missing && !location.seed.empty()) {
        contents = ReadWholeFile(location.seed, kMaxSettingsFileBytes);
        // A seed that cannot be read is dropped in favour of a default FileContents; only trouble
        // with the file itself is meant to block reads and writes.
        if (contents.state == FileContents::State::Unreadable) {
            contents = {};
        }
    }
    // Nothing is not the same as an empty text: WriteString refuses to go on from nothing, whereas
    // an empty text would let it replace the unreadable file with a single entry.
    if (contents.state == FileContents::State::Unreadable) {
        return std::nullopt;
    }
    return std::move(contents.text);
}

}  // namespace

SettingsFile::SettingsFile() : SettingsFile(DefaultSettingsLocation()) {}

SettingsFile::SettingsFile(SettingsLocation location) : location_(std::move(location)) {}

SettingsSnapshot SettingsFile::Read() const { return SettingsSnapshot(CurrentText(location_)); }

int SettingsFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    return Read().GetInt(section, key, fallback);
}

std::string SettingsFile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return Read().GetString(section, key, fallback);
}

int SettingsFile::GetSection(std::string_view section, std::vector<std::string>& keys,
                             std::vector<std::string>& values) const {
    return Read().GetSection(section, keys, values);
}

SettingsWriteResult SettingsFile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

SettingsWriteResult SettingsFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Writes from the program's threads (the desktop keeps its token from
    // one of its own) follow each other, so that none undoes another's change.
    static std::mutex writing;
    // The mutex is static because these objects are short-lived and several may name the same
    // file; a member would guard only its own object. The lock spans everything from loading to
    // replacing. Reads take no lock and rely on the replacement being atomic.
    std::lock_guard lock(writing);
    const std::string file = location_.file.string();
    const auto text = CurrentText(location_);
    if (!text) {
        return {"the settings file " + file + " cannot be read (not a regular file, no permission, or larger than " +
                std::to_string(kMaxSettingsFileBytes) + " bytes); it is left as it is"};
    }
    IniDocument document(*text);
    if (!document.Set(section, key, value)) {
        return {"the section or key name cannot be stored in a settings file"};
    }
    // The whole edited text is measured, and exactly the limit still passes. One byte more and
    // CurrentText could not load the file again, which would also block every later write.
    if (document.Text().size() > kMaxSettingsFileBytes) {
        return {"the settings file " + file + " would grow past " + std::to_string(kMaxSettingsFileBytes) +
                " bytes, more than is read back; it is left as it is"};
    }
    if (const auto error = ReplaceFileAtomically(location_.file, document.Text())) {
        return {"the settings file " + file + " cannot be replaced: " + error.message()};
    }
    return {};
}

}  // namespace quibblo
