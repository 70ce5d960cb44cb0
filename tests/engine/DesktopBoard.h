#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Layout.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::test {

// A board on a fake desktop: the game window's outer rectangle is
// (0, 0, 800, 600), the game-area anchor sits at (556, 30), so game-area and
// screen coordinates coincide; the view is 200 x 140 pixels.
class DesktopBoard : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStart = 10000;

    DesktopBoard()
    {
        desktop.SetPrimaryScreenSize({1920, 1080});
        desktop.SetCursorPosition({1000, 900});
        platform::FakeWindowSpec spec;
        spec.title = "Game";
        spec.outer = {0, 0, 800, 600};
        gameWindow = desktop.AddWindow(spec);
        board.gameWindow = gameWindow;
        board.gameAnchor = platform::Point{556, 30};
        board.viewClientSize = platform::Size{200, 140};
    }

    // Loads a board text (header lines, then the top rows of the grid; the
    // other rows are empty) into liveGrid and resolves it as a read does.
    void Load(int layoutIndex, const std::vector<std::string>& topRows, const std::string& header = "")
    {
        const int columns = FindLayout(layoutIndex)->columns;
        std::string emptyRow;
        for (int k = 0; k < columns; ++k) {
            emptyRow += k == 0 ? "." : " .";
        }
        std::string text = "layout " + std::to_string(layoutIndex) + "\n" + header + "grid\n";
        for (int r = 0; r < kRows; ++r) {
            text += (r < static_cast<int>(topRows.size()) ? topRows[static_cast<std::size_t>(r)] : emptyRow) + "\n";
        }
        if (const auto error = LoadBoardText(text, board)) {
            FAIL() << "fixture line " << error->line << ": " << error->message;
        }
        board.ResolveLive();
    }

    Cell& Live(int row, int column) { return board.liveGrid[row][column]; }

    // The live grid's rows down to the last one that holds a piece.
    std::vector<std::string> LiveRows() const
    {
        std::vector<std::string> rows;
        for (int r = 0; r < kRows; ++r) {
            rows.push_back(GridRowText(board, board.liveGrid, r));
        }
        while (!rows.empty() && rows.back().find_first_not_of(". ") == std::string::npos) {
            rows.pop_back();
        }
        return rows;
    }

    platform::VirtualClock clock{kStart};
    platform::FakeDesktop desktop{clock};
    Board board{desktop, clock};
    platform::WindowHandle gameWindow = platform::kNoWindow;
};

}  // namespace quibblo::test
