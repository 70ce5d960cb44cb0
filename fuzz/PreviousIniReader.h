#pragma once

// The settings reader of earlier versions, kept as the reference that the
// current reader must agree with: SimpleIni on the text with its lines
// prepared (split at CR, LF or CR LF up to the first NUL, byte-order marks
// among the blanks that open a line dropped, "=" added to an entry line
// without one). Files written by earlier versions or by other programs must
// read the same today.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace quibblo::fuzz {

class PreviousIniReader {
public:
    using Entry = std::pair<std::string, std::string>;

    explicit PreviousIniReader(std::string_view text) {
        ini_.SetSpaces(false);
        ini_.LoadData(Prepare(text));
    }

    std::optional<std::string> Value(const std::string& section, const std::string& key) const {
        const char* value = ini_.GetValue(section.c_str(), key.c_str(), nullptr);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }

    std::vector<Entry> Entries(const std::string& section) const {
        const auto* keyValues = ini_.GetSection(section.c_str());
        if (keyValues == nullptr) {
            return {};
        }
        std::vector<std::pair<int, Entry>> ordered;
        for (const auto& [key, value] : *keyValues) {
            ordered.push_back({key.nOrder, Entry(key.pItem, value)});
        }
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Entry> entries;
        for (auto& [order, entry] : ordered) {
            entries.push_back(std::move(entry));
        }
        return entries;
    }

private:
    static bool IsCommentOrBlank(std::string_view line) {
        const auto first = line.find_first_not_of(" \t");
        return first == std::string_view::npos || line[first] == ';' || line[first] == '#';
    }

    static void DropLeadingByteOrderMarks(std::string& line) {
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        std::size_t at = 0;
        while (at < line.size()) {
            if (line.compare(at, kMark.size(), kMark) == 0) {
                line.erase(at, kMark.size());
            } else if (line[at] == ' ' || line[at] == '\t') {
                ++at;
            } else {
                break;
            }
        }
    }

    static std::string Prepare(std::string_view text) {
        text = text.substr(0, text.find('\0'));
        std::string prepared;
        std::size_t start = 0;
        while (start <= text.size()) {
            const auto end = std::min(text.find_first_of("\r\n", start), text.size());
            std::string line(text.substr(start, end - start));
            DropLeadingByteOrderMarks(line);
            if (!IsCommentOrBlank(line) && line[line.find_first_not_of(" \t")] != '[' &&
                line.find('=') == std::string::npos) {
                line += '=';
            }
            prepared += line;
            prepared += '\n';
            if (end == text.size()) {
                break;
            }
            start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        }
        return prepared;
    }

    CSimpleIniA ini_{false, true, false};
};

}  // namespace quibblo::fuzz
