/*
 * Checks which texts may be opened as a web address, and how a vendor's site and a path are
 * joined.
 */
#include <gtest/gtest.h>

#include "app/WebAddress.h"

namespace quibblo {
namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsWithAHostAreOpened) {
    struct Case {
        const char* text;
        bool opened;
    };
    // The scheme may be in capitals, but blanks, line breaks or anything before the scheme refuse
    // the text, so it cannot pass as an option such as --help.
    const Case cases[] = {
        {"https://example.com/room?id=3", true},
        {"HTTP://example.com", true},
        {"http://example.com:8080", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"http://exa mple.com", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebAddress(c.text), c.opened) << c.text;
    }
}

TEST(WebAddressTest, VendorPagesJoinSiteAndPath) {
    // Exactly one slash joins the parts, whether or not the site ends in one.
    EXPECT_EQ(VendorPage("https://site.invalid/", "/instructions.php"), "https://site.invalid/instructions.php");
    EXPECT_EQ(VendorPage("https://site.invalid", "/x"), "https://site.invalid/x");
}

}  // namespace
}  // namespace quibblo
