// The sound player against a PulseAudio server of the test's own: what it
// plays is recorded from the server's null sink and measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "shell/sound/SoundPlayer.h"
#include "sound/SoundServer.h"

namespace quibblo::testing {
namespace {

using std::chrono::milliseconds;

// A tone at the written loudness measures about 8500; silence 0.
constexpr double kHeard = 2000;
// Well below kHeard, so a faint remainder between the two limits satisfies neither a "heard" nor a
// "silent" check.
constexpr double kSilent = 50;

// A `from` at or past the end gives 0, the same as silence, so max_element never gets an empty
// range to dereference.
double Loudest(const std::vector<double>& loudness, std::size_t from = 0) {
    return loudness.size() > from ? *std::max_element(loudness.begin() + static_cast<long>(from), loudness.end()) : 0;
}

class SoundPlayerTest : public ::testing::Test {
protected:
    // One server serves the whole suite. PULSE_SERVER is set in this process's environment, which
    // is how the player under test is led to it without being told. A failed start leaves server_
    // null and the reason in problem_, and SetUp turns that into skipped tests.
    static void SetUpTestSuite() {
        server_ = SoundServer::Start(problem_);
        if (server_) {
            setenv("PULSE_SERVER", server_->Address().c_str(), 1);
        }
    }
    static void TearDownTestSuite() {
        unsetenv("PULSE_SERVER");
        server_.reset();
    }

    void SetUp() override {
        if (!server_) {
            GTEST_SKIP() << "the test's own PulseAudio server did not start: " << problem_;
        }
        // A folder named after the test keeps files such as tone.wav from different tests apart.
        // It lies inside the server's folder and is removed with it.
        folder_ = server_->Folder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder_);
    }

    // Records while `action` runs and for `after` longer; the loudness of
    // every 50 ms.
    template <typename Action>
    std::vector<double> Listen(Action action, milliseconds after, std::vector<std::int16_t>* samples = nullptr) {
        // Must come before the action: Record() waits for the first samples, so the start of the
        // sound falls inside the recording.
        auto recording = server_->Record();
        EXPECT_NE(recording, nullptr) << "parec did not start";
        if (!recording) {
            return {};
        }
        action();
        // The action's own running time is recorded too, so the result covers that time plus
        // `after`.
        std::this_thread::sleep_for(after);
        std::vector<std::int16_t> recorded = recording->Stop();
        if (samples != nullptr) {
            *samples = recorded;
        }
        return LoudnessPer50ms(recorded);
    }

