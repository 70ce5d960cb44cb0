/*
 * Builds the about box's texts and links from the vendor's site address, cutting string views down
 * first and copying them into owned strings only for the returned content.
 */
#include "app/AboutLinks.h"

#include "app/WebAddress.h"

namespace quibblo {
namespace {

constexpr char kSupportPath[] = "/contact-support.php";

std::string_view WithoutScheme(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme != std::string_view::npos) {
        address.remove_prefix(scheme + 3);
    }
    while (!address.empty() && address.back() == '/') {
        address.remove_suffix(1);
    }
    return address;
}

std::string_view HostOf(std::string_view address) {
    address = WithoutScheme(address);
    address = address.substr(0, address.find_first_of("/?#"));
    if (const std::size_t user = address.rfind('@'); user != std::string_view::npos) {
        address.remove_prefix(user + 1);
    }
    return address.substr(0, address.find(':'));
}

}  // namespace

AboutContent AboutLinks(std::string_view site, std::string_view version) {
    AboutContent content;
    content.version = std::string(version);
    content.siteText = std::string(WithoutScheme(site));
    content.siteAddress = std::string(site);
    content.supportText = "support@" + std::string(HostOf(site));
    content.supportAddress = VendorPage(site, kSupportPath);
    return content;
}

}  // namespace quibblo
