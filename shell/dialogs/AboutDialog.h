#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "shell/dialogs/AboutContent.h"

namespace quibblo {

class LinkArea;

// The "About Quibblo" box: the icon, the product line, the version, and two
// links under "Contact" and "Website". A click on a link hands its address
// to `open`; the box stays open.
class AboutDialog final : public wxDialog {
public:
    enum : int { kWebsiteLinkId = 1044, kContactLinkId = 1045 };

    AboutDialog(wxWindow* parent, const AboutContent& content, std::function<void(const std::string&)> open);

    LinkArea* WebsiteLink() const { return website_; }
    LinkArea* ContactLink() const { return contact_; }

private:
    LinkArea* website_ = nullptr;
    LinkArea* contact_ = nullptr;
};

}  // namespace quibblo
