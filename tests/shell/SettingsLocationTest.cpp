/*
 * Checks which settings path the shell picks and which file, if any, that path is first filled
 * from. Most tests hand LocateSettings a program folder, an XDG value and a home folder, then
 * compare the file and seed of the result. The file stays beside the program when that folder is
 * writable and not an installation; otherwise it goes to the user's configuration folder and the
 * seed names the program's own copy. DefaultSettingsLocation is tried once on the running test
 * program.
 */
#include "shell/SettingsLocation.h"

#include <gtest/gtest.h>

#include "platform/ExecutableFolder.h"
#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

// A freshly made temporary folder can be written to, so the XDG and home values are passed over
// and there is nothing to seed from.
TEST(SettingsLocation, WritableProgramFolderHoldsTheFile) {
    const testing::TemporaryFolder programFolder;
    const auto location = LocateSettings(programFolder.Path(), "/xdg", "/home/user");
    EXPECT_EQ(location.file, programFolder.Path() / "Duzorovi.ini");
    EXPECT_TRUE(location.seed.empty());
}

struct FallbackCase {
    // Becomes the suffix of the test name, so it must be unique among the cases and hold no blanks
    // or punctuation.
    const char* name;
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
};

class SettingsLocationFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(SettingsLocationFallback, UsesTheUsersConfigurationFolder) {
    // The expected results assume that "/home/user" counts as absolute, which fails on Windows,
    // where a path needs a drive letter for that.
    if (!std::filesystem::path(GetParam().home).is_absolute()) {
        GTEST_SKIP() << "a path without a drive letter is not absolute on this system";
    }
    // A folder that does not exist cannot be written to, which forces the fallback.
    const std::filesystem::path programFolder = "/nonexistent/quibblo/bin";
    const auto location = LocateSettings(programFolder, GetParam().xdgConfigHome, GetParam().home);
    // Compared part by part, whichever separator the system joins them with.
    EXPECT_EQ(location.file, std::filesystem::path(GetParam().expected));
    EXPECT_EQ(location.seed, programFolder / "Duzorovi.ini");
}

INSTANTIATE_TEST_SUITE_P(Environments, SettingsLocationFallback,
                         ::testing::Values(FallbackCase{"Xdg", "/xdg", "/home/user", "/xdg/quibblo/Duzorovi.ini"},
                                           FallbackCase{"NoXdg", "", "/home/user",
                                                        "/home/user/.config/quibblo/Duzorovi.ini"},
                                           FallbackCase{"RelativeXdgIgnored", "cfg", "/home/user",
                                                        "/home/user/.config/quibblo/Duzorovi.ini"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An installed program keeps its settings in the user's folder even where
// it could write beside itself (run as root), seeded from its shared files.
TEST(SettingsLocation, InstalledProgramUsesTheUsersConfigurationFolder) {
    const testing::TemporaryFolder prefix;
    // Absolute on every system, with or without drive letters.
    const auto xdg = prefix.Path() / "xdg";
    const auto home = prefix.Path() / "home";
    // With bin alone the layout is not yet an installation, so the first lookup stays beside the
    // program. Creating share/quibblo below is the only change before the result flips.
    std::filesystem::create_directories(prefix.Path() / "bin");
    const auto location = LocateSettings(prefix.Path() / "bin", xdg.string(), home.string());
    EXPECT_EQ(location.file, prefix.Path() / "bin" / "Duzorovi.ini") << "not installed without share/quibblo";

    std::filesystem::create_directories(prefix.Path() / "share" / "quibblo");
    // Three spellings of one folder: plain, with a trailing slash, and by way of "..". A purely
    // textual parent of "bin/" would be "bin" itself and miss the data folder.
    for (const auto& folder : {prefix.Path() / "bin", prefix.Path() / "bin/", prefix.Path() / "share/../bin"}) {
        EXPECT_EQ(InstalledDataFolder(folder), prefix.Path() / "share" / "quibblo") << folder;
        const auto installed = LocateSettings(folder, xdg.string(), home.string());
        EXPECT_EQ(installed.file, xdg / "quibblo" / "Duzorovi.ini");
        EXPECT_EQ(installed.seed, prefix.Path() / "share" / "quibblo" / "Duzorovi.ini");
    }
    // This folder also has share/quibblo next to it, yet it yields an empty path, so that
    // neighbour alone does not make a folder an installed one.
    EXPECT_EQ(InstalledDataFolder(prefix.Path() / "share"), std::filesystem::path());
}

TEST(SettingsLocation, DefaultIsBesideTheProgramWhateverTheWorkingFolder) {
    const testing::TemporaryFolder elsewhere;
    // The working folder belongs to the whole process, so it is put back before the check; later
    // tests would otherwise start in the temporary folder.
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    const auto location = DefaultSettingsLocation();
    std::filesystem::current_path(saved);
    EXPECT_EQ(location.file, platform::ExecutableFolder() / "Duzorovi.ini");
}

// With neither XDG nor home given there is nowhere to fall back to, so even an unusable program
// folder is kept.
TEST(SettingsLocation, NoUserFolderKnownKeepsTheProgramFolder) {
    const auto location = LocateSettings("/nonexistent/bin", "", "");
    EXPECT_EQ(location.file, "/nonexistent/bin/Duzorovi.ini");
}

}  // namespace
}  // namespace quibblo
