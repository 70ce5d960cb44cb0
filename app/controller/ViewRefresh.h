#pragma once

namespace quibblo {

class Board;
class ControllerView;

// Copies the Board's status text into the status line, repainted.
void ShowStatus(ControllerView& view, const Board& board);

// Repaints the mirror view, then shows the status.
void RefreshView(ControllerView& view, const Board& board);

}  // namespace quibblo
