#pragma once

#include <wx/window.h>

#include <functional>
#include <string>

namespace quibblo {

// A text drawn in blue, centred in its area, that opens something when
// clicked, or with Space or Enter once Tab has brought the keyboard focus
// to it: the pointer turns into a hand over the area and only there. Its
// text is its tooltip and the name assistive tools read.
class LinkArea final : public wxWindow {
public:
    LinkArea(wxWindow* parent, wxWindowID id, const wxString& text, std::function<void()> open);

    const wxString& Text() const { return text_; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    wxSize DoGetBestClientSize() const override;

    wxString text_;
    std::function<void()> open_;
};

}  // namespace quibblo
