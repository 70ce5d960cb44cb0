#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/GameGeometry.h"
#include "engine/MoveExecutor.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/VirtualClock.h"

namespace quibblo::test {

// A board on a fake desktop: the game window's outer rectangle is
// (0, 0, 800, 600), the game-area anchor sits at game_geometry::kAnchor, so game-area and
// screen coordinates coincide; the view is 200 x 140 pixels.
class DesktopBoard : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStart = 10000;

    DesktopBoard() {
        desktop.SetPrimaryScreenSize({1920, 1080});
        desktop.SetCursorPosition({1000, 900});
        platform::FakeWindowSetup setup;
        setup.title = "Game";
        setup.outer = {0, 0, 800, 600};
        gameWindow = desktop.AddWindow(setup);
        executor.placement.gameWindow = gameWindow;
        executor.placement.SetMapping(GameMapping::FromAnchor(game_geometry::kAnchor, {}));
        board.viewClientSize = platform::Size{200, 140};
    }

    // Loads a board text (header lines, then the top rows of the grid; the
    // other rows are empty) into liveGrid and resolves it as a read does.
    void Load(int layoutIndex, const std::vector<std::string>& topRows, const std::string& header = "") {
        if (const auto error = LoadBoardText(BoardTextOf(layoutIndex, topRows, header), board)) {
            FAIL() << "fixture line " << error->line << ": " << error->message;
        }
        grid_rules::RuleScratch scratch;
        grid_rules::Resolve(board.Shape(), board.liveGrid, scratch);
    }

    // Shows or plays the move from a live cell onto a landing cell as the
    // search hands it to the executor; false without a landing cell.
    bool ExecuteMove(const Cell& source, const Cell* target) {
        if (target == nullptr) {
            return false;
        }
        SearchDecision decision;
        decision.source = CellPosition{source.row, source.column};
        decision.target = CellPosition{target->row, target->column};
        return executor.Execute(decision);
    }

    Cell& Live(int row, int column) { return board.liveGrid[row][column]; }

    // The live grid's rows down to the last one that holds a piece.
    std::vector<std::string> LiveRows() const { return TopRows(board, board.liveGrid); }

    platform::VirtualClock clock{kStart};
    platform::FakeDesktop desktop{clock};
    Board board;
    MoveExecutor executor{board, desktop, clock};
    platform::WindowHandle gameWindow = platform::kNoWindow;
};

}  // namespace quibblo::test
