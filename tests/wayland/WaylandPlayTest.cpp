#include <gtest/gtest.h>

#include <thread>

#include "e2e/OutputProcess.h"
#include "wayland/ConsentDialog.h"
#include "wayland/GnomeSession.h"
#include "wayland/SessionUser.h"

namespace quibblo::testing {
namespace {

using namespace std::chrono_literals;

class WaylandPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session_ = GnomeSession::Start(&startError_);
        if (session_) {
            std::printf("GNOME session started in %lld ms\n", static_cast<long long>(session_->StartUpTime().count()));
            user_ = SessionUser::Start(session_->BusAddress(), session_->PipeWireSocket(), &startError_);
        }
    }
    static void TearDownTestSuite() {
        user_.reset();
        session_.reset();
    }
    void SetUp() override { ASSERT_TRUE(session_ && user_) << startError_; }

    std::unique_ptr<OutputProcess> Run(std::vector<std::string> argv) {
        return OutputProcess::Start(argv, session_->Environment());
    }

    static inline std::unique_ptr<GnomeSession> session_;
    static inline std::unique_ptr<SessionUser> user_;
    static inline std::string startError_;
};

TEST_F(WaylandPlayTest, Explore) {
    auto game = Run({QUIBBLO_SIM_PATH});
    ASSERT_TRUE(game);
    std::this_thread::sleep_for(2s);
    user_->Screenshot("/tmp/wl/shot-game.png");
    auto play = Run({QUIBBLO_PLAY_PATH, "--play", "--settings", "/tmp/wl/play.ini"});
    std::this_thread::sleep_for(3s);
    user_->Screenshot("/tmp/wl/shot-dialog.png");
    EXPECT_TRUE(AnswerConsentDialog(*user_, true, 10s));
    std::this_thread::sleep_for(15s);
    user_->Screenshot("/tmp/wl/shot-play.png");
    std::printf("%s\n", play->Transcript().c_str());
    std::printf("%s\n", game->Transcript().c_str());
}

}  // namespace
}  // namespace quibblo::testing
