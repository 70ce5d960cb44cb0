/*
 * Reads whole files up to a size limit and replaces files through a temporary neighbour. A
 * replacement resolves a symbolic link, prepares the folder, clears old temporary files and then
 * leaves the writing and renaming to the platform layer.
 */
#include "shell/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/FileReplacement.h"

namespace quibblo {

namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The name mkstemp gives for "<prefix>XXXXXX": the prefix and six letters
// or digits.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    constexpr std::size_t kRandomPart = 6;
    // The length is compared first, so stepping back six characters from the end stays inside the
    // name.
    return name.size() == prefix.size() + kRandomPart && name.starts_with(prefix) &&
           std::all_of(name.end() - kRandomPart, name.end(), IsAsciiLetterOrDigit);
}

// Removes the regular files of our temporary naming pattern that are older
// than kStaleTemporaryFileAge. Links, folders and every other name stay.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : entries) {
        const auto name = entry.path().filename().string();
        // is_regular_file follows links, so links need the separate test.
        if (!IsTemporaryName(name, prefix) || !entry.is_regular_file(error) || entry.is_symlink(error)) {
            continue;
        }
        const auto modified = entry.last_write_time(error);
        if (!error && now - modified > kStaleTemporaryFileAge) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileContents contents;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Tested before error, which may also be set for a missing file.
    if (status.type() == std::filesystem::file_type::not_found) {
        return contents;
    }
    // From here each early return reports Unreadable; only a complete read changes that.
    contents.state = FileContents::State::Unreadable;
    if (error || !std::filesystem::is_regular_file(status)) {
        return contents;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return contents;
    }
    std::vector<char> buffer(64 * 1024);
    std::string text;
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        text.append(buffer.data(), static_cast<std::size_t>(stream.gcount()));
        // Counted while reading rather than taken from the reported size, so a growing file is
        // caught too, at most one buffer past the limit.
        if (text.size() > maxBytes) {
            return contents;
        }
    }
    // The last, short read sets the fail and end flags in the normal course, so only bad marks a
    // real error.
    if (stream.bad()) {
        return contents;
    }
    contents.state = FileContents::State::Read;
    contents.text = std::move(text);
    return contents;
}

std::error_code ReplaceFileAtomically(const std::filesystem::path& file, std::string_view data) {
    std::error_code error;
    auto target = file;
    // Renaming over a link would replace the link itself, so its target is used. A dangling link
    // makes canonical fail, and that error is returned.
    if (std::filesystem::is_symlink(file, error)) {
        target = std::filesystem::canonical(file, error);
        if (error) {
            return error;
        }
    }
    auto folder = target.parent_path();
    // A bare file name has no parent path; it means the current folder.
    if (folder.empty()) {
        folder = ".";
    }
    std::filesystem::create_directories(folder, error);

    // Clean-up and new file share this prefix; if they differed, leftovers would never be
    // recognised.
    const std::string prefix = "." + target.filename().string() + ".";
    RemoveStaleTemporaryFiles(folder, prefix);
    return platform::ReplaceThroughNewFile(target, folder, prefix, data);
}

}  // namespace quibblo
