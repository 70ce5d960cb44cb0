// Turning a chosen move into action: screen and hint points, the drag that
// plays a move, the click of the loose-piece variant and of the game's buttons.
#include <algorithm>
#include <cstddef>

#include "engine/Board.h"
#include "engine/GameGeometry.h"
#include "engine/StatusTexts.h"
#include "platform/WindowTree.h"

namespace quibblo {

namespace {

using game_geometry::kCellPitch;
constexpr int kLowestRow = kRows - 1;
// Loose pieces are clicked at their x, this far down the game area.
constexpr int kLooseClickY = 450;
// Game-area width that the view's width stands for in click mode.
constexpr int kLooseAreaWidth = 360;
constexpr int kViewColumns = 8;

// The drag's pauses: a short settle between records, and the time the piece
// is held over its target so the game takes the drop.
constexpr std::uint32_t kSettleMs = 1;
constexpr std::uint32_t kHoldMs = 265;

bool MayLandOn(PieceKind kind) { return kind == PieceKind::Empty || IsPairKind(kind); }

}  // namespace

std::optional<platform::Point> Board::GameToScreen(platform::Point gamePoint) const {
    const platform::Point anchor = gameAnchor.load();
    if (anchor == platform::Point{}) {
        return std::nullopt;
    }
    const auto window = desktop.Window(gameWindow.load());
    if (!window) {
        return std::nullopt;
    }
    // The game area's origin lies this far up and left of the anchor.
    return platform::Point{gamePoint.x + window->outer.left + anchor.x - game_geometry::kAnchor.x,
                           gamePoint.y + window->outer.top + anchor.y - game_geometry::kAnchor.y};
}

std::optional<platform::Point> Board::CellToScreen(const Cell& cell) const {
    const int x = boardLeft + kCellPitch * cell.column;
    const int y = game_geometry::RowTop(std::min(cell.row + 2, kLowestRow));
    const auto corner = GameToScreen(platform::Point{x, y});
    if (!corner) {
        return std::nullopt;
    }
    return platform::Point{(2 * corner->x + kCellPitch) / 2, (2 * corner->y + kCellPitch) / 2};
}

platform::Point Board::CellToHint(const Cell& cell) const {
    const platform::Size view = viewClientSize.load();
    return platform::Point{(view.width / kViewColumns) * cell.column, (view.height / rows) * kLowestRow};
}

bool Board::ExecuteMove(const Cell& source, const Cell* target) {
    if (target == nullptr || !MayLandOn(target->kind)) {
        return false;
    }
    sourceHint = CellToHint(source);
    targetHint = CellToHint(*target);
    if (!playFlag) {
        return true;
    }
    if (input.IsPrimaryButtonHeld()) {
        return false;
    }
    const auto from = CellToScreen(source);
    const auto to = CellToScreen(*target);
    if (!from || !to || !GameShowsAt({*from, *to})) {
        return false;
    }
    noMovePlayedYet = false;

    // The drag runs to its end once begun, whatever is asked meanwhile: a
    // button left down would leave the game holding a piece.
    platform::Point saved = desktop.CursorPosition();
    input.MoveCursorTo(from->x, from->y);
    clock.Sleep(kSettleMs);
    input.PrimaryButtonDown();
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(to->x, to->y);
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(saved.x, saved.y);
    clock.Sleep(kHoldMs);
    saved = desktop.CursorPosition();  // the user may have moved the mouse meanwhile
    input.MoveCursorTo(to->x, to->y);
    input.PrimaryButtonUp();
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(saved.x, saved.y);

    if (moveHistory.size() >= 2) {
        moveHistory.erase(moveHistory.begin());
    }
    moveHistory.push_back(ColumnMove{source.column, target->column});
    if (playedMoves.size() >= kPlayedMovesKept) {
        playedMoves.erase(playedMoves.begin());
    }
    playedMoves.push_back(ColumnMove{source.column, target->column});

    // Predict the board: the source's whole group drops in from the target
    // cell down, then whatever clears clears.
    groupScratch.clear();
    SameKindGroup(liveGrid, liveGrid[source.row][source.column]);
    const CellList group = groupScratch;
    const int count = static_cast<int>(group.size());
    const int landingRow = target->row;
    const int landingColumn = target->column;
    if (landingRow + count - 1 >= rows) {
        return true;
    }
    for (int i = 0; i < count; ++i) {
        Cell& member = *group[static_cast<std::size_t>(i)];
        liveGrid[landingRow + i][landingColumn].CopyContent(member);
        member.ResetContent();
    }
    while (RegroupLive(true)) {
        SettleLive();
    }
    return true;
}

bool Board::ClickLoosePiece(const Cell* piece) {
    if (piece == nullptr) {
        return false;
    }
    const platform::Size view = viewClientSize.load();
    const platform::Point hint{((piece->pixelX - boardLeft) * view.width) / kLooseAreaWidth - 2,
                               (view.height / rows) * kLowestRow};
    sourceHint = hint;
    targetHint = hint;
    if (!playFlag) {
        return true;
    }
    const auto point = GameToScreen(platform::Point{piece->pixelX, kLooseClickY});
    if (!point || !GameShowsAt({*point})) {
        return false;
    }
    noMovePlayedYet = false;
    const platform::Point saved = desktop.CursorPosition();
    desktop.BringToForeground(gameWindow.load());
    input.MoveCursorTo(point->x, point->y);
    input.PrimaryClick();
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(saved.x, saved.y);
    return true;
}

void Board::ClickGamePoint(platform::Point gamePoint) {
    if (!playFlag) {
        return;
    }
    const auto point = GameToScreen(gamePoint);
    if (!point || !GameShowsAt({*point})) {
        return;
    }
    const platform::Point saved = desktop.CursorPosition();
    input.MoveCursorTo(point->x, point->y);
    input.PrimaryClick();
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(saved.x, saved.y);
}

bool Board::GameShowsAt(std::initializer_list<platform::Point> screenPoints) {
    const platform::WindowHandle game = platform::TopLevelAncestor(desktop, gameWindow.load());
    for (const platform::Point point : screenPoints) {
        if (platform::TopLevelAncestor(desktop, desktop.WindowAtPoint(point)) != game) {
            statusText.Set(std::string(StatusText::GameWindowCovered));
            return false;
        }
    }
    return true;
}

}  // namespace quibblo
