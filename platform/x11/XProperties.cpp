#include "platform/x11/XProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace quibblo::platform::x11 {
namespace {

// Upper bound of any property read, in 32-bit units (256 KiB).
constexpr long kMaxPropertyLongs = 1L << 16;

struct RawProperty {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;

    RawProperty() = default;
    RawProperty(const RawProperty&) = delete;
    RawProperty& operator=(const RawProperty&) = delete;
    ~RawProperty() {
        if (data != nullptr) {
            XFree(data);
        }
    }
};

bool Read(Display* display, Window window, Atom property, Atom requestedType, RawProperty& out) {
    unsigned long bytesAfter = 0;
    const int status = XGetWindowProperty(display, window, property, 0, kMaxPropertyLongs, False, requestedType,
                                          &out.type, &out.format, &out.count, &bytesAfter, &out.data);
    return status == Success && out.data != nullptr && out.type != None;
}

std::string UpToFirstNul(const unsigned char* bytes, unsigned long count) {
    const auto* begin = reinterpret_cast<const char*>(bytes);
    const char* end = std::find(begin, begin + count, '\0');
    return std::string(begin, end);
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return utf8;
}

std::optional<std::string> ConvertThroughLocale(Display* display, const RawProperty& raw) {
    XTextProperty text{};
    text.value = raw.data;
    text.encoding = raw.type;
    text.format = raw.format;
    text.nitems = raw.count;
    char** list = nullptr;
    int listCount = 0;
    const int status = Xutf8TextPropertyToTextList(display, &text, &list, &listCount);
    if (status < Success || list == nullptr) {
        return std::nullopt;
    }
    std::string result = listCount > 0 && list[0] != nullptr ? std::string(list[0]) : std::string();
    XFreeStringList(list);
    return result;
}

}  // namespace

std::vector<unsigned long> ReadLongList(Display* display, Window window, Atom property, Atom type) {
    RawProperty raw;
    if (!Read(display, window, property, type, raw) || raw.type != type || raw.format != 32) {
        return {};
    }
    // Xlib hands 32-bit items over as an array of long, whatever its width.
    const auto* items = reinterpret_cast<const unsigned long*>(raw.data);
    return std::vector<unsigned long>(items, items + raw.count);
}

std::optional<std::string> ReadText(Display* display, Window window, Atom property, const XAtoms& atoms) {
    RawProperty raw;
    if (!Read(display, window, property, AnyPropertyType, raw) || raw.format != 8) {
        return std::nullopt;
    }
    if (raw.type == atoms.utf8String) {
        return UpToFirstNul(raw.data, raw.count);
    }
    if (raw.type == XA_STRING) {
        return Latin1ToUtf8(UpToFirstNul(raw.data, raw.count));
    }
    if (auto converted = ConvertThroughLocale(display, raw)) {
        return converted;
    }
    return UpToFirstNul(raw.data, raw.count);
}

std::string ReadClassName(Display* display, Window window) {
    RawProperty raw;
    if (!Read(display, window, XA_WM_CLASS, XA_STRING, raw) || raw.type != XA_STRING || raw.format != 8) {
        return {};
    }
    const auto* begin = reinterpret_cast<const char*>(raw.data);
    const char* end = begin + raw.count;
    const char* instanceEnd = std::find(begin, end, '\0');
    if (instanceEnd == end) {
        return {};
    }
    return UpToFirstNul(reinterpret_cast<const unsigned char*>(instanceEnd + 1),
                        static_cast<unsigned long>(end - instanceEnd - 1));
}

}  // namespace quibblo::platform::x11
