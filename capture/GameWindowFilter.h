#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"

namespace quibblo {

// Fragments of window class names that belong to the shell, to dialogs and to
// other programs that are never the game. Tested case-sensitively as
// substrings, in this order.
inline constexpr std::array<std::string_view, 40> kExcludedClassFragments = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

// A window whose title holds this text is a store front, never the game.
inline constexpr std::string_view kExcludedTitleFragment = "Microsoft Store";

// Titles and class names are looked at only up to these lengths, as they
// are read into fixed buffers.
inline constexpr std::size_t kWindowTitleLimit = 250;
inline constexpr std::size_t kClassNameLimit = 100;

// The game needs room: a candidate's outer rectangle is strictly wider and
// taller than these.
inline constexpr int kMinCandidateWidth = 450;
inline constexpr int kMinCandidateHeight = 400;

// True when the class name holds one of the excluded fragments.
bool IsExcludedClass(std::string_view className);

// True when a top-level window may be the game's window: visible, not
// minimised, titled, of no excluded class, no store front, large enough.
bool IsGameWindowCandidate(const platform::WindowInfo& window);

// Appends the handles of the plausible game windows among the given
// top-level windows, keeping their order (front-most first); returns the
// list's length.
int SelectCandidates(const std::vector<platform::WindowInfo>& windows, std::vector<platform::WindowHandle>& list);

// The same over the desktop's current top-level windows.
int EnumerateCandidates(const platform::Desktop& desktop, std::vector<platform::WindowHandle>& list);

}  // namespace quibblo
