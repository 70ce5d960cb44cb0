#include "shell/IniDocument.h"

#include <algorithm>

// SimpleIni's member templates are compiled here rather than taken from its
// library, so that the sanitizers and the fuzzer see the parser's code.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace quibblo {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsCommentOrBlank(std::string_view line) {
    const auto trimmed = TrimBlanks(line);
    return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

// A byte-order mark is only honoured at the very start of the file. Among
// the blanks that open any other line it is dropped: left in place, it would
// become part of the key or section name after it, and a rewrite, which
// writes that name at the start of a line (or loses the blank lines before
// it), would turn it into a mark the next read drops, or move it to the start
// of the file, where the line after it would turn from an entry into a
// section.
void DropLeadingByteOrderMarks(std::string& line) {
    std::size_t at = 0;
    while (at < line.size()) {
        if (line.compare(at, kByteOrderMark.size(), kByteOrderMark) == 0) {
            line.erase(at, kByteOrderMark.size());
        } else if (kBlanks.find(line[at]) != std::string_view::npos) {
            ++at;
        } else {
            break;
        }
    }
}

struct PreparedText {
    std::string parsed;
    std::string trailingComments;
};

// Splits the text into lines at CR, LF or CR LF (up to a NUL byte), gives
// every entry line without "=" an empty value, and sets apart the comment
// lines after the last section or entry.
PreparedText Prepare(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string line(text.substr(start, end - start));
        DropLeadingByteOrderMarks(line);
        if (!IsCommentOrBlank(line) && TrimBlanks(line).front() != '[' &&
            line.find('=') == std::string::npos) {
            line += '=';
        }
        lines.push_back(std::move(line));
        if (end == text.size()) {
            break;
        }
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }

    auto firstTrailing = lines.size();
    while (firstTrailing > 0 && IsCommentOrBlank(lines[firstTrailing - 1])) {
        --firstTrailing;
    }
    PreparedText prepared;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < firstTrailing) {
            prepared.parsed += lines[i];
            prepared.parsed += '\n';
        } else if (!TrimBlanks(lines[i]).empty()) {
            prepared.trailingComments += lines[i];
            prepared.trailingComments += '\n';
        }
    }
    return prepared;
}

bool IsStorableSectionName(std::string_view name) {
    return !name.empty() && name == TrimBlanks(name) && !HasLineBreakOrNul(name) &&
           name.find(']') == std::string_view::npos;
}

bool IsStorableKeyName(std::string_view name) {
    return !name.empty() && name == TrimBlanks(name) && !HasLineBreakOrNul(name) &&
           name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
           name.front() != '#';
}

}  // namespace

struct IniDocument::Parser {
    // Case-insensitive names; several entries with one key are all kept.
    CSimpleIniA ini{false, true, false};
};

IniDocument::IniDocument(std::string_view text) : parser_(std::make_unique<Parser>()) {
    auto prepared = Prepare(text);
    parser_->ini.SetSpaces(false);
    parser_->ini.LoadData(prepared.parsed);
    trailingComments_ = std::move(prepared.trailingComments);
}

IniDocument::~IniDocument() = default;

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    const std::string sectionName(section);
    const std::string keyName(key);
    const char* value = parser_->ini.GetValue(sectionName.c_str(), keyName.c_str(), nullptr);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::vector<IniDocument::Entry> IniDocument::Entries(std::string_view section) const {
    const std::string sectionName(section);
    const auto* keyValues = parser_->ini.GetSection(sectionName.c_str());
    if (keyValues == nullptr) {
        return {};
    }
    std::vector<std::pair<int, Entry>> ordered;
    ordered.reserve(keyValues->size());
    for (const auto& [key, value] : *keyValues) {
        ordered.push_back({key.nOrder, Entry(key.pItem, value)});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> entries;
    entries.reserve(ordered.size());
    for (auto& [order, entry] : ordered) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsStorableSectionName(section) || !IsStorableKeyName(key)) {
        return false;
    }
    // An existing key keeps the spelling the file gives it.
    const std::string sectionName(section);
    std::string keyName(key);
    if (const auto* keyValues = parser_->ini.GetSection(sectionName.c_str())) {
        const auto existing = keyValues->find(CSimpleIniA::Entry(keyName.c_str()));
        if (existing != keyValues->end()) {
            keyName = existing->first.pItem;
        }
    }
    const std::string storedValue = StorableValue(value);
    return parser_->ini.SetValue(sectionName.c_str(), keyName.c_str(), storedValue.c_str(), nullptr, true) >= 0;
}

std::string IniDocument::Text() const {
    std::string text;
    parser_->ini.Save(text);
    if (!trailingComments_.empty()) {
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
        text += trailingComments_;
    }
    return text;
}

std::string IniDocument::StorableValue(std::string_view value) {
    return std::string(TrimBlanks(value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)))));
}

}  // namespace quibblo
