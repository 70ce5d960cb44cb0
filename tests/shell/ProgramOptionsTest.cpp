#include "shell/ProgramOptions.h"

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

using testing::TemporaryFolder;

class ProgramOptionsTest : public ::testing::Test {
protected:
    SettingsFile Config() const { return SettingsFile(SettingsLocation{folder.Path() / "Duzorovi.ini", {}}); }

    TemporaryFolder folder;
};

TEST_F(ProgramOptionsTest, NoFileGivesTheDefaults) {
    ProgramOptions options;
    options.AlwaysOnTop = 0;
    options.SoundFile = "other.wav";
    options.Load(Config());
    EXPECT_EQ(options.AlwaysOnTop, 1);
    EXPECT_EQ(options.AlwaysHint, 1);
    EXPECT_EQ(options.MinimizeToTray, 0);
    EXPECT_EQ(options.AlwaysPlayAgain, 1);
    EXPECT_EQ(options.PlayTime, 0);
    EXPECT_EQ(options.NewGameIfStuck, 1);
    EXPECT_EQ(options.PlaySoundStartup2, 0);
    EXPECT_EQ(options.SoundFile, "Kestrova.wav");
    EXPECT_EQ(options.PlaySpeed, 800);
    EXPECT_EQ(options.Strategy, "classic");
}

TEST_F(ProgramOptionsTest, SaveWritesAllTenKeysInOrder) {
    auto config = Config();
    ProgramOptions().Save(config);
    EXPECT_EQ(TemporaryFolder::Read(config.Path()),
              "[OPTIONS]\n"
              "AlwaysOnTop=1\n"
              "AlwaysHint=1\n"
              "MinimizeToTray=0\n"
              "AlwaysPlayAgain=1\n"
              "PlayTime=0\n"
              "NewGameIfStuck=1\n"
              "PlaySoundStartup2=0\n"
              "SoundFile=Kestrova.wav\n"
              "PlaySpeed=800\n"
              "Strategy=classic\n");
}

TEST_F(ProgramOptionsTest, LoadKeepsStoredValuesUnchecked) {
    folder.Write("Duzorovi.ini",
                 "[OPTIONS]\nPlaySpeed=50\nPlayTime=9\nSoundFile=\nPlaySoundStartup2=1\nAlwaysOnTop=2\n");
    ProgramOptions options;
    options.Load(Config());
    EXPECT_EQ(options.PlaySpeed, 50);
    EXPECT_EQ(options.PlayTime, 9);
    EXPECT_EQ(options.SoundFile, "");
    EXPECT_EQ(options.AlwaysOnTop, 2);
}

TEST_F(ProgramOptionsTest, SavedOptionsLoadBackEqual) {
    ProgramOptions edited;
    edited.AlwaysHint = 0;
    edited.PlayTime = 3;
    edited.SoundFile = "sounds/start up.wav";
    edited.PlaySpeed = 1200;
    edited.Strategy = "unfiltered";
    auto config = Config();
    edited.Save(config);
    ProgramOptions loaded;
    loaded.Load(config);
    EXPECT_EQ(loaded, edited);
}

TEST_F(ProgramOptionsTest, SaveReportsWhyTheFileWasNotWritten) {
    auto config = Config();
    EXPECT_TRUE(ProgramOptions().Save(config));
    std::filesystem::remove(config.Path());
    std::filesystem::create_directory(config.Path());
    const auto result = ProgramOptions().Save(config);
    EXPECT_FALSE(result);
    EXPECT_NE(result.problem.find("cannot be read"), std::string::npos) << result.problem;
}

}  // namespace
}  // namespace quibblo
