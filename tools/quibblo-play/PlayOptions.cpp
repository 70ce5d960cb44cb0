/*
 * Turns the argument list into a PlayOptions in one pass from left to right, checking each value
 * as it is reached. The first bad argument ends the pass with a message in problem, even when
 * --help came before it. An option with a value moves the index past that value, so it is not read
 * as an option itself. When such an option is repeated, the last value stands.
 */
#include "tools/quibblo-play/PlayOptions.h"

#include <charconv>

namespace quibblo::play_tool {
namespace {

// A whole number from low to high, written in plain decimal digits.
bool ParseBounded(const std::string& text, std::uint32_t low, std::uint32_t high, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    std::uint32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For an unsigned type from_chars takes no sign and no leading space, and reports a number too
    // big for 32 bits through ec. Comparing ptr with end turns down trailing text such as "5s". On
    // failure out keeps its old value.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

std::string Range(std::uint32_t low, std::uint32_t high) {
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string& problem) {
    PlayOptions options;
    bool modeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--no-play-again") {
            options.playAgain = false;
        } else if (arg == "--hint" || arg == "--play") {
            const PlayMode mode = arg == "--hint" ? PlayMode::Hint : PlayMode::Play;
            // The mode is Hint by default, so it is compared only once one was given; otherwise
            // --play alone would look like a conflict. Repeating the same mode is accepted.
            if (modeGiven && mode != options.mode) {
                problem = "--hint and --play exclude each other";
                return std::nullopt;
            }
            options.mode = mode;
            modeGiven = true;
        } else if (arg == "--backend") {
            // A missing value and an unknown name both end up as nothing here and share one
            // message.
            const auto backend = i + 1 < args.size() ? platform::ParseDesktopBackend(args[i + 1]) : std::nullopt;
            if (!backend) {
                problem = "--backend needs x11, wayland or auto";
                return std::nullopt;
            }
            options.backend = backend;
            ++i;
        } else if (arg == "--settings") {
            // The next argument is taken as the file name even if it starts with dashes; only an
            // empty one is turned down.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = "--settings needs a file name";
                return std::nullopt;
            }
            options.settings = std::filesystem::path(args[++i]);
        } else if (arg == "--strategy") {
            if (i + 1 >= args.size()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            const std::optional<SearchStrategy> strategy = ParseStrategy(value);
            if (!strategy) {
                problem = "--strategy needs classic, deep or unfiltered, not \"" + value + "\"";
                return std::nullopt;
            }
            options.strategy = *strategy;
        } else if (arg == "--seconds" || arg == "--minutes" || arg == "--speed") {
            if (i + 1 >= args.size()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            // These bounds are those of --seconds, 1 to 86400; --minutes lowers the upper one to
            // 1440 and --speed replaces both with 200 and 60000.
            std::uint32_t low = 1;
            std::uint32_t high = kLongestRunSeconds;
            if (arg == "--minutes") {
                high = kLongestPlayMinutes;
            } else if (arg == "--speed") {
                low = kShortestCyclePeriodMs;
                high = kLongestCyclePeriodMs;
            }
            std::uint32_t number = 0;
            if (!ParseBounded(value, low, high, number)) {
                problem = arg + " needs " + Range(low, high) + ", not \"" + value + "\"";
                return std::nullopt;
            }
            if (arg == "--seconds") {
                options.seconds = number;
            } else if (arg == "--minutes") {
                options.minutes = number;
            } else {
                options.cyclePeriodMs = number;
            }
        } else {
            problem = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Waits until the whole list is read, so that --help in any position lifts the need for a
    // mode.
    if (!modeGiven && !options.help) {
        problem = "choose --hint or --play";
        return std::nullopt;
    }
    return options;
}

}  // namespace quibblo::play_tool
