/*
 * Checks that one holder at a time can claim a name, and that a later claimant makes the holder
 * run its callback instead. A claim lasts as long as its SingleInstance object, so the tests use
 * block scopes to decide when a name is released. Outside Windows, a further test plants an
 * abandoned socket file and expects the claim to replace it.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#endif

namespace quibblo::platform {
namespace {

// A name of this test run's own, so that parallel runs do not meet.
std::string TestName(const char* what) {
    // The clock value changes between calls, so a test that claims one name repeatedly must keep
    // the string.
    return std::string("test-") + what + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The callback may run on another thread, so its effect is polled for: up to 500 sleeps of 10 ms,
// at least 5 seconds before giving up.
bool WaitFor(const std::atomic<int>& count, int wanted) {
    for (int i = 0; i < 500 && count.load() < wanted; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Read once more, so that a call arriving during the last sleep still counts.
    return count.load() >= wanted;
}

TEST(SingleInstanceTest, TheFirstHoldsTheNameAndEachLaterOneAsksItToComeForward) {
    const std::string name = TestName("claim");
    // Declared outside the block because the first instance's callback refers to it until that
    // instance ends.
    std::atomic<int> asked{0};
    {
        SingleInstance first(name, [&] { ++asked; });
        ASSERT_EQ(first.outcome(), SingleInstance::Outcome::First) << first.error();
        // Waiting for 1 and then 2 ties one callback to each later start.
        for (int later = 1; later <= 2; ++later) {
            SingleInstance second(name, [] { FAIL() << "a later instance was asked"; });
            EXPECT_EQ(second.outcome(), SingleInstance::Outcome::OtherAsked) << second.error();
            EXPECT_TRUE(WaitFor(asked, later));
        }
        SingleInstance elsewhere(TestName("other-desktop"), [] {});
        EXPECT_EQ(elsewhere.outcome(), SingleInstance::Outcome::First) << "another name is another desktop";
    }
    // Once the first has ended, the next start holds the name itself.
    SingleInstance next(name, [] {});
    EXPECT_EQ(next.outcome(), SingleInstance::Outcome::First) << next.error();
    // Neither the claim on another name nor the one made after the release asked anyone.
    EXPECT_EQ(asked.load(), 2);
}

#if !defined(_WIN32)
// A program killed outright leaves its socket behind; no one answers on it,
// and the next start takes the name over instead of failing.
TEST(SingleInstanceTest, ASocketLeftByAProgramThatDiedIsTakenOver) {
    const auto folder = std::filesystem::temp_directory_path() / TestName("runtime");
    std::filesystem::create_directories(folder);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied before setenv, which may invalidate the text getenv pointed to. After that, the
    // pointer serves only to tell unset from empty.
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);

    // Has to match the path SingleInstance forms from the name "left-behind" and the runtime
    // folder, or the claim would never meet this socket.
    const std::string path = (folder / "quibblo-left-behind.socket").string();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Closing a bound Unix socket does not remove its file, which is just the state a killed
    // program leaves.
    close(fd);
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        SingleInstance claim("left-behind", [] {});
        EXPECT_EQ(claim.outcome(), SingleInstance::Outcome::First) << claim.error();
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "the socket is removed when its holder ends";

    if (saved != nullptr) {
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(folder);
}
#endif

}  // namespace
}  // namespace quibblo::platform
