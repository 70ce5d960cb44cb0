/*
 * Implements a text link as a self-drawn window. Mouse press and keys both end in the `open_`
 * callback given to the constructor, which is called without a check and so must not be empty. The
 * text is fixed at construction and serves for drawing, measuring, tooltip and accessible name
 * alike.
 */
#include "shell/dialogs/LinkArea.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>

#include "shell/skin/AccessibleName.h"

namespace quibblo {
namespace {

const wxColour kLinkBlue(0, 0, 255);

}  // namespace

LinkArea::LinkArea(wxWindow* parent, wxWindowID id, const wxString& text, std::function<void()> open)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS),
      text_(text),
      open_(std::move(open)) {
    SetCursor(wxCursor(wxCURSOR_HAND));
    SetToolTip(text_);
    SetLabel(text_);
    SetAccessibleButtonName(*this, text_);
    Bind(wxEVT_PAINT, &LinkArea::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &LinkArea::OnKeyDown, this);
    // OnPaint draws the focus rectangle only while the link has the focus, so gaining or losing it
    // needs a repaint.
    for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        Bind(type, [this](wxFocusEvent& event) {
            Refresh(false);
            event.Skip();
        });
    }
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        open_();
        event.Skip();
    });
}

// Adds 8 by 4 DIP to the text's size, which leaves 4 at each side and 2 above and below the
// centred text.
wxSize LinkArea::DoGetBestClientSize() const {
    wxClientDC dc(const_cast<LinkArea*>(this));
    dc.SetFont(GetFont());
    const wxSize text = dc.GetTextExtent(text_);
    return {text.GetWidth() + FromDIP(8), text.GetHeight() + FromDIP(4)};
}

void LinkArea::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(kLinkBlue);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(text_, GetClientRect(), wxALIGN_CENTER);
    if (HasFocus()) {
        wxRendererNative::Get().DrawFocusRect(this, dc, GetClientRect());
    }
}

void LinkArea::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        open_();
        return;
    }
    event.Skip();
}

}  // namespace quibblo
