#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quibblo::art {

// What quibblo-art was asked to do.
struct ArtOptions {
    enum class Task { Resources, Screens, Help };
    Task task = Task::Resources;
    std::string folder;
};

// Parses the arguments (without the program name). An argument that starts
// with '-' is an option, never a folder: an unknown one is refused, so that
// a mistyped option cannot become a folder full of pictures. A folder whose
// name starts with '-' follows "--". On a bad command line returns nothing
// and says why in problem.
std::optional<ArtOptions> ParseArtOptions(const std::vector<std::string>& args, std::string& problem);

inline constexpr const char* kArtUsage =
    "usage: quibblo-art RESOURCES-FOLDER\n"
    "       quibblo-art --screens FOLDER\n"
    "Renders the demo game and cuts its pictures.\n"
    "  RESOURCES-FOLDER   write every recognition template, view icon and button picture to\n"
    "                     FOLDER/bitmaps/<id>-<name>.png and FOLDER/icons/<id>-<name>.png\n"
    "                     (files that already hold the same pixels are left alone)\n"
    "  --screens FOLDER   write a picture of every screen of the game, FOLDER/<screen>.png\n"
    "  --help             print this and exit\n"
    "  --                 what follows is a folder even if it starts with '-'\n";

}  // namespace quibblo::art
