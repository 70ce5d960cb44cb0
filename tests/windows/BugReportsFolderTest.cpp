// The bug reports' folder on Windows keeps every letter of the user's folder,
// which the system hands over as UTF-8 text.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/BugReport.h"

namespace quibblo::testing {
namespace {

TEST(BugReportsFolderOnWindows, KeepsEveryLetterOfTheUsersFolder) {
    struct Case {
        const char* localAppData;
        const char* home;
        const wchar_t* folder;
    };
    const Case cases[] = {
        {"C:\\Users\\J\xc3\xbcrgen \xe7\x8e\x8b\\AppData\\Local", "",
         L"C:\\Users\\J\u00fcrgen \u738b\\AppData\\Local\\quibblo\\reports"},
        {"", "C:\\Users\\\xc3\x89lodie", L"C:\\Users\\\u00c9lodie\\.local\\share\\quibblo\\reports"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BugReportsFolder(c.localAppData, c.home).wstring(), c.folder) << c.localAppData << c.home;
    }
}

}  // namespace
}  // namespace quibblo::testing
