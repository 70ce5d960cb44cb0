/*
 * Passes the board's state to the view; RefreshView repaints the mirror and then relies on
 * ShowStatus for the status line.
 */
#include "app/controller/ViewRefresh.h"

#include "app/controller/ControllerView.h"
#include "engine/Board.h"

namespace quibblo {

void ShowStatus(ControllerView& view, const Board& board) {
    view.SetStatusText(StatusSlot::StatusLine, board.statusText.Get(), true);
}

void RefreshView(ControllerView& view, const Board& board) {
    view.RepaintBoardView();
    ShowStatus(view, board);
}

}  // namespace quibblo
