#pragma once

#include <string>
#include <string_view>

namespace quibblo::platform::win32 {

// UTF-16 text from the system as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
// UTF-8 text as the system's UTF-16; invalid bytes become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace quibblo::platform::win32
