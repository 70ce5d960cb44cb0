#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace quibblo::platform {

// Writes data to a new file in folder named prefix + six letters or digits,
// flushes it to the disk, and renames it over target, so that target holds
// either its old or its new contents in full whatever happens. The new file
// takes target's permissions (owner read and write when target does not
// exist yet). A target that is not a regular file, or that the user may not
// write, is refused and left alone. On failure the new file is removed and
// the error returned.
std::error_code ReplaceThroughNewFile(const std::filesystem::path& target, const std::filesystem::path& folder,
                                      const std::string& prefix, std::string_view data);

}  // namespace quibblo::platform
