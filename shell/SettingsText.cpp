/*
 * Decides for a text as a whole whether it is UTF-8, and only if it is not converts it byte by
 * byte through the Windows-1252 table. One malformed byte therefore changes how every non-ASCII
 * byte in that text is read. Plain ASCII and empty texts are valid UTF-8 and come back unchanged.
 */
#include "shell/SettingsText.h"

#include <array>
#include <cstdint>

namespace quibblo {
namespace {

// Code points of the Windows-1252 bytes 0x80..0x9F; the bytes above map to
// the code points of the same number, as in Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, enough for code points up to 0xFFFF; the largest passed here is
// 0x2122. Byte 0x80, for example, maps to 0x20AC and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        // The smallest code point that needs this length. C0 AF decodes to 0x2F, which is below
        // 0x80, and is refused as an overlong form.
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            smallest = 0x10000;
        } else {
            // Reached by a continuation byte in lead position and by the bytes 0xF8 to 0xFF.
            return false;
        }
        // Must come before the loop, which reads length - 1 bytes after the lead without checking
        // the end of the text.
        if (text.size() - i < static_cast<std::size_t>(length)) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 starts with 3 and ends as 3 * 64 + 0x29
            // = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string SettingsTextAsUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    std::string out;
    // Only an estimate to save reallocations; a byte can grow to three, and the string then grows
    // by itself.
    out.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Only 0x80 to 0x9F go through the table. Byte 0xE9 keeps its number and is written as C3
        // A9.
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t{byte});
    }
    return out;
}

}  // namespace quibblo
