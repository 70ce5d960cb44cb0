#pragma once

#include <string>
#include <string_view>

namespace quibblo {

// Whether a text is a web address the program hands to the browser: it
// starts with "http://" or "https://" (either case), names a host, and
// holds no blanks or control characters.
bool IsWebAddress(std::string_view text);

// The address of a page on the vendor's site: the site without a trailing
// '/', then the path.
std::string VendorPage(std::string_view site, std::string_view path);

}  // namespace quibblo
