/*
 * Reads the arguments from left to right into a CommandLine, where options that take a value also
 * consume the next argument. The first mistake ends the parsing with nothing returned and the
 * reason in problem.
 */
#include "app/CommandLine.h"

namespace quibblo {

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& problem) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Points at the field to set, so the plain switches share one check for repeats. "-h" and
        // "--help" share a field, so giving both counts as twice.
        bool* flag = arg == "--help" || arg == "-h" ? &line.help
                     : arg == "--version"           ? &line.version
                     : arg == "--start"             ? &line.start
                                                    : nullptr;
        if (flag != nullptr) {
            if (*flag) {
                problem = arg + " is given twice";
                return std::nullopt;
            }
            *flag = true;
            continue;
        }
        if (arg == "--settings") {
            if (line.settings) {
                problem = "--settings is given twice";
                return std::nullopt;
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = "--settings needs a file name";
                return std::nullopt;
            }
            // Steps past the file name, so that the loop does not read it as an option.
            line.settings = std::filesystem::path(args[++i]);
            continue;
        }
        if (arg == "--backend") {
            if (line.backend) {
                problem = "--backend is given twice";
                return std::nullopt;
            }
            // A missing name and an unknown one both end as nullopt and get the same message. The
            // index moves on only after a valid name.
            line.backend = i + 1 < args.size() ? platform::ParseDesktopBackend(args[i + 1]) : std::nullopt;
            if (!line.backend) {
                problem = "--backend needs x11, wayland or auto";
                return std::nullopt;
            }
            ++i;
            continue;
        }
        problem = "unknown option: " + arg;
        return std::nullopt;
    }
    return line;
}

}  // namespace quibblo
