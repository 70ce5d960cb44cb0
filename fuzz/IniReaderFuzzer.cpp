// Feeds arbitrary settings texts and sequences of writes to the settings
// file's reader and writer. The input's first line is the script: writes
// separated by "|", each a selector byte, which picks the section and key
// from the program's own and those the text names, followed by the value.
// The rest of the input is the text. Checks that the text, before and after
// the writes, reads as earlier versions read it; that every write changes
// only its entry and keeps every other line (tests/support/IniRewriteCheck.h);
// and that after the whole sequence every value written reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "PreviousIniReader.h"
#include "shell/IniDocument.h"
#include "tests/support/IniRewriteCheck.h"

namespace {

using quibblo::IniDocument;
using Target = std::pair<std::string, std::string>;

constexpr std::size_t kMaxNames = 32;
constexpr std::size_t kMaxWrites = 16;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string TrimBlanksAndMarks(std::string_view line) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    while (!line.empty()) {
        if (line.starts_with(kMark)) {
            line.remove_prefix(kMark.size());
        } else if (line.front() == ' ' || line.front() == '\t') {
            line.remove_prefix(1);
        } else {
            break;
        }
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

// The part before any header, the program's sections, and every name a
// line of the text opens with "[", up to its "]" or the line's end.
std::vector<std::string> SectionNames(std::string_view text) {
    std::vector<std::string> names{"", "OPTIONS", "WINDOW", "VantorDuzoroviRooms"};
    for (const auto line : quibblo::testing::LineTexts(text.substr(0, text.find('\0')))) {
        const auto opened = TrimBlanksAndMarks(line);
        if (names.size() < kMaxNames && opened.starts_with('[')) {
            names.push_back(TrimBlanksAndMarks(std::string_view(opened).substr(1, opened.find(']') - 1)));
        }
    }
    return names;
}

// Every section name with the reader of earlier versions must give the
// same entries, in the same order, and the same first value of each key.
void RequireReadsAsBefore(std::string_view text, const std::vector<std::string>& names) {
    const IniDocument current{text};
    const quibblo::fuzz::PreviousIniReader previous{text};
    for (const auto& name : names) {
        const auto entries = current.Entries(name);
        Require(entries == previous.Entries(name));
        for (const auto& [key, value] : entries) {
            Require(current.Value(name, key) == previous.Value(name, key));
        }
    }
}

std::vector<Target> Targets(std::string_view text, const std::vector<std::string>& names) {
    std::vector<Target> targets{
        {"OPTIONS", "SoundFile"}, {"OPTIONS", "PlaySpeed"}, {"WINDOW", "EXPANDED"}, {"VantorDuzoroviRooms", "Lobby"}};
    const IniDocument document{text};
    for (const auto& name : names) {
        targets.emplace_back(name, "k");
        for (const auto& entry : document.Entries(name)) {
            if (targets.size() < 2 * kMaxNames) {
                targets.emplace_back(name, entry.first);
            }
        }
    }
    return targets;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto scriptEnd = input.find('\n');
    const auto script = scriptEnd == std::string_view::npos ? std::string_view() : input.substr(0, scriptEnd);
    std::string text(scriptEnd == std::string_view::npos ? input : input.substr(scriptEnd + 1));

    const auto names = SectionNames(text);
    RequireReadsAsBefore(text, names);
    const auto targets = Targets(text, names);

    std::map<Target, std::string> written;
    std::size_t at = 0;
    for (std::size_t write = 0; write < kMaxWrites && at <= script.size(); ++write) {
        const auto end = std::min(script.find('|', at), script.size());
        const auto step = script.substr(at, end - at);
        at = end + 1;
        const auto selector = step.empty() ? 0U : static_cast<unsigned char>(step.front());
        const auto& [section, key] = targets[selector % targets.size()];
        const auto value = step.empty() ? step : step.substr(1);

        IniDocument document{text};
        if (!document.Set(section, key, value)) {
            Require(document.Text() == text);
            Require(selector % targets.size() >= 4);
            continue;
        }
        Require(quibblo::testing::RewriteProblem(text, document.Text(), section, key, value, names).empty());
        written[{Lower(section), Lower(key)}] = IniDocument::StorableValue(value);
        text = document.Text();
    }

    const IniDocument final{text};
    for (const auto& [target, value] : written) {
        Require(final.Value(target.first, target.second) == value);
    }
    RequireReadsAsBefore(text, SectionNames(text));
    return 0;
}
