/*
 * Checks how ProgramOptions travels between memory and an INI file. Load fills the object from the
 * file, using defaults for missing keys and bringing numbers into range. Save takes the options as
 * they were loaded as its second argument and leaves unchanged ones as the file has them, though
 * an empty file receives every key. The fixture gives each test a fresh folder, so no file exists
 * until the test makes one.
 */
#include "shell/ProgramOptions.h"

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

using testing::TemporaryFolder;

class ProgramOptionsTest : public ::testing::Test {
protected:
    // The empty second member means there is no seed file to fall back on.
    SettingsFile Config() const { return SettingsFile(SettingsLocation{folder.Path() / "Duzorovi.ini", {}}); }

    TemporaryFolder folder;
};

TEST_F(ProgramOptionsTest, NoFileGivesTheDefaults) {
    ProgramOptions options;
    // Moved off their defaults first, to show that Load resets a field whose key is missing
    // instead of leaving it alone.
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

TEST_F(ProgramOptionsTest, SaveIntoAnEmptyFileWritesAllTenKeysInOrder) {
    auto config = Config();
    // Both sides are equal, so nothing counts as changed, and still all keys must appear in a file
    // that lacks them.
    ProgramOptions().Save(config, ProgramOptions());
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

// Stored values the dialog cannot show load as the value they mean there;
// the file keeps them.
TEST_F(ProgramOptionsTest, LoadBringsEveryValueWithinWhatTheDialogOffers) {
    // PlaySpeed is pulled to the nearest limit: 50 gives 300 and the huge number gives 5000,
    // unless PlaySpeedMin or PlaySpeedMax in the file widens the range, as for 150 and 9000.
    // PlayTime falls back to 0 instead, so 9 gives 0 while 6 stays. A flag is 1 for any number but
    // zero, and text that is no number reads as 0.
    const struct {
        const char* stored;
        int playSpeed, playTime, alwaysOnTop;
    } kCases[] = {
        {"PlaySpeed=50\nPlayTime=9\nAlwaysOnTop=2\n", 300, 0, 1},
        {"PlaySpeed=99999999999999999999\nPlayTime=-1\nAlwaysOnTop=-7\n", 5000, 0, 1},
        {"PlaySpeed=150\nPlaySpeedMin=100\nPlayTime=6\nAlwaysOnTop=0\n", 150, 6, 0},
        {"PlaySpeed=9000\nPlaySpeedMax=99999\nPlayTime=zero\nAlwaysOnTop=zero\n", 9000, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        const std::string text = std::string("[OPTIONS]\n") + c.stored;
        folder.Write("Duzorovi.ini", text);
        ProgramOptions options;
        options.Load(Config());
        EXPECT_EQ(options.PlaySpeed, c.playSpeed);
        EXPECT_EQ(options.PlayTime, c.playTime);
        EXPECT_EQ(options.AlwaysOnTop, c.alwaysOnTop);
        EXPECT_EQ(TemporaryFolder::Read(Config().Path()), text);
    }
}

// OK in the options dialog with nothing changed must not rewrite what the
// user chose, whatever form it has in the file.
TEST_F(ProgramOptionsTest, SaveWritesOnlyWhatChangedAndKeepsEveryOtherByte) {
    // AlwaysOnTop=2, PlayTime=9 and PlaySpeed=150 load as 1, 0 and 300. A Save that compared with
    // the file and not with the loaded options would overwrite all three.
    const std::string stored =
        "[OPTIONS]\nAlwaysOnTop=2\nAlwaysHint=1\nMinimizeToTray=0\nAlwaysPlayAgain=1\nPlayTime=9\n"
        "NewGameIfStuck=1\nPlaySoundStartup2=1\nSoundFile=C:\\Sons\\D\xe9part.wav\nPlaySpeed=150\nStrategy=deep\n";
    folder.Write("Duzorovi.ini", stored);
    auto config = Config();
    ProgramOptions loaded;
    loaded.Load(config);
    // The file holds the single byte E9, which loads as the letter U+00E9; the saves below must
    // still leave that byte as it is.
    EXPECT_EQ(loaded.SoundFile, "C:\\Sons\\D\u00e9part.wav");
    ASSERT_TRUE(loaded.Save(config, loaded));
    EXPECT_EQ(TemporaryFolder::Read(config.Path()), stored);

    ProgramOptions edited = loaded;
    edited.AlwaysHint = 0;
    ASSERT_TRUE(edited.Save(config, loaded));
    std::string expected = stored;
    // 12 is the length of "AlwaysHint=1".
    expected.replace(expected.find("AlwaysHint=1"), 12, "AlwaysHint=0");
    EXPECT_EQ(TemporaryFolder::Read(config.Path()), expected);
}

TEST_F(ProgramOptionsTest, SavedOptionsLoadBackEqual) {
    ProgramOptions edited;
    edited.AlwaysHint = 0;
    edited.PlayTime = 3;
    edited.SoundFile = "sounds/start up.wav";
    // Within the limits of 300 and 5000, like PlayTime within its own, so Load has nothing to
    // adjust and the objects can be equal.
    edited.PlaySpeed = 1200;
    edited.Strategy = "unfiltered";
    auto config = Config();
    edited.Save(config, ProgramOptions());
    ProgramOptions loaded;
    loaded.Load(config);
    EXPECT_EQ(loaded, edited);
}

TEST_F(ProgramOptionsTest, SaveReportsWhyTheFileWasNotWritten) {
    auto config = Config();
    EXPECT_TRUE(ProgramOptions().Save(config, ProgramOptions()));
    std::filesystem::remove(config.Path());
    // A folder in the file's place makes reading fail for every user, even one whom permission
    // bits do not stop.
    std::filesystem::create_directory(config.Path());
    const auto result = ProgramOptions().Save(config, ProgramOptions());
    EXPECT_FALSE(result);
    EXPECT_NE(result.problem.find("cannot be read"), std::string::npos) << result.problem;
}

}  // namespace
}  // namespace quibblo
