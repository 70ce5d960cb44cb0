#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <array>
#include <memory>
#include <vector>

#include "capture/GameScreen.h"
#include "engine/Board.h"
#include "engine/Layout.h"

namespace quibblo {

// The mirror of the game: a control that paints the Board's last read board
// (cells, bubbles, pair icons), the loose pieces of click mode, or the
// picture of the game button about to be pressed (from the GameScreen that
// recognised it), with the arrows of the hinted move over it. Every paint draws a whole frame off screen and shows
// it in one copy. The view tells the Board its client size, from which the
// Board places the hint points.
class BoardView final : public wxWindow {
public:
    BoardView(wxWindow* parent, wxWindowID id, Board& board, const GameScreen& screen);

    // How far the grid is moved right for the narrow layouts (5 and 6 columns).
    static int ViewOffset(int layoutIndex);

    // A picture to look at, with nothing to do: Tab passes it by.
    bool AcceptsFocus() const override { return false; }

private:
    // The part of the Board the paint needs that board reading changes under
    // boardLock; taken when the lock is free, else the last copy is drawn.
    struct BoardPicture {
        Grid grid{};
        int columns = kMaxColumns;
        int layoutIndex = kInitialLayout.index;
        int boardLeft = kInitialLayout.boardLeft;
        std::vector<Cell> loosePieces;
    };

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void TakePicture();
    void DrawCells(wxDC& dc, int colW, int rowH, int offset) const;
    void DrawLoosePieces(wxDC& dc, int colW, int rowH) const;
    void DrawIcon(wxDC& dc, int iconId, int x, int y) const;
    const wxBitmap& ButtonBitmap(const std::shared_ptr<const PixelBuffer>& picture);

    Board& board_;
    const GameScreen& screen_;
    BoardPicture picture_;
    std::array<wxBitmap, 8> icons_;
    std::shared_ptr<const PixelBuffer> buttonSource_;
    wxBitmap buttonBitmap_;
};

}  // namespace quibblo
