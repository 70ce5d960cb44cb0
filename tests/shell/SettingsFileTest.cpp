/*
 * Runs SettingsFile against real files in a temporary folder, covering reads with defaults,
 * writes, the replacement of the file and the clearing of leftovers. Each read is expected to go
 * to the file afresh and each write to reach it at once, so two objects on one path see each
 * other's changes. The fixture supplies an empty folder and a path in it; a test then writes the
 * file, lets a write create it, or puts a link or a folder in its place. Results are mostly read
 * back as raw text, so that a reading error cannot hide a writing error.
 */
#include "shell/SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <climits>

#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using testing::TemporaryFolder;

class SettingsFileTest : public ::testing::Test {
protected:
    // Without a seed, a missing file can only give defaults. Every call makes a new object for the
    // same path, so a test can hold a writer and a reader side by side.
    SettingsFile Config() const { return SettingsFile(SettingsLocation{File(), {}}); }
    std::filesystem::path File() const { return folder.Path() / "Duzorovi.ini"; }
    void WriteFile(std::string_view text) const { folder.Write("Duzorovi.ini", text); }
    std::string FileText() const { return TemporaryFolder::Read(File()); }

    TemporaryFolder folder;
};

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt) {
    auto config = Config();
    EXPECT_EQ(config.GetInt("OPTIONS", "PlaySpeed", 800), 800);
    EXPECT_EQ(config.GetString("OPTIONS", "SoundFile", "Kestrova.wav"), "Kestrova.wav");
    // Filled beforehand to show that GetSection empties both lists even when it finds nothing.
    std::vector<std::string> keys{"stale"}, values{"stale"};
    EXPECT_EQ(config.GetSection("VantorDuzoroviRooms", keys, values), 0);
    EXPECT_TRUE(keys.empty() && values.empty());

    EXPECT_TRUE(config.WriteInt("WINDOW", "EXPANDED", 0));
    EXPECT_EQ(FileText(), "[WINDOW]\nEXPANDED=0\n");
}

struct IntCase {
    const char* stored;
    int expected;
};

// Takes the folder and helpers from the plain fixture and adds only the parameter. TestWithParam
// would bring in a second ::testing::Test base.
class SettingsFileGetInt : public SettingsFileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(SettingsFileGetInt, ReadsTheLeadingNumber) {
    WriteFile(std::string("[OPTIONS]\nPlayTime=") + GetParam().stored + "\n");
    // 77 is none of the expected results, so it would show at once if the default were used for a
    // key that is present but holds no number.
    EXPECT_EQ(Config().GetInt("OPTIONS", "PlayTime", 77), GetParam().expected);
}

// A present key never gives the default here: "abc" and an empty value read as 0. "12abc" stops at
// the first letter, "--3" has no digit after its first sign, and numbers too large for an int stop
// at its limits instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Values, SettingsFileGetInt,
                         ::testing::Values(IntCase{"9", 9}, IntCase{"-1", -1}, IntCase{"+4", 4}, IntCase{"12abc", 12},
                                           IntCase{"abc", 0}, IntCase{"", 0}, IntCase{"--3", 0},
                                           IntCase{"99999999999999999999", INT_MAX}, IntCase{"-99999999999", INT_MIN}));

TEST_F(SettingsFileTest, WritesEveryValueImmediatelyAndRereadsTheFile) {
    auto writer = Config();
    const auto reader = Config();
    writer.WriteInt("OPTIONS", "PlaySpeed", -25);
    EXPECT_EQ(reader.GetInt("OPTIONS", "PlaySpeed", 800), -25);
    // Changes the file without going through either object. Reading 300 afterwards shows that the
    // reader keeps no copy of what it saw before.
    WriteFile("[OPTIONS]\nPlaySpeed=300\n");
    EXPECT_EQ(reader.GetInt("OPTIONS", "PlaySpeed", 800), 300);
}

TEST_F(SettingsFileTest, LongValuesAreCutTo32766Characters) {
    WriteFile("[A]\nk=" + std::string(40000, 'x') + "\n");
    EXPECT_EQ(Config().GetString("A", "k", "").size(), 32766u);
}

