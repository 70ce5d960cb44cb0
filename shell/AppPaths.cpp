/*
 * Gives the executable's folder and joins folder and file names into paths with single forward
 * slashes.
 */
#include "shell/AppPaths.h"

#include <algorithm>

#include "platform/ExecutableFolder.h"

namespace quibblo {

namespace {

std::string WithForwardSeparators(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    // Must follow the replacement, so that mixed runs merge too: "a\/b" first becomes "a//b", then
    // "a/b".
    path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }), path.end());
    return path;
}

}  // namespace

std::string GetAppFolder() { return platform::ExecutableFolder().string(); }

std::string MakeFullPath(std::string folder, std::string fileName) {
    fileName = WithForwardSeparators(std::move(fileName));
    if (!fileName.empty() && fileName.front() == '/') {
        return fileName;
    }
    folder = WithForwardSeparators(std::move(folder));
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder + fileName;
}

}  // namespace quibblo
