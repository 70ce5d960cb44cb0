/*
 * Lays out a dialog in its constructor and wires two links to a callback. The icon, the product
 * and version lines and the OK button share the top row, and two LinkColumn columns stand side by
 * side below. Each LinkArea gets a closure that calls `open` with its own address. No button
 * handler is bound here: OK closes the box through wxDialog's own handling of wxID_OK.
 */
#include "shell/dialogs/AboutDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "shell/dialogs/LinkArea.h"
#include "shell/skin/SkinPicture.h"

namespace quibblo {
namespace {

constexpr int kMainIcon = 128;
constexpr char kProductLine[] = "Quibblo 2.0 - Vantor Version";

// A column: the heading centred over its link.
wxSizer* LinkColumn(wxWindow* parent, const char* heading, LinkArea* link) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // wxEXPAND stretches the label to the column's width; the centring style has no room to act in
    // a label only as wide as its words.
    column->Add(
        new wxStaticText(parent, wxID_ANY, heading, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL), 0,
        wxEXPAND | wxBOTTOM, 2);
    column->Add(link, 0, wxEXPAND);
    return column;
}

}  // namespace

AboutDialog::AboutDialog(wxWindow* parent, const AboutContent& content, std::function<void(const std::string&)> open)
    : wxDialog(parent, wxID_ANY, "About Quibblo") {
    const int gap = FromDIP(8);
    // When the icon cannot be loaded, the picture gets an empty bitmap and the rest of the box is
    // built as usual.
    const wxImage icon = ResourceImage(ResourceType::Icon, kMainIcon);
    const int iconSize = FromDIP(32);
    auto* picture = new wxStaticBitmap(
        this, wxID_ANY, icon.IsOk() ? wxBitmap(icon.Scale(iconSize, iconSize, wxIMAGE_QUALITY_HIGH)) : wxBitmap());

    auto* lines = new wxBoxSizer(wxVERTICAL);
    lines->Add(new wxStaticText(this, wxID_ANY, kProductLine), 0, wxBOTTOM, 4);
    lines->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Version " + content.version)));

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(picture, 0, wxRIGHT, 2 * gap);
    top->Add(lines, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
    top->Add(ok, 0, wxALIGN_TOP);

    // Both closures hold copies of `open` and of the address, so a later click does not depend on
    // the constructor's arguments.
    contact_ = new LinkArea(this, kContactLinkId, wxString::FromUTF8(content.supportText),
                            [open, address = content.supportAddress] { open(address); });
    website_ = new LinkArea(this, kWebsiteLinkId, wxString::FromUTF8(content.siteText),
                            [open, address = content.siteAddress] { open(address); });
    auto* links = new wxBoxSizer(wxHORIZONTAL);
    links->Add(LinkColumn(this, "Contact", contact_), 1, wxRIGHT, 3 * gap);
    links->Add(LinkColumn(this, "Website", website_), 1);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 0, wxEXPAND | wxALL, 2 * gap);
    all->Add(links, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * gap);
    SetSizerAndFit(all);
    // A focused link opens on Enter, so the focus starts on OK.
    ok->SetFocus();
}

}  // namespace quibblo
