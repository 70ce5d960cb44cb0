#include "shell/AppPaths.h"

#include <algorithm>

#include "platform/ExecutableFolder.h"

namespace quibblo {

namespace {

std::string WithForwardSeparators(std::string path) {
    std::ranges::replace(path, '\\', '/');
    const auto repeated = std::ranges::unique(path, [](char a, char b) { return a == '/' && b == '/'; });
    path.erase(repeated.begin(), repeated.end());
    return path;
}

}  // namespace

std::string GetAppFolder() {
    return platform::ExecutableFolder().string();
}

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
