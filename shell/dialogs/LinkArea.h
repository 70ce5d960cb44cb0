#pragma once

#include <wx/window.h>

#include <functional>
#include <string>

namespace quibblo {

// A text drawn in blue, centred in its area, that opens something when
// clicked: the pointer turns into a hand over the area and only there.
class LinkArea final : public wxWindow {
public:
    LinkArea(wxWindow* parent, wxWindowID id, const wxString& text, std::function<void()> open);

    const wxString& Text() const { return text_; }

private:
    void OnPaint(wxPaintEvent& event);
    wxSize DoGetBestClientSize() const override;

    wxString text_;
    std::function<void()> open_;
};

}  // namespace quibblo
