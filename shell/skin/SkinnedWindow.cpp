/*
 * Paints the skin and two status texts on a panel that fills the frame and carries four picture
 * buttons. OnSize prepares what OnPaint draws: while expanded it stretches the skin anew, then it
 * places the two text boxes and asks for a repaint. Changing a button's look loads another set of
 * faces together with the matching label. The fields expanded and collapseOffset are only read
 * here, and a change to them shows at the next paint.
 */
#include "shell/skin/SkinnedWindow.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "shell/skin/SkinPicture.h"

namespace quibblo {
namespace {

// The status texts' colour: orange on the dark status strip.
const wxColour kStatusTextColour(255, 184, 87);

// Button ids of the main window's four picture buttons.
constexpr int kStartId = 1004;
constexpr int kShowHintId = 1011;
constexpr int kPlayHintId = 1012;
constexpr int kCollapseId = 1013;

// Without wxRESIZE_BORDER and wxMAXIMIZE_BOX the frame offers the user no way to resize it.
constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX;

}  // namespace

// The frame owns the panel and the panel owns the buttons, as wx parents do, so the plain pointers
// are not deleted by hand. If the skin cannot be loaded, the window still works on a black
// background.
SkinnedWindow::SkinnedWindow(const wxString& title, int skinBitmapId)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kFrameStyle),
      surface_(new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)),
      skin_(ResourceImage(ResourceType::Bitmap, skinBitmapId)) {
    surface_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(surface_, 1, wxEXPAND);
    SetSizer(sizer);

    // Made in the order Tab visits them: the button row as it is read,
    // Show Hint and Start, then Play Hint and Collapse.
    const wxSize faceSize(80, 26);
    showHintButton = new BitmapButton(surface_, kShowHintId, wxDefaultPosition, faceSize);
    startButton = new BitmapButton(surface_, kStartId, wxDefaultPosition, faceSize);
    playHintButton = new BitmapButton(surface_, kPlayHintId, wxDefaultPosition, faceSize);
    collapseButton = new BitmapButton(surface_, kCollapseId, wxDefaultPosition, faceSize);
    // Normal and hover share a picture, here and in the other sets, so hovering changes only the
    // cursor.
    startButton->SetBitmaps(207, 207, 206, 205);
    playHintButton->SetBitmaps(215, 215, 214, 222);
    showHintButton->SetBitmaps(218, 218, 217, 216);
    collapseButton->SetBitmaps(210, 210, 209, 208);
    startButton->SetLabel("Start");
    playHintButton->SetLabel("Play Hint");
    showHintButton->SetLabel("Show Hint");
    collapseButton->SetLabel("Collapse");

    surface_->Bind(wxEVT_PAINT, &SkinnedWindow::OnPaint, this);
    surface_->Bind(wxEVT_SIZE, &SkinnedWindow::OnSize, this);
}

bool SkinnedWindow::SetStatusLine(int slot, const wxString& text, bool redraw) {
    if (slot < 0 || slot >= kStatusSlots) {
        return false;
    }
    const auto index = static_cast<std::size_t>(slot);
    statusLines_[index] = text;
    if (redraw) {
        // Before the first OnSize this box is still empty; the stored text is then drawn by a
        // later paint.
        surface_->RefreshRect(statusLineRects_[index]);
    }
    return true;
}

void SkinnedWindow::SetStartButtonLook(bool running) {
    if (running) {
        startButton->SetBitmaps(221, 221, 220, 219);
    } else {
        startButton->SetBitmaps(207, 207, 206, 205);
    }
    startButton->SetLabel(running ? "Stop" : "Start");
    Refresh();
}

void SkinnedWindow::SetCollapseButtonLook(bool expandedNow) {
    if (expandedNow) {
        collapseButton->SetBitmaps(210, 210, 209, 208);
    } else {
        collapseButton->SetBitmaps(213, 213, 212, 211);
    }
    collapseButton->SetLabel(expandedNow ? "Collapse" : "Expand");
    Refresh();
}

// Stretches the two bands apart from each other. For a skin 300 rows high the lower band has 83
// rows; a client height of 350 leaves 267 for the board band, so the top 217 rows grow to 267 and
// the joined picture is 350 high.
void SkinnedWindow::FitSkin(int width, int boardBandHeight) {
    if (!skin_.IsOk() || width <= 0 || boardBandHeight <= 0 || skin_.GetHeight() <= kLowerBandTop) {
        // With no fitted skin OnPaint leaves the background black instead of drawing a picture of
        // the wrong size.
        fittedSkin_ = wxBitmap();
        return;
    }
    const int lowerHeight = skin_.GetHeight() - kLowerBandTop;
    wxImage board = skin_.GetSubImage(wxRect(0, 0, skin_.GetWidth(), kLowerBandTop));
    wxImage lower = skin_.GetSubImage(wxRect(0, kLowerBandTop, skin_.GetWidth(), lowerHeight));
    if (board.GetWidth() != width || board.GetHeight() != boardBandHeight) {
        board.Rescale(width, boardBandHeight, wxIMAGE_QUALITY_BILINEAR);
    }
    // Only the width changes, so that the button row and the status strip keep their height.
    if (lower.GetWidth() != width) {
        lower.Rescale(width, lowerHeight, wxIMAGE_QUALITY_BILINEAR);
    }
    wxImage fitted(width, boardBandHeight + lowerHeight, false);
    fitted.Paste(board, 0, 0);
    fitted.Paste(lower, 0, boardBandHeight);
    fittedSkin_ = wxBitmap(fitted);
}

void SkinnedWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(surface_);
    dc.SetBackground(wxBrush(*wxBLACK));
    dc.Clear();
    if (fittedSkin_.IsOk()) {
        // Shifting the picture up by an offset of 217 puts its row 217 at the top of the collapsed
        // client area; the rows above fall outside.
        dc.DrawBitmap(fittedSkin_, 0, expanded != 0 ? 0 : -collapseOffset, false);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(kStatusTextColour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (std::size_t slot = 0; slot < statusLines_.size(); ++slot) {
        // Longer texts are cut at the slot's right edge, never wrapped.
        wxDCClipper clip(dc, statusLineRects_[slot]);
        dc.DrawText(statusLines_[slot], statusLineRects_[slot].GetTopLeft());
    }
}

void SkinnedWindow::OnSize(wxSizeEvent& event) {
    // Lets the panel's own size handling run as well.
    event.Skip();
    const wxSize size = surface_->GetClientSize();
    if (size.GetHeight() <= 0) {
        return;
    }
    const int w = size.GetWidth();
    const int h = size.GetHeight();
    // The skin follows the client size the window really got.
    if (expanded != 0 && skin_.IsOk()) {
        // While collapsed this is skipped, and the skin fitted last is kept, because OnPaint then
        // shows the lower part of it.
        FitSkin(w, h - (skin_.GetHeight() - kLowerBandTop));
    }
    // The status line on the left of the strip, the elapsed time on its right.
    statusLineRects_[0] = wxRect(wxPoint(9, h - 15), wxPoint(w - 61, h - 3));
    // Both corners belong to the box: at a width of 400 it covers columns 342 to 395, 54 pixels,
    // and the status line ends at column 339. Both boxes are 13 rows high.
    statusLineRects_[1] = wxRect(wxPoint(w - 58, h - 15), wxPoint(w - 5, h - 3));
    surface_->Refresh();
}

}  // namespace quibblo
