#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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
// permissions, and one the user may not write is left alone. False when the
// file was not replaced.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view data);

}  // namespace quibblo