    static inline std::unique_ptr<SoundServer> server_;
    static inline std::string problem_;
    std::filesystem::path folder_;
    SoundPlayer player_;
};

TEST_F(SoundPlayerTest, PlaysAWaveFileAtItsPitch) {
    const auto tone = folder_ / "tone.wav";
    WriteToneWave(tone, 440, 600);
    std::vector<std::int16_t> samples;
    const auto loudness =
        Listen([&] { EXPECT_TRUE(player_.Play(tone.string())) << player_.Problem(); }, milliseconds(1500), &samples);
    ASSERT_GT(Loudest(loudness), kHeard) << "nothing was heard";
    // The loudest stretch of the recording sounds at 440 Hz.
    const auto loudest =
        static_cast<std::size_t>(std::max_element(loudness.begin(), loudness.end()) - loudness.begin());
    // 8000 / 20 = 400 samples, the same window LoudnessPer50ms uses, so loudness[i] describes
    // samples i * 400 up to (i + 1) * 400.
    const std::size_t window = SoundServer::kRecordRate / 20;
    // A 440 Hz sine changes sign 880 times a second, or 44 times in one window. One crossing more
    // or less shifts the result by 20, so the tolerance allows four.
    EXPECT_NEAR(ZeroCrossingsPerSecond(samples, loudest * window, (loudest + 1) * window), 880, 80);
    // And it ends: the last half second is silent.
    EXPECT_LT(Loudest(loudness, loudness.size() - 10), kSilent);
}

TEST_F(SoundPlayerTest, ANewSoundReplacesTheOnePlaying) {
    const auto longTone = folder_ / "long.wav";
    const auto shortTone = folder_ / "short.wav";
    WriteToneWave(longTone, 440, 4000);
    WriteToneWave(shortTone, 1000, 300);
    std::vector<std::int16_t> samples;
    const auto loudness = Listen(
        [&] {
            // A failed ASSERT in here leaves only the lambda; the recording is still finished and
            // measured.
            ASSERT_TRUE(player_.Play(longTone.string())) << player_.Problem();
            std::this_thread::sleep_for(milliseconds(700));
            ASSERT_TRUE(player_.Play(shortTone.string())) << player_.Problem();
        },
        milliseconds(2000), &samples);
    // Forty windows are two seconds. This also keeps the size() - 20 below from wrapping round.
    // The recording runs about 2.7 seconds, less than the long tone's four, so a tone that was not
    // replaced would still fill the last second.
    ASSERT_GE(loudness.size(), 40u);
    EXPECT_GT(Loudest(loudness), kHeard);
    // The long tone would sound for four seconds; the short one ends it, and
    // after the short one's 300 ms all is quiet.
    EXPECT_LT(Loudest(loudness, loudness.size() - 20), kSilent) << "the first sound played on";
    // The last sound heard is the short one's 1000 Hz.
    std::size_t last = loudness.size();
    // Afterwards `last` is one past the final loud window.
    while (last > 0 && loudness[last - 1] < kHeard) {
        --last;
    }
    ASSERT_GT(last, 1u);
    const std::size_t window = SoundServer::kRecordRate / 20;
    // The final loud window, last - 1, may be only partly filled by the tone, so the one before it
    // is measured. That is why `last` must be above 1. The old tone would give about 880 here, far
    // outside the tolerance.
    EXPECT_NEAR(ZeroCrossingsPerSecond(samples, (last - 2) * window, (last - 1) * window), 2000, 150);
}

TEST_F(SoundPlayerTest, StopEndsTheSound) {
    const auto tone = folder_ / "tone.wav";
    WriteToneWave(tone, 440, 3000);
    const auto loudness = Listen(
        [&] {
            ASSERT_TRUE(player_.Play(tone.string()));
            // Stopped after 500 ms of a 3000 ms tone. The recording ends near 2000 ms, so without
            // Stop the last 16 windows (800 ms) would still be loud.
            std::this_thread::sleep_for(milliseconds(500));
            player_.Stop();
        },
        milliseconds(1500));
    EXPECT_GT(Loudest(loudness), kHeard);
    EXPECT_LT(Loudest(loudness, loudness.size() - 16), kSilent) << "the sound played on after Stop";
}

// A file that is not a sound plays nothing, says why, and the player goes
// on working.
TEST_F(SoundPlayerTest, WhatIsNoSoundFilePlaysNothing) {
    const auto write = [this](const std::string& name, const std::string& content) {
        std::ofstream(folder_ / name, std::ios::binary) << content;
        return (folder_ / name).string();
    };
    std::filesystem::create_directories(folder_ / "a-folder.wav");
    // The cut header passes its length, 16, because the NUL bytes in its size field would
    // otherwise end the string after five characters.
    const struct {
        const char* what;
        std::string path;
    } kCases[] = {
        {"missing file", (folder_ / "missing.wav").string()},
        {"empty file", write("empty.wav", "")},
        {"text", write("text.wav", "this is not a sound\n")},
        {"header cut short", write("cut.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16))},
        {"folder", (folder_ / "a-folder.wav").string()},
        {"empty name", ""},
    };
    const auto loudness = Listen(
        [&] {
            for (const auto& c : kCases) {
                SCOPED_TRACE(c.what);
                EXPECT_FALSE(player_.Play(c.path));
                EXPECT_FALSE(player_.Problem().empty());
                // Leaves each case time to be heard, so a sound started by one of them shows up in
                // the shared recording.
                std::this_thread::sleep_for(milliseconds(100));
            }
        },
        milliseconds(500));
    EXPECT_LT(Loudest(loudness), kSilent);
    const auto tone = folder_ / "tone.wav";
    WriteToneWave(tone, 440, 300);
    EXPECT_GT(Loudest(Listen([&] { EXPECT_TRUE(player_.Play(tone.string())); }, milliseconds(800))), kHeard);
}

TEST_F(SoundPlayerTest, WithoutASoundServerNothingPlaysAndNothingBreaks) {
    const auto tone = folder_ / "tone.wav";
    WriteToneWave(tone, 440, 300);
    // Nothing creates this socket, so a connection to it has to fail. The player is built after
    // the change, inside its own block, and is gone before the address is restored.
    setenv("PULSE_SERVER", ("unix:" + (folder_ / "no-server").string()).c_str(), 1);
    {
        SoundPlayer lonely;
        EXPECT_FALSE(lonely.Play(tone.string()));
        EXPECT_FALSE(lonely.Problem().empty());
        // Stop has to be harmless when no sound was ever started.
        lonely.Stop();
    }
    // The environment belongs to the whole process, so later tests in the suite would otherwise
    // look for the missing socket.
    setenv("PULSE_SERVER", server_->Address().c_str(), 1);
}

TEST(SoundFilePathTest, AnEmptyOptionMeansNoSoundAndANameIsFoundBesideTheProgram) {
    EXPECT_EQ(SoundFilePath(""), "");
    EXPECT_EQ(SoundFilePath("/usr/share/sounds/a.wav"), "/usr/share/sounds/a.wav");
    const std::string beside = SoundFilePath("Kestrova.wav");
    EXPECT_TRUE(std::filesystem::path(beside).is_absolute()) << beside;
    EXPECT_EQ(std::filesystem::path(beside).filename(), "Kestrova.wav");
}

}  // namespace
}  // namespace quibblo::testing
