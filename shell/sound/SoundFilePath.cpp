/*
 * Resolves the sound option against the program's folder; an empty one returns before
 * MakeFullPath.
 */
#include "shell/AppPaths.h"
#include "shell/sound/SoundPlayer.h"

namespace quibblo {

std::string SoundFilePath(const std::string& soundFileOption) {
    if (soundFileOption.empty()) {
        return {};
    }
    return MakeFullPath(GetAppFolder(), soundFileOption);
}

}  // namespace quibblo
