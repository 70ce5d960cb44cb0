#pragma once

#include <optional>

#include "platform/DesktopBackend.h"
#include "platform/OpenDesktop.h"
#include "shell/SettingsLocation.h"

namespace quibblo {

// What a program run asks of the desktop, from its command line and its
// settings: the backend the command line names, else the settings'
// [OPTIONS] Backend= (auto, x11 or wayland; any other value counts as auto);
// the screen-sharing restore token the settings keep, and a keeper that
// stores the next one there.
platform::DesktopRequest DesktopRequestFromSettings(const SettingsLocation& settings,
                                                    std::optional<platform::DesktopBackend> commandLine, bool input);

}  // namespace quibblo
