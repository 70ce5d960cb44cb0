#include <windows.h>

#include <filesystem>

#include "shell/sound/SoundPlayer.h"

namespace quibblo {

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() { Stop(); }

bool SoundPlayer::Play(const std::string& path) {
    problem_.clear();
    Stop();
    // The system's wave player checks the file only as it starts; a missing
    // file is told apart first, so that the reason says what is wrong.
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem_ = path + ": no such file";
        return false;
    }
    // No default beep in place of a file that is no sound.
    if (PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) == FALSE) {
        problem_ = path + ": not a sound the system can play";
        return false;
    }
    return true;
}

void SoundPlayer::Stop() { PlaySoundW(nullptr, nullptr, 0); }

}  // namespace quibblo
