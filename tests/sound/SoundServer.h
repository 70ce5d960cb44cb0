#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quibblo::testing {

// A PulseAudio server of the test's own, with one null sink (no sound card
// needed) and its socket in a scratch folder. What is played to it can be
// recorded from the sink's monitor.
class SoundServer {
public:
    // Nothing, with the reason in problem, when the server does not start.
    static std::unique_ptr<SoundServer> Start(std::string& problem);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // The value for PULSE_SERVER that reaches this server.
    std::string Address() const { return "unix:" + (folder_ / "native").string(); }
    const std::filesystem::path& Folder() const { return folder_; }

    static constexpr int kRecordRate = 8000;

    // Records the sink's monitor, mono 16-bit at kRecordRate, from Record()
    // until Stop().
    class Recording {
    public:
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        std::vector<std::int16_t> Stop();

    private:
        friend class SoundServer;
        Recording(pid_t pid, std::filesystem::path file) : pid_(pid), file_(std::move(file)) {}
        pid_t pid_;
        std::filesystem::path file_;
    };
    // Null when the recorder does not start.
    std::unique_ptr<Recording> Record() const;

private:
    SoundServer(pid_t pid, std::filesystem::path folder) : pid_(pid), folder_(std::move(folder)) {}
    pid_t pid_;
    std::filesystem::path folder_;
};

// The loudness (root mean square of the samples) of each 50 ms of a recording.
std::vector<double> LoudnessPer50ms(const std::vector<std::int16_t>& samples);
// Sign changes per second in the samples from `from` to `to`: twice the pitch.
double ZeroCrossingsPerSecond(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to);

// Writes a wave file of a sine tone: 16-bit mono, 22050 samples a second.
void WriteToneWave(const std::filesystem::path& path, double hertz, int milliseconds);

}  // namespace quibblo::testing
