/*
 * Reads the command line in one pass that sorts arguments into options and folders, then checks
 * that exactly one usable folder was given.
 */
#include "tools/quibblo-art/ArtOptions.h"

namespace quibblo::art {

std::optional<ArtOptions> ParseArtOptions(const std::vector<std::string>& args, std::string& problem) {
    ArtOptions options;
    bool screens = false;
    std::vector<std::string> folders;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The test for an empty argument must come before a[0] is looked at. After "--" even
        // "--help" is a folder, while a lone "-" before it is an unknown option.
        if (optionsEnded || a.empty() || a[0] != '-') {
            folders.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            // Help wins over a missing folder or anything after it, but not over a bad option
            // before it.
            options.task = ArtOptions::Task::Help;
            return options;
        } else if (a == "--screens") {
            if (screens) {
                problem = "--screens is given twice";
                return std::nullopt;
            }
            screens = true;
        } else {
            problem = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (folders.size() != 1) {
        problem = folders.empty() ? "a folder is needed" : "only one folder can be given";
        return std::nullopt;
    }
    if (folders[0].empty()) {
        problem = "the folder name is empty";
        return std::nullopt;
    }
    options.task = screens ? ArtOptions::Task::Screens : ArtOptions::Task::Resources;
    options.folder = folders[0];
    return options;
}

}  // namespace quibblo::art
