// The dialogs' tests run in this process on a private X server: the toolkit
// starts once on it for all of them.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <iostream>

#include "platform_x11/XServerProcess.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    std::string error;
    auto server = quibblo::testing::XServerProcess::Start({}, &error);
    if (!server) {
        std::cerr << "no X server for the dialogs: " << error << "\n";
        return 1;
    }
    setenv("DISPLAY", server->DisplayName().c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::cerr << "the toolkit did not start on " << server->DisplayName() << "\n";
        return 1;
    }
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
