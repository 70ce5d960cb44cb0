#pragma once

#include <string>

struct ca_context;

namespace quibblo {

// Plays sound files (wave files, among others) through the desktop's sound
// server (PulseAudio, or PipeWire's PulseAudio service; on Windows the
// system's own wave player), one at a time: a new sound replaces the one
// playing. Playing never waits for the sound. User-interface thread only.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Stops the sound playing, if any, and starts playing the file. False,
    // with nothing playing, when the file is missing, unreadable or no
    // sound, or no sound server answers; the reason is then in Problem().
    bool Play(const std::string& path);
    // Stops the sound playing, if any.
    void Stop();
    const std::string& Problem() const { return problem_; }

private:
#ifndef _WIN32
    bool Connect();
    void Disconnect();

    ca_context* context_ = nullptr;
#endif
    std::string problem_;
};

// The file that the sound option names: a relative name is taken from the
// program's folder. Empty for an empty option, which means no sound.
std::string SoundFilePath(const std::string& soundFileOption);

}  // namespace quibblo
