#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace quibblo {

struct FileContents {
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    std::string text;
};

// Reads a whole file. A file larger than maxBytes counts as unreadable.
FileContents ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces the file's contents so that, whatever happens (a crash, a full
// disk), the file holds either the old or the new contents in full: the data
// goes to a new file in the same folder, is flushed to the disk and renamed
// over the old one. A symbolic link is followed and the file it names is
// replaced. Creates the folder when needed; an existing file keeps its
// permissions, and one the user may not write is left alone. The new file's
// name is "." + the file's name + "." + six letters or digits; such files
// that an interrupted replacement left behind, regular files older than
// kStaleTemporaryFileAge, are removed first, and nothing else in the folder
// is touched. Returns the error when the file was not replaced.
std::error_code ReplaceFileAtomically(const std::filesystem::path& file, std::string_view data);

// A replacement still under way has its new file open for far less than
// this; one older is left over from a process that was killed.
inline constexpr std::chrono::seconds kStaleTemporaryFileAge{60};

}  // namespace quibblo
