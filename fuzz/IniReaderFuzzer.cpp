// Feeds arbitrary text to the settings file reader and checks that writing
// one value keeps everything else readable as before.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/IniDocument.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The section names the text mentions, plus the ones the program uses.
std::vector<std::string> SectionNames(std::string_view text) {
    std::vector<std::string> names{"OPTIONS", "WINDOW", "VantorDuzoroviRooms"};
    for (std::size_t at = text.find('['); at != std::string_view::npos && names.size() < 16;
         at = text.find('[', at + 1)) {
        const auto end = text.find_first_of("]\r\n", at + 1);
        if (end != std::string_view::npos && text[end] == ']') {
            std::string name(text.substr(at + 1, end - at - 1));
            const auto first = name.find_first_not_of(" \t");
            const auto last = name.find_last_not_of(" \t");
            names.push_back(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
        }
    }
    return names;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<quibblo::IniDocument::Entry> WithoutKey(std::vector<quibblo::IniDocument::Entry> entries,
                                                     std::string_view key) {
    std::erase_if(entries, [key](const auto& entry) { return EqualIgnoringCase(entry.first, key); });
    return entries;
}

// The entries as a rewrite lists them: every further entry of a key moves
// up to stand right after the key's first entry, spelt like it.
std::vector<quibblo::IniDocument::Entry> GroupDuplicates(const std::vector<quibblo::IniDocument::Entry>& entries) {
    std::vector<quibblo::IniDocument::Entry> grouped;
    std::vector<bool> taken(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (taken[i]) {
            continue;
        }
        for (std::size_t j = i; j < entries.size(); ++j) {
            if (!taken[j] && EqualIgnoringCase(entries[j].first, entries[i].first)) {
                grouped.emplace_back(entries[i].first, entries[j].second);
                taken[j] = true;
            }
        }
    }
    return grouped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line, when there is one, is the value to write.
    const auto lineEnd = input.find('\n');
    const auto value = lineEnd == std::string_view::npos ? std::string_view() : input.substr(0, lineEnd);
    const auto text = lineEnd == std::string_view::npos ? input : input.substr(lineEnd + 1);

    quibblo::IniDocument document(text);
    const auto sections = SectionNames(text.substr(0, text.find('\0')));
    std::vector<std::vector<quibblo::IniDocument::Entry>> before;
    for (const auto& section : sections) {
        before.push_back(GroupDuplicates(document.Entries(section)));
    }

    const quibblo::IniDocument unchanged(document.Text());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Require(unchanged.Entries(sections[i]) == before[i]);
    }

    Require(document.Set("OPTIONS", "SoundFile", value));
    const quibblo::IniDocument reread(document.Text());
    Require(reread.Value("OPTIONS", "SoundFile") == quibblo::IniDocument::StorableValue(value));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const bool optionsSection = EqualIgnoringCase(sections[i], "OPTIONS");
        if (optionsSection) {
            Require(WithoutKey(reread.Entries(sections[i]), "SoundFile") == WithoutKey(before[i], "SoundFile"));
        } else {
            Require(reread.Entries(sections[i]) == before[i]);
        }
    }
    return 0;
}
