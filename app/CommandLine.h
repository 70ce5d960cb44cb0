#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopBackend.h"

namespace quibblo {

// What the command line asks of quibblo.
struct CommandLine {
    bool help = false;
    bool version = false;
    // Start automatic play as soon as a game is found.
    bool start = false;
    // A settings file to use instead of the installation's.
    std::optional<std::filesystem::path> settings;
    // The desktop backend, before the settings' choice.
    std::optional<platform::DesktopBackend> backend;
};

inline constexpr char kUsage[] =
    "usage: quibblo [--start] [--settings FILE] [--backend x11|wayland|auto]\n"
    "       quibblo --help | --version\n"
    "\n"
    "The assistant's main window: it finds the game on the screen, mirrors the\n"
    "board, shows hints and plays.\n"
    "  --start          start automatic play once a game is found\n"
    "  --settings FILE  keep the settings in FILE instead of Duzorovi.ini\n"
    "  --backend NAME   see and drive the desktop through X11 or through the Wayland\n"
    "                   desktop portal; auto (the default) takes the session's own\n"
    "  --help           print this text\n"
    "  --version        print the version\n";

// The command line's options (without the program name); nothing, with the
// reason in problem, for an unknown option, a missing or empty FILE, an
// unknown backend, or an option given twice.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& problem);

}  // namespace quibblo
