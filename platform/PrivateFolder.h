#pragma once

#include <filesystem>
#include <system_error>

namespace quibblo::platform {

// Makes one new folder that only the current user may read, write and
// enter (on Windows it takes the access list of its parent, which under the
// user's own application data folder admits the user alone). An existing
// folder is not reused: the error is then std::errc::file_exists.
std::error_code MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace quibblo::platform
