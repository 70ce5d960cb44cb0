#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/x11/XAtoms.h"

namespace quibblo::platform::x11 {

// Readers of window properties that other programs write. Every reader
// tolerates a missing property, a property of an unexpected type and a window
// that has vanished (the caller's error trap catches the protocol error), and
// reads at most a bounded amount so that a hostile property cannot make it
// allocate without limit.

// A 32-bit list property (WINDOW, CARDINAL or ATOM items) of the given type;
// empty when it is missing or of another type or format.
std::vector<unsigned long> ReadLongList(Display* display, Window window, Atom property, Atom type);

// A text property as UTF-8 (UTF8_STRING as it stands, STRING converted from
// Latin-1, COMPOUND_TEXT through the locale converter), cut at the first NUL;
// nothing when the property is missing.
std::optional<std::string> ReadText(Display* display, Window window, Atom property, const XAtoms& atoms);

// The class part of WM_CLASS (the second of its two NUL-terminated strings);
// empty when it is missing.
std::string ReadClassName(Display* display, Window window);

}  // namespace quibblo::platform::x11
