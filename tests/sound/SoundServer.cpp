/*
 * Runs PulseAudio and its recorder as child processes and turns what they record into numbers a
 * test can compare. Starting the server creates a scratch folder, spawns the daemon and polls
 * until it answers. Each recording is a further child writing raw samples into that folder, and
 * stopping it ends the child before the file is read. The objects own their process ids, with -1
 * marking a child already reaped. Recordings live in the server's folder, so they must be stopped
 * before the server is destroyed.
 */
#include "sound/SoundServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>

#include "support/ChildEnvironment.h"

namespace quibblo::testing {
namespace {

// Used both to create the sink and, with ".monitor" added, to record from it; the two must agree.
constexpr char kSinkName[] = "quibblo_test";

// Starts a program with its output to a file; -1 when it cannot start.
pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& environment,
            const std::filesystem::path& output) {
    std::vector<std::string> env = MergedEnvironment(environment);
    std::vector<char*> args = ExecPointers(argv);
    std::vector<char*> envp = ExecPointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added, so stderr is copied from stdout after stdout
    // already points at the output file. Error messages therefore land there too.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno, and 0 means success.
    const int result = posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

// Ends a program this test started: SIGTERM, then SIGKILL after 3 seconds.
void End(pid_t pid) {
    // This guard matters: kill() with 0 signals the caller's own process group, and with -1 every
    // process it may signal.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        // WNOHANG keeps the loop polling, 300 times 10 ms, and a match also reaps the child.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::unique_ptr<SoundServer> SoundServer::Start(std::string& problem) {
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/quibblo-sound-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        problem = "no scratch folder";
        return nullptr;
    }
    const std::filesystem::path folder = pattern;
    const std::string dir = folder.string();
    // Everything the server keeps goes to the scratch folder; as root it
    // runs as a per-user server all the same (--system=false).
    const pid_t pid = Spawn({"pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
                             "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr",
                             std::string("--load=module-null-sink sink_name=") + kSinkName + " rate=44100 channels=1",
                             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + dir + "/native"},
                            {"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir, "PULSE_RUNTIME_PATH=" + dir,
                             "PULSE_STATE_PATH=" + dir, "DBUS_SESSION_BUS_ADDRESS=disabled:", "DISPLAY"},
                            folder / "server.log");
    if (pid < 0) {
        problem = "pulseaudio cannot be started (is it installed?)";
        // No SoundServer owns the folder yet, so it is removed by hand. From the next statement
        // on, the destructor does this on every return without a server.
        std::filesystem::remove_all(folder);
        return nullptr;
    }
    std::unique_ptr<SoundServer> server(new SoundServer(pid, folder));
    const std::string probe = "pactl --server=" + server->Address() + " list short sinks >/dev/null 2>&1";
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            // The waitpid above has reaped the child and its id may be reused, so the destructor
            // must not signal it.
            server->pid_ = -1;
            // The log is copied into problem before the return destroys the server and its folder.
            problem = "pulseaudio ended at once:\n" + ReadText(folder / "server.log");
            return nullptr;
        }
        // The socket file can appear before the server answers, so pactl must also list the sinks
        // successfully.
        if (std::filesystem::exists(folder / "native") && std::system(probe.c_str()) == 0) {
            return server;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    problem = "pulseaudio did not answer within 10 seconds:\n" + ReadText(folder / "server.log");
    return nullptr;
}

SoundServer::~SoundServer() {
    // The server ends first, so it no longer writes to the folder being removed. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    End(pid_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::unique_ptr<SoundServer::Recording> SoundServer::Record() const {
    // Shared by all servers in the process, so no two recordings get the same file name.
    static int count = 0;
    const std::filesystem::path file = folder_ / ("recording-" + std::to_string(++count) + ".raw");
    const pid_t pid =
        Spawn({"parec", "--server=" + Address(), std::string("--device=") + kSinkName + ".monitor", "--raw",
               "--format=s16le", "--channels=1", "--rate=" + std::to_string(kRecordRate), "--latency-msec=20"},
              {}, file);
    if (pid < 0) {
        return nullptr;
    }
    // The recorder is connected once its first samples arrive.
    for (int i = 0; i < 200 && std::filesystem::file_size(file) == 0; ++i) {
        // Waits at most 200 times 10 ms; the recording is returned even if no sample came by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::unique_ptr<Recording>(new Recording(pid, file));
}

SoundServer::Recording::~Recording() { End(pid_); }

std::vector<std::int16_t> SoundServer::Recording::Stop() {
    // Ending the recorder first means the file no longer grows while it is read. With pid_ at -1,
    // the destructor's End does nothing.
    End(pid_);
    pid_ = -1;
    std::ifstream in(file_, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    // An odd byte at the end makes the read fail and is dropped.
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    return samples;
}

std::vector<double> LoudnessPer50ms(const std::vector<std::int16_t>& samples) {
    constexpr std::size_t kWindow = SoundServer::kRecordRate / 20;
    std::vector<double> out;
    // Only full windows count: 1000 samples give two results and the last 200 are left out.
    for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
        double sum = 0;
        for (std::size_t i = start; i < start + kWindow; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        out.push_back(std::sqrt(sum / kWindow));
    }
    return out;
}

double ZeroCrossingsPerSecond(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
        // Zero counts as positive, so a run of silence gives no crossings.
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    }
    // For example, 44 crossings in 400 samples give 44 * 8000 / 400 = 880 a second.
    return to > from ? crossings * static_cast<double>(SoundServer::kRecordRate) / static_cast<double>(to - from) : 0;
}

void WriteToneWave(const std::filesystem::path& path, double hertz, int milliseconds) {
    constexpr std::uint32_t kRate = 22050;
    // 600 ms gives 22050 * 600 / 1000 = 13230 samples.
    const std::uint32_t count = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, hence 36, plus two
    // bytes a sample. 13230 samples give 26496.
    u32(36 + count * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(count * 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A peak of 12000 stays inside the 16-bit range, and its root mean square is 12000 /
        // sqrt(2), about 8485. The value goes through int16_t first, so negative samples keep
        // their two's complement bits.
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * hertz * i / kRate))));
    }
}

}  // namespace quibblo::testing
