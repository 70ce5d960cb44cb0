#include "tools/quibblo-sim/SimOptions.h"

#include <charconv>

namespace quibblo::simapp {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

constexpr int kMaxOffset = 400;
constexpr int kMaxRowEvery = 20;

}  // namespace

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& problem) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--start-playing") {
            options.startPlaying = true;
        } else if (a == "--seed" || a == "--offset" || a == "--row-every") {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (a == "--row-every") {
                if (!ParseNumber(value, options.rowEvery) || options.rowEvery < 1 || options.rowEvery > kMaxRowEvery) {
                    problem = "--row-every needs a whole number from 1 to 20, not \"" + value + "\"";
                    return std::nullopt;
                }
            } else if (a == "--seed") {
                if (!ParseNumber(value, options.seed)) {
                    problem = "--seed needs a whole number, not \"" + value + "\"";
                    return std::nullopt;
                }
            } else {
                const auto comma = value.find(',');
                int x = -1;
                int y = -1;
                if (comma == std::string::npos || !ParseNumber(value.substr(0, comma), x) ||
                    !ParseNumber(value.substr(comma + 1), y) || x < 0 || y < 0 || x > kMaxOffset || y > kMaxOffset) {
                    problem = "--offset needs X,Y with each from 0 to 400, not \"" + value + "\"";
                    return std::nullopt;
                }
                options.offsetX = x;
                options.offsetY = y;
            }
        } else {
            problem = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace quibblo::simapp
