// ProgramOptions::Load, which reads and parses the settings file once for
// all nine options, against the baseline of one read and parse per option
// (nine SettingsFile reads, as loading used to do), on a typical small file and
// on one just under the 4 MiB read limit (a long rooms section before the
// options). Prints the baseline's time as a multiple of the one-read time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "RecordingReporter.h"
#include "shell/ProgramOptions.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsKeys.h"
#include "support/TemporaryFolder.h"

namespace {

using quibblo::SettingsFile;
using quibblo::ProgramOptions;
using quibblo::SettingsLocation;
using quibblo::bench::RecordingReporter;
using quibblo::testing::TemporaryFolder;
using namespace quibblo::settings;

// Both test files end with this block, so the options come last in each. PlaySpeed is also the
// value main checks after loading; change the 650 in both places together.
constexpr char kOptions[] =
    "[OPTIONS]\nAlwaysOnTop=0\nAlwaysHint=1\nMinimizeToTray=1\nAlwaysPlayAgain=1\nPlayTime=3\n"
    "NewGameIfStuck=1\nPlaySoundStartup2=0\nSoundFile=start.wav\nPlaySpeed=650\n";

std::string SmallFile() {
    return std::string("[WINDOW]\nEXPANDED=1\n[VantorDuzoroviRooms]\nLobby=https://rooms.test/lobby\n") + kOptions;
}

// Room lines are added until the text is within 4096 bytes of the read limit. That margin must
// hold the last room line, which may overshoot the mark, and kOptions; both are far shorter than
// it.
std::string LargeFile() {
    std::string text = "[VantorDuzoroviRooms]\n";
    for (int room = 0; text.size() < quibblo::kMaxSettingsFileBytes - 4096; ++room) {
        text += "Room " + std::to_string(room) + "=https://rooms.test/room/" + std::to_string(room) + "?lang=en\n";
    }
    return text + kOptions;
}

// Loading as it was done before: each option its own read of the file.
ProgramOptions LoadReadingPerKey(const SettingsFile& config) {
    // A default-constructed ProgramOptions supplies the fallback for each key the file lacks.
    const ProgramOptions defaults;
    ProgramOptions options;
    options.AlwaysOnTop = config.GetInt(kOptionsSection, kAlwaysOnTop, defaults.AlwaysOnTop);
    options.AlwaysHint = config.GetInt(kOptionsSection, kAlwaysHint, defaults.AlwaysHint);
    options.MinimizeToTray = config.GetInt(kOptionsSection, kMinimizeToTray, defaults.MinimizeToTray);
    options.AlwaysPlayAgain = config.GetInt(kOptionsSection, kAlwaysPlayAgain, defaults.AlwaysPlayAgain);
    options.PlayTime = config.GetInt(kOptionsSection, kPlayTime, defaults.PlayTime);
    options.NewGameIfStuck = config.GetInt(kOptionsSection, kNewGameIfStuck, defaults.NewGameIfStuck);
    options.PlaySoundStartup2 = config.GetInt(kOptionsSection, kPlaySoundStartup, defaults.PlaySoundStartup2);
    options.SoundFile = config.GetString(kOptionsSection, kSoundFile, defaults.SoundFile);
    options.PlaySpeed = config.GetInt(kOptionsSection, kPlaySpeed, defaults.PlaySpeed);
    return options;
}

// The name serves as the file's stem and as the last part of the benchmark names, which main
// builds again to look up the results. The text is a function, so it is built only when main
// writes the file.
struct FileCase {
    const char* name;
    std::string (*text)();
};
constexpr FileCase kFiles[] = {{"small", SmallFile}, {"4MiB", LargeFile}};

template <typename Load>
void Register(const std::string& name, const SettingsFile& config, Load load) {
    // The lambda holds copies of config and load because it runs from RunSpecifiedBenchmarks, when
    // the loop variable in main that was passed as config is gone.
    benchmark::RegisterBenchmark(name.c_str(), [config, load](benchmark::State& state) {
        for (auto _ : state) {
            auto options = load(config);
            benchmark::DoNotOptimize(options);
        }
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Declared ahead of the runs because the benchmarks read the files in it on every iteration,
    // long after they are written.
    TemporaryFolder folder;
    for (const FileCase& file : kFiles) {
        const SettingsFile config(SettingsLocation{folder.Write(std::string(file.name) + ".ini", file.text()), {}});
        ProgramOptions oneRead;
        oneRead.Load(config);
        // Equality alone would also hold if both ways fell back to the defaults, so the PlaySpeed
        // written in the file is checked too.
        if (!(oneRead == LoadReadingPerKey(config)) || oneRead.PlaySpeed != 650) {
            std::fprintf(stderr, "the two ways of loading disagree on %s\n", file.name);
            return 1;
        }
        // Wraps the member function so that it has the same form as LoadReadingPerKey: settings
        // in, options returned.
        Register(std::string("Load/OneRead/") + file.name, config, [](const SettingsFile& settings) {
            ProgramOptions options;
            options.Load(settings);
            return options;
        });
        Register(std::string("Load/ReadPerKey/") + file.name, config, LoadReadingPerKey);
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const FileCase& file : kFiles) {
        const auto oneRead = reporter.seconds.find(std::string("Load/OneRead/") + file.name);
        const auto perKey = reporter.seconds.find(std::string("Load/ReadPerKey/") + file.name);
        // A benchmark left out by a command-line filter has no entry, and then no ratio is
        // printed. With 10 us for one read and 90 us per key, the line says 9.0 times.
        if (oneRead != reporter.seconds.end() && perKey != reporter.seconds.end() && oneRead->second > 0) {
            std::printf("%s: reading per key takes %.1f times as long as one read\n", file.name,
                        perKey->second / oneRead->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
