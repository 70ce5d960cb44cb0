#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <array>

#include "shell/skin/BitmapButton.h"

namespace quibblo {

// A top-level window drawn from a background picture: the skin fills the
// client area, four picture buttons sit on it, and two short status texts
// (slot 0, the status line; slot 1, the elapsed play time) are painted on
// its bottom strip. The window keeps the desktop's caption and frame.
//
// The skin has two bands: the board band at the top (rows above
// kLowerBandTop), which stretches with the window, and the lower band with
// the button row and the status strip, which keeps its height. While
// collapsed the window shows the skin from row collapseOffset down.
class SkinnedWindow : public wxFrame {
public:
    static constexpr int kLowerBandTop = 217;
    static constexpr int kStatusSlots = 2;

    SkinnedWindow(const wxString& title, int skinBitmapId);

    // Stores the text of a status slot (0 or 1) and, when redraw is set,
    // repaints that slot. False, with nothing changed, for another slot.
    bool SetStatusLine(int slot, const wxString& text, bool redraw);
    const wxString& StatusLine(int slot) const { return statusLines_.at(static_cast<std::size_t>(slot)); }
    // The STOP faces on the start button while running, the START faces otherwise.
    void SetStartButtonLook(bool running);
    // The COLLAPSE faces while expanded, the EXPAND faces otherwise.
    void SetCollapseButtonLook(bool expandedNow);

protected:
    // The panel the skin is painted on; the parent of every control.
    wxPanel* Surface() const { return surface_; }
    // Stretches the skin to the expanded client width and a board band of
    // the given height.
    void FitSkin(int width, int boardBandHeight);

    BitmapButton* startButton;
    BitmapButton* playHintButton;
    BitmapButton* showHintButton;
    BitmapButton* collapseButton;
    // 1 while the board band is shown; the derived window flips it.
    int expanded = 1;
    // Pixels by which the collapsed window is shorter; read while collapsed.
    int collapseOffset = kLowerBandTop;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxPanel* surface_;
    wxImage skin_;
    wxBitmap fittedSkin_;
    std::array<wxString, kStatusSlots> statusLines_;
    std::array<wxRect, kStatusSlots> statusLineRects_;
};

}  // namespace quibblo
