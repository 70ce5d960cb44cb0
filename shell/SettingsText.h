#pragma once

#include <string>
#include <string_view>

namespace quibblo {

// Settings files come from anywhere: written by this program (UTF-8), by
// hand, or by a Windows program in its ANSI code page. A text that is valid
// UTF-8 is returned as it is; any other is read as Windows-1252, the code
// page of western Windows installations, and returned as UTF-8. The five
// bytes that code page leaves undefined become the control characters of the
// same number, as Windows reads them.
std::string SettingsTextAsUtf8(std::string_view text);

// Whether the text is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace quibblo
