/*
 * Checks the About box and the function that derives its texts and addresses from the site's
 * address. The dialog receives a callback for opening pages; the tests pass one that records
 * addresses, so no browser is involved and both the order and the number of openings can be
 * compared. Mouse and key events are built by hand and processed synchronously, which is why
 * results can be checked right after each one.
 */
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <vector>

#include "app/AboutLinks.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/LinkArea.h"
#include "shell/skin/AccessibleName.h"

namespace quibblo {
namespace {

// Collects the texts of the dialog's direct children that are static texts; controls of other
// types are passed over, and texts nested deeper would not be seen.
std::vector<wxString> Labels(wxWindow& dialog) {
    std::vector<wxString> labels;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            labels.push_back(text->GetLabel());
        }
    }
    return labels;
}

bool Has(const std::vector<wxString>& labels, const wxString& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Only a button press is sent, without a release, so a link has to open on the press itself for
// these tests to pass.
void ClickOn(wxWindow& window) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(down);
}

TEST(AboutDialogTest, ShowsTheProductLineTheVersionAndBothLinks) {
    std::vector<std::string> opened;
    AboutDialog about(nullptr, AboutLinks("https://vendor.example/", "2.0.0"),
                      [&](const std::string& address) { opened.push_back(address); });
    EXPECT_EQ(about.GetTitle(), "About Quibblo");
    const auto labels = Labels(about);
    EXPECT_TRUE(Has(labels, "Quibblo 2.0 - Vantor Version"));
    EXPECT_TRUE(Has(labels, "Version 2.0.0"));
    EXPECT_TRUE(Has(labels, "Contact"));
    EXPECT_TRUE(Has(labels, "Website"));
    // The shown text drops the scheme and the closing slash, while the address opened below keeps
    // both.
    EXPECT_EQ(about.WebsiteLink()->Text(), "vendor.example");
    EXPECT_EQ(about.ContactLink()->Text(), "support@vendor.example");

    // Each link opens its page; a click on the box between them opens nothing.
    ClickOn(about);
    EXPECT_TRUE(opened.empty());
    ClickOn(*about.WebsiteLink());
    ClickOn(*about.ContactLink());
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://vendor.example/", "https://vendor.example/contact-support.php"}));
}

// Keyboard users reach each link with Tab and open it with Enter or Space;
// screen readers read its text.
TEST(AboutDialogTest, TheLinksTakeTheFocusAndOpenWithTheKeyboard) {
    std::vector<std::string> opened;
    AboutDialog about(nullptr, AboutLinks("https://vendor.example/", "2.0.0"),
                      [&](const std::string& address) { opened.push_back(address); });
    for (LinkArea* link : {about.WebsiteLink(), about.ContactLink()}) {
        EXPECT_TRUE(link->AcceptsFocusFromKeyboard()) << link->Text();
        EXPECT_EQ(AccessibleName(*link), link->Text());
        // The letter x stands for keys that must do nothing. Three keys on each of two links
        // therefore give four openings, not six.
        for (const int code : {static_cast<int>(WXK_RETURN), static_cast<int>(WXK_SPACE), static_cast<int>('x')}) {
            wxKeyEvent key(wxEVT_KEY_DOWN);
            key.m_keyCode = code;
            key.SetEventObject(link);
            link->GetEventHandler()->ProcessEvent(key);
        }
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://vendor.example/", "https://vendor.example/",
                                                "https://vendor.example/contact-support.php",
                                                "https://vendor.example/contact-support.php"}));
}

TEST(AboutDialogTest, TheHandShowsOverTheLinksOnly) {
    AboutDialog about(nullptr, AboutLinks("https://vendor.example", "2.0.0"), [](const std::string&) {});
    about.Show();
    for (LinkArea* link : {about.WebsiteLink(), about.ContactLink()}) {
        // GetCursor returns a valid cursor only where one was set on that window, so this tells
        // the links apart from the box without moving a pointer.
        EXPECT_TRUE(link->GetCursor().IsOk()) << link->Text();
        EXPECT_FALSE(link->GetRect().IsEmpty());
    }
    EXPECT_FALSE(about.GetCursor().IsOk()) << "the box itself keeps the ordinary pointer";
    // The two areas lie side by side without overlapping.
    EXPECT_FALSE(about.WebsiteLink()->GetRect().Intersects(about.ContactLink()->GetRect()));
    about.Hide();
}

TEST(AboutLinksTest, TheSiteGivesTheShownTextsAndTheAddresses) {
    const struct {
        const char* site;
        const char* siteText;
        const char* supportText;
        const char* supportAddress;
    } kCases[] = {
        {"https://news.quibblo.invalid", "news.quibblo.invalid", "support@news.quibblo.invalid",
         "https://news.quibblo.invalid/contact-support.php"},
        {"https://shop.example:8443/", "shop.example:8443", "support@shop.example",
         "https://shop.example:8443/contact-support.php"},
        {"http://user@example.org/games", "user@example.org/games", "support@example.org",
         "http://user@example.org/games/contact-support.php"},
    };
    // The site text keeps user, port and path and loses only the scheme and a closing slash. The
    // support mailbox uses the bare host, so port 8443, the user and the path all go. The support
    // page is joined to the site with exactly one slash, whether or not the site ends in one. The
    // site address itself comes back unchanged, closing slash included.
    for (const auto& c : kCases) {
        const AboutContent content = AboutLinks(c.site, "2.0.0");
        EXPECT_EQ(content.siteText, c.siteText);
        EXPECT_EQ(content.siteAddress, c.site);
        EXPECT_EQ(content.supportText, c.supportText);
        EXPECT_EQ(content.supportAddress, c.supportAddress);
        EXPECT_EQ(content.version, "2.0.0");
    }
}

}  // namespace
}  // namespace quibblo
