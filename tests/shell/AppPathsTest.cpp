/*
 * Checks that a file name joins a folder with single forward slashes and that the application
 * folder is the folder of the running executable, given as a plain string.
 */
#include "shell/AppPaths.h"

#include <gtest/gtest.h>

#include "platform/ExecutableFolder.h"

namespace quibblo {
namespace {

struct PathCase {
    const char* folder;
    const char* fileName;
    const char* expected;
};

class MakeFullPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(MakeFullPathTest, JoinsRelativeNamesToTheFolder) {
    EXPECT_EQ(MakeFullPath(GetParam().folder, GetParam().fileName), GetParam().expected);
}

// The third folder ends in two backslashes at run time, and it still gives "/opt/q/sounds/a.wav":
// each run of separators, of either kind, shrinks to one slash. An absolute name replaces the
// folder.
INSTANTIATE_TEST_SUITE_P(Cases, MakeFullPathTest,
                         ::testing::Values(PathCase{"/opt/q", "Kestrova.wav", "/opt/q/Kestrova.wav"},
                                           PathCase{"/opt/q/", "sounds/a.wav", "/opt/q/sounds/a.wav"},
                                           PathCase{"/opt//q\\\\", "sounds\\a.wav", "/opt/q/sounds/a.wav"},
                                           PathCase{"/opt/q", "/usr/share/a.wav", "/usr/share/a.wav"},
                                           PathCase{"/opt/q", "", "/opt/q/"}));

TEST(GetAppFolder, IsTheExecutablesFolderWithoutTrailingSeparator) {
    const auto folder = GetAppFolder();
    EXPECT_EQ(folder, platform::ExecutableFolder().string());
    EXPECT_NE(folder.back(), '/');
}

}  // namespace
}  // namespace quibblo
