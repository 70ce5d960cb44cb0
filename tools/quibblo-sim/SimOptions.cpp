/*
 * Turns the argument list into options in one pass from left to right, starting from the defaults.
 * A switch stands alone, while an option with a value also consumes the next argument. The first
 * bad argument ends the pass with a message and no options, so a caller never gets a half-filled
 * result. A repeated option keeps its last value.
 */
#include "tools/quibblo-sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quibblo::simapp {
namespace {

// The whole text must be the number: from_chars skips no leading blanks and takes no plus sign,
// and a ptr short of end means trailing text, as in 12x. A value too large for T is reported
// through ec.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A decimal number such as "1.25", as a whole: no sign, exponent or
// surrounding text.
bool ParseDecimal(const std::string& text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The character check lets 1.2.3 and a lone dot through; strtod stops at the second dot or
    // converts nothing, so end falls short and both are refused.
    return end == text.c_str() + text.size();
}

constexpr int kMaxOffset = 400;
constexpr double kMinScale = 1.0;
constexpr double kMaxScale = 2.0;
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
        } else if (a == "--seed" || a == "--offset" || a == "--row-every" || a == "--scale") {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return std::nullopt;
            }
            // The value is taken whatever it looks like, so --seed --help complains about the seed
            // instead of showing the help.
            const std::string& value = args[++i];
            if (a == "--scale") {
                if (!ParseDecimal(value, options.scale) || !std::isfinite(options.scale) || options.scale < kMinScale ||
                    options.scale > kMaxScale) {
                    problem = "--scale needs a number from 1 to 2, not \"" + value + "\"";
                    return std::nullopt;
                }
            } else if (a == "--row-every") {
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
                // Split at the first comma: 24,30 gives 24 and 30, while 24,30,5 leaves 30,5 for
                // y, which is refused.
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
