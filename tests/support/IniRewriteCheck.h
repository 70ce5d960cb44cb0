#pragma once

// Checks one write to a settings text against what a write may change: the
// bytes after the first NUL stay; of the lines before it, either one line
// changes only after its key (the written entry), or the entry's line is
// added, with the section's header line when the section was new. Every
// other line keeps its text, and every other entry reads as before.
// Shared by the settings tests and the INI fuzzer.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "shell/IniDocument.h"

namespace quibblo::testing {

// The lines of a text without their breaks (CR, LF or CR LF); text after
// the last break is one more line.
inline std::vector<std::string_view> LineTexts(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto end = std::min(text.find_first_of("\r\n", begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

inline std::vector<IniDocument::Entry> EntriesWithoutKey(const IniDocument& document, std::string_view section,
                                                         std::string_view key) {
    auto entries = document.Entries(section);
    std::erase_if(entries, [key](const auto& entry) { return SameIgnoringCase(entry.first, key); });
    return entries;
}

// Empty when `after` is what writing `value` to section/key may make of
// `before`; otherwise what is wrong. `sections` are the section names whose
// other entries are compared.
inline std::string RewriteProblem(std::string_view before, std::string_view after, std::string_view section,
                                  std::string_view key, std::string_view value,
                                  const std::vector<std::string>& sections) {
    const IniDocument reread{after};
    const std::string stored = IniDocument::StorableValue(value);
    if (reread.Value(section, key) != stored) {
        return "the written value does not read back";
    }
    const IniDocument original{before};
    for (const auto& name : sections) {
        const std::string_view other = SameIgnoringCase(name, section) ? key : std::string_view();
        if (EntriesWithoutKey(reread, name, other) != EntriesWithoutKey(original, name, other)) {
            return "the entries of section [" + name + "] changed";
        }
    }

    const auto beforeEnd = std::min(before.find('\0'), before.size());
    const auto afterEnd = std::min(after.find('\0'), after.size());
    if (before.substr(beforeEnd) != after.substr(afterEnd)) {
        return "the bytes after the NUL changed";
    }
    const auto a = LineTexts(before.substr(0, beforeEnd));
    const auto b = LineTexts(after.substr(0, afterEnd));
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::vector<std::string_view> removed(a.begin() + static_cast<std::ptrdiff_t>(prefix),
                                                a.end() - static_cast<std::ptrdiff_t>(suffix));
    const std::vector<std::string_view> added(b.begin() + static_cast<std::ptrdiff_t>(prefix),
                                              b.end() - static_cast<std::ptrdiff_t>(suffix));
    const std::string entry = std::string(key) + "=" + stored;
    const std::string header = "[" + std::string(section) + "]";
    // A line break is at most two bytes, and a write adds at most three.
    const std::size_t growthLimit =
        added.size() == 1 && removed.size() == 1 ? stored.size() + 1 : header.size() + entry.size() + 6;
    if (after.size() > before.size() + growthLimit) {
        return "the text grew by more than the entry";
    }
    if (removed.empty()) {
        const bool newEntry = added.size() == 1 && added[0] == entry;
        const bool newSection = added.size() == 2 && added[0] == header && added[1] == entry;
        return added.empty() || newEntry || newSection ? "" : "lines other than the entry were added";
    }
    if (removed.size() != 1 || added.size() != 1) {
        return "lines other than the entry changed";
    }
    // The text before the first "=" (all of a line without one), up to its
    // last non-blank: the changed line's key and whatever opens its line.
    auto keyPart = [](std::string_view line) {
        line = line.substr(0, line.find('='));
        return line.substr(0, line.find_last_not_of(" \t") + 1);
    };
    if (keyPart(added[0]) != keyPart(removed[0])) {
        return "the changed line's key changed";
    }
    return "";
}

}  // namespace quibblo::testing
