#pragma once

#include <memory>

#include "capture/ScreenBoardReader.h"
#include "engine/Board.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::testing {

// A Board on an in-memory desktop and virtual clock, reading through the
// screen reader.
struct ReadingFixture {
    ReadingFixture() { board->SetReader(*reader); }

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
    std::unique_ptr<Board> board = std::make_unique<Board>(desktop, clock);
    std::unique_ptr<ScreenBoardReader> reader = std::make_unique<ScreenBoardReader>(*board);
};

}  // namespace quibblo::testing
