#pragma once

#include <memory>

#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "engine/MoveExecutor.h"
#include "engine/MovePlayer.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::testing {

// A Board on an in-memory desktop and virtual clock, reading through the
// screen reader.
struct ReadingFixture {
    platform::WindowHandle AddWindow(const std::string& title, const std::string& className,
                                     const platform::Rect& outer) {
        platform::FakeWindowSetup setup;
        setup.title = title;
        setup.className = className;
        setup.outer = outer;
        const platform::WindowHandle window = desktop.AddWindow(setup);
        // A light page, as a browser shows: dark templates fail on it at once.
        desktop.SetContentProvider(window, [](platform::WindowCanvas& canvas) {
            canvas.Fill(platform::Rect{0, 0, canvas.Width(), canvas.Height()}, 0xF0F0F0);
        });
        return window;
    }

    platform::VirtualClock clock{1000};
    platform::FakeDesktop desktop{clock};
    std::unique_ptr<Board> board = std::make_unique<Board>();
    std::unique_ptr<MoveExecutor> executor = std::make_unique<MoveExecutor>(*board, desktop, clock);
    std::unique_ptr<ScreenBoardReader> reader = std::make_unique<ScreenBoardReader>(*board, *executor);
    std::unique_ptr<MovePlayer> player = std::make_unique<MovePlayer>(*board, *executor, *reader);
};

}  // namespace quibblo::testing
