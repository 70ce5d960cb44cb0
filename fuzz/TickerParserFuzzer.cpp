// Feeds arbitrary bytes to the ticker file parser and composes the line
// from whatever it found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/TickerText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = quibblo::ParseTickerText(text);

    std::size_t longest = 0;
    for (const auto& entry : parsed.entries) {
        // The bound allows each entry its text and 5 characters more: texts of 10 and 20 allow 40.
        // Without entries it stays 0, so the composed line must be empty.
        longest += entry.text.size() + 5;
        if (entry.text.find_first_of("\r\n") != std::string::npos ||
            entry.tag.find_first_of("\r\n") != std::string::npos) {
            std::abort();
        }
    }
    const std::vector<std::string> tags{"ALL", "DUZOROVI", "PUZZLE", "VANTOR"};
    // The tags, ticks and date are fixed, so a failing input fails again when replayed.
    for (const int tick : {0, 5, 1000}) {
        const auto line = quibblo::ComposeTickerText(parsed.entries, tags, tick, {2019, 3, 20, 12, 0, 0});
        if (line.size() > longest) {
            std::abort();
        }
    }
    return 0;
}
