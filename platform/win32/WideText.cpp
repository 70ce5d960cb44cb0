/*
 * Converts text between UTF-16 and UTF-8 with two system calls in each direction: the first
 * measures the result, the second fills a string of that size. Empty or oversized input and a
 * failed measurement all give an empty string.
 */
#include "platform/win32/WideText.h"

#include <windows.h>

#include <climits>

namespace quibblo::platform::win32 {

std::string Utf8FromWide(std::wstring_view text) {
    // One UTF-16 unit becomes at most three bytes of UTF-8, so a quarter of INT_MAX keeps the
    // measured length within an int.
    if (text.empty() || text.size() > INT_MAX / 4) {
        return {};
    }
    const int wideLength = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, out.data(), length, nullptr, nullptr);
    return out;
}

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int narrowLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), narrowLength, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), narrowLength, out.data(), length);
    return out;
}

}  // namespace quibblo::platform::win32
