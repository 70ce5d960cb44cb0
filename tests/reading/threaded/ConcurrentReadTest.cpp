// The worker and the user-interface thread search the same Board at the same
// time: anchor search, reading and the search itself must not race.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "GameOnDesktop.h"
#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/MoveExecutor.h"
#include "engine/MovePlayer.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"
#include "sim/Renderer.h"
#include "sim/Scenes.h"

namespace quibblo {
namespace {

TEST(ConcurrentRead, WorkerAndHintSearchesShareTheBoard) {
    platform::VirtualClock clock{1000};
    platform::FakeDesktop desktop{clock};
    auto board = std::make_unique<Board>();
    MoveExecutor executor(*board, desktop, clock);
    ScreenBoardReader reader(*board, executor);
    MovePlayer player(*board, executor, reader);

    const auto scene = sim::LayoutScene(2);
    auto picture = std::make_shared<const sim::Image>(sim::Render(scene->GetGame()));
    platform::FakeWindowSetup setup;
    setup.title = "Game";
    setup.className = "Chrome_WidgetWin_1";
    setup.outer = platform::Rect{0, 0, 800, 600};
    const platform::WindowHandle window = desktop.AddWindow(setup);
    desktop.SetContentProvider(window, [picture](platform::WindowCanvas& canvas) {
        testing::DrawGameArea(canvas, *picture, platform::Point{40, 40});
    });

    constexpr int kSearches = 6;
    std::thread worker([&] {
        for (int i = 0; i < kSearches; ++i) {
            board->playFlag = true;
            player.FindAndPlayMove();
        }
    });
    for (int i = 0; i < kSearches; ++i) {
        board->playFlag = false;
        player.FindAndPlayMove();
        (void)board->statusText.Get();
        (void)reader.gameScreen.buttonImage.load();
    }
    worker.join();
    // A read may have met the worker's drag holding the button and let the
    // anchor go, as a read does while the user holds it; the board must read
    // as before once the two are done.
    board->playFlag = false;
    player.FindAndPlayMove();
    EXPECT_EQ(executor.placement.Anchor(),
              (platform::Point{40 + game_geometry::kAnchor.x, 40 + game_geometry::kAnchor.y}));
    EXPECT_TRUE(board->boardValid.load());
}

}  // namespace
}  // namespace quibblo
