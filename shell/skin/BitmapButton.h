#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <array>

namespace quibblo {

// A push button drawn from pictures: a normal, a hover, a pressed and a
// disabled face, each a bitmap resource. The hover face shows while the
// pointer is over the button and the program is active; the pointer turns
// into a hand over it. A click (press and release on the button), or Space
// or Enter while it has the keyboard focus, sends an ordinary button event
// with the button's id. Its label is not drawn (the faces carry the words)
// but is its tooltip and the name assistive tools read.
class BitmapButton final : public wxControl {
public:
    BitmapButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Loads the four faces; a face that cannot be loaded is not drawn. Ends
    // the hover state and any press in progress.
    void SetBitmaps(int normal, int hover, int pressed, int disabled);

    void SetLabel(const wxString& label) override;

private:
    enum Face { Normal, Hover, Pressed, Disabled };

    Face CurrentFace() const;
    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void EndPress();
    void SendClick();

    std::array<wxBitmap, 4> faces_;
    bool hover_ = false;
    bool pressed_ = false;
};

}  // namespace quibblo
