/*
 * Turns mouse, keyboard and focus events into two flags, hover_ and pressed_, from which each
 * paint picks one of the four faces. A left press captures the mouse, so that the release arrives
 * here even when the pointer has moved off; the release ends the press and sends the click if it
 * fell inside the client area. Keys leave the flags alone and send the click directly. Handlers
 * that change a flag ask for a repaint and leave the drawing to OnPaint.
 */
#include "shell/skin/BitmapButton.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>

#include "shell/skin/AccessibleName.h"
#include "shell/skin/SkinPicture.h"

namespace quibblo {

BitmapButton::BitmapButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxControl(parent, id, position, size, wxBORDER_NONE) {
    // Leaves the background to the paint handler, so that no erased background flickers between
    // two faces.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_PAINT, &BitmapButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &BitmapButton::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &BitmapButton::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &BitmapButton::OnLeftDown, this);
    // The second press of a quick pair arrives as a double-click instead of a left-down; taken as
    // a press, it lets two fast clicks send two button events.
    Bind(wxEVT_LEFT_DCLICK, &BitmapButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &BitmapButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &BitmapButton::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &BitmapButton::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        Refresh(false);
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        hover_ = false;
        Refresh(false);
        event.Skip();
    });
}

void BitmapButton::SetLabel(const wxString& label) {
    wxControl::SetLabel(label);
    SetToolTip(label);
    SetAccessibleButtonName(*this, label);
}

void BitmapButton::SetBitmaps(int normal, int hover, int pressed, int disabled) {
    // In the order of the Face values, by which OnPaint indexes faces_.
    const std::array<int, 4> ids{normal, hover, pressed, disabled};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const wxImage image = ResourceImage(ResourceType::Bitmap, ids[i]);
        faces_[i] = image.IsOk() ? wxBitmap(image) : wxBitmap();
    }
    // The new normal face shows until the pointer enters again or presses, even if it rests on the
    // button now.
    hover_ = false;
    EndPress();
}

BitmapButton::Face BitmapButton::CurrentFace() const {
    if (!IsEnabled()) {
        return Disabled;
    }
    // Once OnLeave clears hover_ during a press, the normal face returns, though pressed_ stays
    // set until the release.
    if (pressed_ && hover_) {
        return Pressed;
    }
    return hover_ ? Hover : Normal;
}

void BitmapButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxBitmap& face = faces_[CurrentFace()];
    if (face.IsOk()) {
        dc.DrawBitmap(face, 0, 0, false);
    }
    if (HasFocus()) {
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(GetClientSize()).Deflate(2));
    }
}

void BitmapButton::OnEnter(wxMouseEvent& event) {
    // Another program's window in front: the button stays unlit.
    if (wxTheApp != nullptr && wxTheApp->IsActive()) {
        hover_ = true;
        Refresh(false);
    }
    event.Skip();
}

void BitmapButton::OnLeave(wxMouseEvent& event) {
    if (hover_) {
        hover_ = false;
        Refresh(false);
    }
    event.Skip();
}

void BitmapButton::OnLeftDown(wxMouseEvent&) {
    if (!IsEnabled()) {
        return;
    }
    pressed_ = true;
    // A press proves that the pointer is here, even when OnEnter left the button unlit because the
    // program was not active.
    hover_ = true;
    // Each CaptureMouse needs a ReleaseMouse of its own, so a second press must not capture again.
    if (!HasCapture()) {
        CaptureMouse();
    }
    Refresh(false);
}

void BitmapButton::OnLeftUp(wxMouseEvent& event) {
    // Worked out before EndPress clears pressed_. Under capture the position can lie outside the
    // button, and then no click is sent.
    const bool clicked = pressed_ && IsEnabled() && wxRect(GetClientSize()).Contains(event.GetPosition());
    EndPress();
    if (clicked) {
        SendClick();
    }
}

void BitmapButton::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (IsEnabled() && (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
        SendClick();
        return;
    }
    event.Skip();
}

void BitmapButton::SendClick() {
    wxCommandEvent command(wxEVT_BUTTON, GetId());
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

// The capture is already gone here, so ReleaseMouse must not be called as in EndPress; the press
// is dropped without a click.
void BitmapButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    pressed_ = false;
    Refresh(false);
}

void BitmapButton::EndPress() {
    pressed_ = false;
    if (HasCapture()) {
        ReleaseMouse();
    }
    Refresh(false);
}

}  // namespace quibblo
