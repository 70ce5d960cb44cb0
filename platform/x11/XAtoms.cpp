#include "platform/x11/XAtoms.h"

#include <array>

namespace quibblo::platform::x11 {

XAtoms XAtoms::Intern(Display* display) {
    XAtoms atoms;
    std::array<char*, 12> names = {
        const_cast<char*>("UTF8_STRING"),
        const_cast<char*>("WM_STATE"),
        const_cast<char*>("_NET_SUPPORTING_WM_CHECK"),
        const_cast<char*>("_NET_CLIENT_LIST_STACKING"),
        const_cast<char*>("_NET_ACTIVE_WINDOW"),
        const_cast<char*>("_NET_WM_NAME"),
        const_cast<char*>("_NET_WM_STATE"),
        const_cast<char*>("_NET_WM_STATE_HIDDEN"),
        const_cast<char*>("_NET_WM_WINDOW_TYPE"),
        const_cast<char*>("_NET_WM_WINDOW_TYPE_DESKTOP"),
        const_cast<char*>("_NET_WM_WINDOW_TYPE_DOCK"),
        const_cast<char*>("_NET_FRAME_EXTENTS"),
    };
    std::array<Atom, names.size()> values{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, values.data());
    atoms.utf8String = values[0];
    atoms.wmState = values[1];
    atoms.netSupportingWmCheck = values[2];
    atoms.netClientListStacking = values[3];
    atoms.netActiveWindow = values[4];
    atoms.netWmName = values[5];
    atoms.netWmState = values[6];
    atoms.netWmStateHidden = values[7];
    atoms.netWmWindowType = values[8];
    atoms.netWmWindowTypeDesktop = values[9];
    atoms.netWmWindowTypeDock = values[10];
    atoms.netFrameExtents = values[11];
    return atoms;
}

}  // namespace quibblo::platform::x11
