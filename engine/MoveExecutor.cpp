#include "engine/MoveExecutor.h"

#include <algorithm>
#include <cstddef>
#include <string>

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

MoveExecutor::MoveExecutor(Board& board, platform::Desktop& desktopRef, platform::Clock& clockRef)
    : desktop(desktopRef), clock(clockRef), input(desktopRef, clockRef), board_(board) {}

std::optional<platform::Point> MoveExecutor::GameAreaCentreOnScreen(platform::Point corner, platform::Size size) const {
    const std::optional<GameMapping> mapping = placement.Mapping();
    if (!mapping) {
        return std::nullopt;
    }
    const auto window = desktop.Window(placement.gameWindow.load());
    if (!window) {
        return std::nullopt;
    }
    const platform::Point inWindow = mapping->AreaCentre(corner, size);
    return platform::Point{window->outer.left + inWindow.x, window->outer.top + inWindow.y};
}

std::optional<platform::Point> MoveExecutor::GameToScreen(platform::Point gamePoint) const {
    return GameAreaCentreOnScreen(gamePoint, {1, 1});
}

std::optional<platform::Point> MoveExecutor::CellToScreen(CellPosition cell) const {
    const platform::Point corner{board_.boardLeft + kCellPitch * cell.column,
                                 game_geometry::RowTop(std::min(cell.row + 2, kLowestRow))};
    const std::optional<GameMapping> mapping = placement.Mapping();
    if (mapping && mapping->Scale().IsOneToOne()) {
        // One to one, the halves truncate toward zero on the screen, as the
        // square's centre has always been taken.
        const auto screenCorner = GameToScreen(corner);
        if (!screenCorner) {
            return std::nullopt;
        }
        return platform::Point{(2 * screenCorner->x + kCellPitch) / 2, (2 * screenCorner->y + kCellPitch) / 2};
    }
    return GameAreaCentreOnScreen(corner, {kCellPitch, kCellPitch});
}

platform::Point MoveExecutor::CellToHint(CellPosition cell) const {
    const platform::Size view = board_.viewClientSize.load();
    return platform::Point{(view.width / kViewColumns) * cell.column, (view.height / kRows) * kLowestRow};
}

bool MoveExecutor::Execute(const SearchDecision& decision) {
    const CellPosition source = decision.source;
    const CellPosition target = decision.target;
    if (!MayLandOn(board_.liveGrid[target.row][target.column].kind)) {
        return false;
    }
    board_.sourceHint = CellToHint(source);
    board_.targetHint = CellToHint(target);
    if (!board_.playFlag) {
        return true;
    }
    if (input.IsPrimaryButtonHeld()) {
        return false;
    }
    const auto from = CellToScreen(source);
    const auto to = CellToScreen(target);
    if (!from || !to || !GameShowsAt({*from, *to})) {
        return false;
    }
    board_.noMovePlayedYet = false;
    Drag(*from, *to);
    RecordPlayed(decision.Move());
    PredictLiveGrid(source, target);
    return true;
}

// The drag runs to its end once begun, whatever is asked meanwhile: a button
// left down would leave the game holding a piece.
void MoveExecutor::Drag(platform::Point from, platform::Point to) {
    platform::Point saved = desktop.CursorPosition();
    input.MoveCursorTo(from.x, from.y);
    clock.Sleep(kSettleMs);
    input.PrimaryButtonDown();
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(to.x, to.y);
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(saved.x, saved.y);
    clock.Sleep(kHoldMs);
    saved = desktop.CursorPosition();  // the user may have moved the mouse meanwhile
    input.MoveCursorTo(to.x, to.y);
    input.PrimaryButtonUp();
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(saved.x, saved.y);
}

void MoveExecutor::RecordPlayed(const ColumnMove& move) {
    std::vector<ColumnMove>& history = board_.moveHistory;
    if (history.size() >= 2) {
        history.erase(history.begin());
    }
    history.push_back(move);
    std::vector<ColumnMove>& played = board_.playedMoves;
    if (played.size() >= Board::kPlayedMovesKept) {
        played.erase(played.begin());
    }
    played.push_back(move);
}

// The source's whole group drops in from the target cell down, then
// whatever clears clears. Nothing settles before the first clearing pass,
// so a move that clears nothing leaves its holes until the next read.
void MoveExecutor::PredictLiveGrid(CellPosition source, CellPosition target) {
    Grid& live = board_.liveGrid;
    const grid_rules::GridShape shape = board_.Shape();
    scratch_.group.clear();
    grid_rules::SameKindGroup(shape, live, live[source.row][source.column], scratch_.group);
    const CellList group = scratch_.group;
    const int count = static_cast<int>(group.size());
    if (target.row + count - 1 >= kRows) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        Cell& member = *group[static_cast<std::size_t>(i)];
        live[target.row + i][target.column].CopyContent(member);
        member.ResetContent();
    }
    while (grid_rules::Regroup(shape, live, true, scratch_)) {
        grid_rules::Compact(shape, live);
        grid_rules::Regroup(shape, live, false, scratch_);
    }
}

bool MoveExecutor::ClickLoosePiece(const Cell* piece) {
    if (piece == nullptr) {
        return false;
    }
    const platform::Size view = board_.viewClientSize.load();
    const platform::Point hint{((piece->pixelX - board_.boardLeft) * view.width) / kLooseAreaWidth - 2,
                               (view.height / kRows) * kLowestRow};
    board_.sourceHint = hint;
    board_.targetHint = hint;
    if (!board_.playFlag) {
        return true;
    }
    const auto point = GameToScreen(platform::Point{piece->pixelX, kLooseClickY});
    if (!point || !GameShowsAt({*point})) {
        return false;
    }
    board_.noMovePlayedYet = false;
    const platform::Point saved = desktop.CursorPosition();
    desktop.BringToForeground(placement.gameWindow.load());
    input.MoveCursorTo(point->x, point->y);
    input.PrimaryClick();
    clock.Sleep(kSettleMs);
    input.MoveCursorTo(saved.x, saved.y);
    return true;
}

void MoveExecutor::ClickGamePoint(platform::Point gamePoint) {
    if (!board_.playFlag) {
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

bool MoveExecutor::GameShowsAt(std::initializer_list<platform::Point> screenPoints) {
    const platform::WindowHandle game = platform::TopLevelAncestor(desktop, placement.gameWindow.load());
    for (const platform::Point point : screenPoints) {
        if (platform::TopLevelAncestor(desktop, desktop.WindowAtPoint(point)) != game) {
            board_.statusText.Set(std::string(StatusText::GameWindowCovered));
            return false;
        }
    }
    return true;
}

}  // namespace quibblo
