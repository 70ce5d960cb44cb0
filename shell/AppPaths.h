#pragma once

#include <string>

namespace quibblo {

// The folder of the running executable, without a trailing separator.
std::string GetAppFolder();

// The full path of fileName: an absolute name is returned as it is, any
// other name is taken relative to folder. Backslashes count as separators
// (settings written on Windows), and repeated separators are merged.
std::string MakeFullPath(std::string folder, std::string fileName);

}  // namespace quibblo
