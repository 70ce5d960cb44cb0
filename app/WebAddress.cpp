/*
 * Checks and joins web addresses by comparing characters alone; nothing is decoded or looked up.
 */
#include "app/WebAddress.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quibblo {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsWebAddress(std::string_view text) {
    constexpr std::array<std::string_view, 2> kSchemes{"http://", "https://"};
    std::size_t rest = 0;
    for (std::string_view scheme : kSchemes) {
        if (StartsWithNoCase(text, scheme)) {
            rest = scheme.size();
        }
    }
    if (rest == 0) {
        return false;
    }
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned value keeps bytes from 0x80 up, negative where char is signed, from
        // counting as control characters.
        return u <= 0x20 || u == 0x7F;
    });
    const std::string_view host = text.substr(rest, text.find_first_of("/?#", rest) - rest);
    return plain && !host.empty() && host.front() != ':' && host.front() != '@';
}

std::string VendorPage(std::string_view site, std::string_view path) {
    // Every trailing slash goes, so the path must bring its own leading one.
    while (!site.empty() && site.back() == '/') {
        site.remove_suffix(1);
    }
    return std::string(site) + std::string(path);
}

}  // namespace quibblo