TEST_F(SettingsFileTest, GetSectionKeepsFileOrderAndEqualsSignsInValues) {
    WriteFile("[VantorDuzoroviRooms]\nB=https://b.test/?x=1&y=2\nA=https://a.test\nBare\n");
    std::vector<std::string> keys, values;
    // The count includes the key without "=", whose value is empty, so keys and values stay the
    // same length and can be matched by index.
    EXPECT_EQ(Config().GetSection("VantorDuzoroviRooms", keys, values), 3);
    EXPECT_THAT(keys, ElementsAre("B", "A", "Bare"));
    EXPECT_THAT(values, ElementsAre("https://b.test/?x=1&y=2", "https://a.test", ""));
}

TEST_F(SettingsFileTest, ReplacingLeavesNoTemporaryFilesAndKeepsPermissions) {
    WriteFile("[OPTIONS]\nPlaySpeed=800\n");
    // A file put in the place of another starts with a mode of its own, so the old mode has to be
    // carried over for the check below to hold.
    ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
    auto config = Config();
    ASSERT_TRUE(config.WriteInt("OPTIONS", "PlaySpeed", 500));

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // The settings file must be the only name left; a temporary file that outlived the write would
    // appear here.
    EXPECT_THAT(names, ElementsAre("Duzorovi.ini"));
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SettingsFileTest, SymbolicLinkKeepsPointingAtTheReplacedFile) {
    const auto real = folder.Write("real.ini", "[A]\nk=1\n");
    // The link stands where the settings file is looked for. Renaming a new file onto it would
    // replace the link and leave real.ini with its old text, so the write has to follow the link
    // first.
    std::filesystem::create_symlink(real, File());
    auto config = Config();
    ASSERT_TRUE(config.WriteInt("A", "k", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_EQ(TemporaryFolder::Read(real), "[A]\nk=2\n");
}

TEST_F(SettingsFileTest, FileThatCannotBeReadIsNeitherUsedNorOverwritten) {
    // Something is there but cannot be read, unlike a missing file, which a write may simply
    // create. Treating the two alike would replace unknown content with a single key.
    std::filesystem::create_directory(File());
    auto config = Config();
    EXPECT_EQ(config.GetInt("OPTIONS", "PlaySpeed", 800), 800);
    EXPECT_THAT(config.WriteInt("OPTIONS", "PlaySpeed", 500).problem, HasSubstr("cannot be read"));
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(SettingsFileTest, ReadOnlyFileIsLeftUnchanged) {
    // Permission bits do not hold the superuser back, so the write would succeed and the test
    // would fail for no good reason.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write any file";
    }
    WriteFile("[OPTIONS]\nPlaySpeed=800\n");
    // The folder stays writable, and that is all a rename needs. The refusal therefore has to come
    // from testing the file itself.
    ASSERT_EQ(::chmod(File().c_str(), 0444), 0);
    auto config = Config();
    EXPECT_FALSE(config.WriteInt("OPTIONS", "PlaySpeed", 500));
    EXPECT_EQ(FileText(), "[OPTIONS]\nPlaySpeed=800\n");
}

TEST_F(SettingsFileTest, SeedIsReadUntilTheFirstWriteCopiesItIntoTheFile) {
    const auto seed = folder.Write("shipped.ini", "[VantorDuzoroviRooms]\nLobby=https://lobby.test\n");
    // Neither of the two folders exists yet, so the first write has to create them.
    const auto userFile = folder.Path() / "user" / "quibblo" / "Duzorovi.ini";
    SettingsFile config(SettingsLocation{userFile, seed});
    std::vector<std::string> keys, values;
    EXPECT_EQ(config.GetSection("VantorDuzoroviRooms", keys, values), 1);

    ASSERT_TRUE(config.WriteInt("WINDOW", "EXPANDED", 0));
    EXPECT_EQ(TemporaryFolder::Read(seed), "[VantorDuzoroviRooms]\nLobby=https://lobby.test\n");
    // The user's file exists by now and is the one being read. Without the copy it would hold only
    // WINDOW, and the room would be gone.
    EXPECT_EQ(config.GetSection("VantorDuzoroviRooms", keys, values), 1);
    EXPECT_EQ(config.GetInt("WINDOW", "EXPANDED", 1), 0);
}

// The reproduction of a file that grew by a line on every write, until it
// passed the read limit and every setting was lost.
TEST_F(SettingsFileTest, UnreadableLinesSurviveWritesAndTheFileKeepsItsSize) {
    const std::string original = "[Rooms\nLobby=https://lobby.test\n=x\n=\n\n[OPTIONS]\nPlaySpeed=800\n";
    WriteFile(original);
    auto config = Config();
    for (int i = 0; i < 20; ++i) {
        // Writes the value already stored, so the text must stay the same to the last byte.
        ASSERT_TRUE(config.WriteInt("OPTIONS", "PlaySpeed", 800));
    }
    EXPECT_EQ(FileText(), original);
}

TEST_F(SettingsFileTest, WriteThatWouldPassTheReadLimitIsRefusedAndTheFileKept) {
    const std::string head = "[A]\nk=1\n;";
    // Makes the text exactly as long as the limit: 9 bytes of head, 4194304 - 9 - 1 times "x" and
    // one line break.
    const std::string text = head + std::string(kMaxSettingsFileBytes - head.size() - 1, 'x') + "\n";
    WriteFile(text);
    auto config = Config();
    // One digit replaces another, so the size stays at the limit, which is still allowed.
    ASSERT_TRUE(config.WriteInt("A", "k", 2));
    // One digit more would make 4194305 bytes. A file of that size could no longer be read, so the
    // write is refused before anything is replaced.
    const auto refused = config.WriteInt("A", "k", 22);
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.problem, HasSubstr("would grow past 4194304 bytes"));
    EXPECT_EQ(FileText().size(), kMaxSettingsFileBytes);
    EXPECT_EQ(config.GetInt("A", "k", 0), 2);
}

// Files of the temporary naming pattern left by killed writes go at the next
// write once they are a minute old; anything else of a similar name stays.
TEST_F(SettingsFileTest, WriteRemovesStaleTemporaryFilesOfItsOwnPatternOnly) {
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    // The time is set after the content is written, since writing would make the file new again.
    auto oldFile = [&](const char* name) { std::filesystem::last_write_time(folder.Write(name, "x"), old); };
    // The pattern is a dot, the name of the settings file, another dot and exactly six letters or
    // digits. This file and the next fit it and are old enough, so they are the two that must go.
    oldFile(".Duzorovi.ini.AbC123");
    oldFile(".Duzorovi.ini.zz9ZZ9");
    // Fits the pattern but is new, so it may belong to a write that is still running.
    folder.Write(".Duzorovi.ini.Young1", "a write under way");
    oldFile(".Duzorovi.ini.Short");
    oldFile(".Duzorovi.ini.Longer7");
    oldFile(".Duzorovi.ini.AB-123");
    oldFile(".Other.ini.ABCDEF");
    oldFile("Duzorovi.ini.ABCDEF");
    oldFile("linked-to");
    // The link's own name fits and its target is old, so a check that followed links would take it
    // for a leftover. Links and folders stay, whatever their age.
    std::filesystem::create_symlink(folder.Path() / "linked-to", folder.Path() / ".Duzorovi.ini.Link12");
    std::filesystem::create_directory(folder.Path() / ".Duzorovi.ini.Dir123");
    std::filesystem::last_write_time(folder.Path() / ".Duzorovi.ini.Dir123", old);

    auto config = Config();
    ASSERT_TRUE(config.WriteInt("WINDOW", "EXPANDED", 0));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // The order in which a folder lists its entries is not fixed, hence the unordered match.
    EXPECT_THAT(names, UnorderedElementsAre("Duzorovi.ini", ".Duzorovi.ini.Young1", ".Duzorovi.ini.Short",
                                            ".Duzorovi.ini.Longer7", ".Duzorovi.ini.AB-123", ".Other.ini.ABCDEF",
                                            "Duzorovi.ini.ABCDEF", "linked-to", ".Duzorovi.ini.Link12",
                                            ".Duzorovi.ini.Dir123"));
}

}  // namespace
}  // namespace quibblo
