#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/X11Desktop.h"
#include "platform_x11/TestClient.h"
#include "platform_x11/XServerProcess.h"

namespace quibblo::testing {

// The kinds of server a test suite runs against.
struct BareServer {
    static XServerProcess::Options Options() { return {}; }
};
struct ManagedServer {
    static XServerProcess::Options Options() { return {.screen = "1280x1024x24", .windowManager = true}; }
};
struct SixteenBitServer {
    static XServerProcess::Options Options() { return {.screen = "640x480x16", .windowManager = false}; }
};
struct ServerWithoutSharedMemory {
    static XServerProcess::Options Options() { return {.sharedMemory = false}; }
};

// One X server per test suite (started before its first test, ended after
// its last); per test a fresh desktop connection and a fresh test client,
// whose windows vanish with it.
template <class Server>
class XServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = XServerProcess::Start(Server::Options(), &startError_); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        ASSERT_NE(server_, nullptr) << startError_;
        client_ = std::make_unique<TestClient>(server_->DisplayName());
        std::string error;
        desktop_ = platform::OpenX11Desktop(server_->DisplayName().c_str(), &error, DesktopOptions());
        ASSERT_NE(desktop_, nullptr) << error;
    }

    void TearDown() override {
        desktop_.reset();
        client_.reset();
        if (Server::Options().windowManager && server_) {
            // The server reuses a closed client's window ids for the next
            // client; a window manager still busy forgetting the old windows
            // would act on the next test's new ones.
            TestClient observer(server_->DisplayName());
            TestClient::WaitUntil([&] { return observer.ManagedWindowCount() == 0; });
        }
    }

    virtual platform::X11DesktopOptions DesktopOptions() const { return {}; }

    const std::string& DisplayName() const { return server_->DisplayName(); }

    std::unique_ptr<TestClient> client_;
    std::unique_ptr<platform::X11Desktop> desktop_;

private:
    inline static std::unique_ptr<XServerProcess> server_;
    inline static std::string startError_;
};

// The handles of the listed windows that belong to the given set, in list
// order: the server may also show windows of other programs.
inline std::vector<platform::WindowHandle> OnlyThese(const std::vector<platform::WindowInfo>& windows,
                                                     const std::vector<Window>& ours) {
    std::vector<platform::WindowHandle> handles;
    for (const platform::WindowInfo& info : windows) {
        if (std::find(ours.begin(), ours.end(), info.handle) != ours.end()) {
            handles.push_back(info.handle);
        }
    }
    return handles;
}

}  // namespace quibblo::testing
