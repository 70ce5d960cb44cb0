/*
 * Keeps the text as the only copy of the data and describes it by a list of lines that hold
 * offsets into it. Parse walks the text line by line, and ParseLine classifies each line and
 * numbers its section. Lookups turn a section name into its number and then scan the lines for it.
 * Set edits the text at the recorded offsets and parses again, because an edit makes the offsets
 * behind it stale.
 */
#include "shell/IniDocument.h"

#include <algorithm>
#include <tuple>

namespace quibblo {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Independent of the locale: bytes outside A to Z stay as they are, so accented letters in a UTF-8
// name must match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
    return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The part of [begin, end) without blanks at either end, as offsets; an
// all-blank range becomes the empty range at `end`.
std::pair<std::size_t, std::size_t> TrimmedRange(std::string_view text, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    if (begin == end) {
        return {end, end};
    }
    // Needs no lower bound: the character at `begin` is not blank here, so the loop stops there at
    // the latest.
    while (IsBlank(text[end - 1])) {
        --end;
    }
    return {begin, end};
}

bool HasLineBreakOrNul(std::string_view text) {
    // The explicit length of 3 keeps the NUL in the set; built from the literal alone, the view
    // would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The empty name must be refused, because Set looks up the header line of a known section, and the
// part before any header has a number but need not have such a line.
bool IsStorableSectionName(std::string_view name) {
    return !name.empty() && name == TrimBlanks(name) && !HasLineBreakOrNul(name) &&
           name.find(']') == std::string_view::npos;
}

// A key is read after the blanks and byte-order marks that open its line,
// up to the first "=", so it may start with none of those, nor with what
// makes a line a section header or a comment.
bool IsStorableKeyName(std::string_view name) {
    return !name.empty() && name == TrimBlanks(name) && !HasLineBreakOrNul(name) &&
           name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
           name.front() != '#' && !name.starts_with(kByteOrderMark);
}

}  // namespace

IniDocument::IniDocument(std::string_view text) : text_(text) { Parse(); }

void IniDocument::Parse() {
    lines_.clear();
    sections_.clear();
    // Comes before any line is parsed so that the unnamed part gets number 0, the value `section`
    // starts with.
    AddSection("");
    readableEnd_ = std::min(text_.find('\0'), text_.size());
    const std::string_view text(text_.data(), readableEnd_);
    int section = 0;
    bool headerOpen = false;
    std::size_t openHeaderBegin = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        // A line ends at "\r", "\n" or the pair "\r\n", which counts as one break. For "a=1\r\n"
        // at the start of the text, lineEnd is 3 and breakEnd is 5.
        const auto lineEnd = std::min(text.find_first_of("\r\n", begin), text.size());
        auto breakEnd = lineEnd;
        if (lineEnd < text.size()) {
            const bool crlf = text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
            breakEnd = lineEnd + (crlf ? 2 : 1);
        }
        const bool wasOpen = headerOpen;
        ParseLine(begin, lineEnd, breakEnd, section, headerOpen);
        // Only the line that opens the header is remembered; blank lines after it leave the header
        // open but do not move the offset.
        if (headerOpen && !wasOpen) {
            openHeaderBegin = begin;
        }
        begin = breakEnd;
    }
    // For "a=1\n[\n" this is 4, the offset of the "[", and not 6, the end of the text.
    appendAt_ = headerOpen ? openHeaderBegin : readableEnd_;
}

// Blanks and byte-order marks open a line in any mix; then ";" or "#" make
// it a comment, "[" a section header that needs its "]" (the rest of the
// line after it is ignored), and anything else an entry with a key before
// the first "=" (or the whole line when there is none). A "[" followed by
// nothing but blanks leaves the header open: its name is taken from the
// next line that is not blank, whatever that line holds, up to its "]". A
// header that lacks its "]" ends the section before it, and the entries up
// to the next header belong to no section.
void IniDocument::ParseLine(std::size_t begin, std::size_t lineEnd, std::size_t breakEnd, int& section,
                            bool& headerOpen) {
    const std::string_view text(text_.data(), readableEnd_);
    auto at = begin;
    while (at < lineEnd) {
        if (text.compare(at, kByteOrderMark.size(), kByteOrderMark) == 0) {
            at += kByteOrderMark.size();
        } else if (IsBlank(text[at])) {
            ++at;
        } else {
            break;
        }
    }
    if (at == lineEnd) {
        return;
    }
    Line line;
    line.lineEnd = lineEnd;
    line.breakEnd = breakEnd;
    // The view starts at offset 0 and not at this line, so positions found in it are offsets into
    // the whole text.
    const std::string_view lineText = text.substr(0, lineEnd);
    if (headerOpen || text[at] == '[') {
        // A line that continues an open header is name from its first character, even a "[": after
        // a lone "[", the line "Game]" gives "Game" and "[Game]" gives "[Game".
        const auto nameBegin = headerOpen ? at : at + 1;
        const auto close = lineText.find(']', nameBegin);
        // The right side still sees the old state, so a line that continues an open header always
        // closes it, with or without a "]".
        headerOpen = !headerOpen && close == std::string_view::npos &&
                     lineText.find_first_not_of(kBlanks, nameBegin) == std::string_view::npos;
        if (headerOpen) {
            return;
        }
        // A header without its "]" is recorded too, so that it ends the block in which Set looks
        // for the last entry.
        line.isSection = true;
        if (close == std::string_view::npos) {
            section = kNoSection;
        } else {
            std::tie(line.nameBegin, line.nameEnd) = TrimmedRange(text, nameBegin, close);
            section = AddSection(Slice(line.nameBegin, line.nameEnd));
        }
        line.section = section;
        lines_.push_back(line);
        return;
    }
    if (text[at] == ';' || text[at] == '#') {
        return;
    }
    const auto equals = std::min(lineText.find('=', at), lineEnd);
    std::tie(line.nameBegin, line.nameEnd) = TrimmedRange(text, at, equals);
    // A line such as "=5" has no key and is skipped.
    if (line.nameBegin == line.nameEnd) {
        return;
    }
    line.hasEquals = equals < lineEnd;
    if (line.hasEquals) {
        // When only blanks follow the "=", the empty value lies at the end of the line, so Set
        // turns "key=  " into "key=  5".
        std::tie(line.valueBegin, line.valueEnd) = TrimmedRange(text, equals + 1, lineEnd);
    } else {
        line.valueBegin = line.valueEnd = line.nameEnd;
    }
    line.section = section;
    lines_.push_back(line);
}

// A name seen before keeps its number: the headers [A], [b] and [a] give 1, 2 and 1. The size is
// taken before the insertion, so numbers run on without gaps.
int IniDocument::AddSection(std::string_view name) {
    return sections_.try_emplace(LowerAscii(name), static_cast<int>(sections_.size())).first->second;
}

int IniDocument::FindSection(std::string_view name) const {
    const auto found = sections_.find(LowerAscii(name));
    return found == sections_.end() ? kNoSection : found->second;
}

// The view points into text_ and must not be used after an edit; Value and Entries hand out
// copies.
std::string_view IniDocument::Slice(std::size_t begin, std::size_t end) const {
    return std::string_view(text_).substr(begin, end - begin);
}

const IniDocument::Line* IniDocument::FirstEntry(int section, std::string_view key) const {
    // Entries after a header without its "]" carry kNoSection as well, so without this check a
    // section that does not exist would match them.
    if (section == kNoSection) {
        return nullptr;
    }
    const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return !line.isSection && line.section == section &&
               EqualIgnoringCase(Slice(line.nameBegin, line.nameEnd), key);
    });
    return found == lines_.end() ? nullptr : &*found;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    const Line* entry = FirstEntry(FindSection(section), key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return std::string(Slice(entry->valueBegin, entry->valueEnd));
}

std::vector<IniDocument::Entry> IniDocument::Entries(std::string_view section) const {
    const int index = FindSection(section);
    std::vector<Entry> entries;
    if (index == kNoSection) {
        return entries;
    }
    for (const Line& line : lines_) {
        if (!line.isSection && line.section == index) {
            entries.emplace_back(Slice(line.nameBegin, line.nameEnd), Slice(line.valueBegin, line.valueEnd));
        }
    }
    return entries;
}

// Looks at the last break before `at`, so a file with "\r\n" or lone "\r" breaks gets new lines of
// the same kind.
std::string IniDocument::LineBreakBefore(std::size_t at) const {
    const auto last = std::string_view(text_.data(), at).find_last_of("\r\n");
    if (last == std::string_view::npos) {
        return "\n";
    }
    if (text_[last] == '\r') {
        return "\r";
    }
    return (last > 0 && text_[last - 1] == '\r') ? "\r\n" : "\n";
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsStorableSectionName(section) || !IsStorableKeyName(key)) {
        return false;
    }
    const std::string stored = StorableValue(value);
    const int index = FindSection(section);
    if (const Line* entry = FirstEntry(index, key)) {
        if (entry->hasEquals) {
            text_.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, stored);
        } else {
            // The "=" goes right behind the name, before any blanks that end the line: "key  "
            // becomes "key=5  ", and the blanks are trimmed on reading.
            text_.insert(entry->nameEnd, "=" + stored);
        }
    } else if (index != kNoSection) {
        // After the last entry of the section's first block, or its header.
        const auto header = std::find_if(lines_.begin(), lines_.end(),
                                         [index](const Line& line) { return line.isSection && line.section == index; });
        // Starting at the header puts the first key of an empty section directly below it.
        // Comments and blank lines are not in the list, so a new key goes above those that follow
        // the last entry.
        auto last = header;
        for (auto next = header + 1; next != lines_.end() && !next->isSection; ++next) {
            last = next;
        }
        const std::string newLine = std::string(key) + "=" + stored;
        const std::string lineBreak = LineBreakBefore(last->breakEnd);
        // When the last line has no break, the break goes before the new line instead: "a=1" at
        // the end of the text becomes "a=1\nb=2".
        if (last->breakEnd > last->lineEnd) {
            text_.insert(last->breakEnd, newLine + lineBreak);
        } else {
            text_.insert(last->lineEnd, lineBreak + newLine);
        }
    } else {
        const std::string lineBreak = LineBreakBefore(appendAt_);
        std::string added;
        // Text that does not end in a break needs one first, or the new header would join the last
        // line. Adding b=2 in section S to "a=1" gives "a=1\n[S]\nb=2\n".
        if (appendAt_ > 0 && text_[appendAt_ - 1] != '\n' && text_[appendAt_ - 1] != '\r') {
            added += lineBreak;
        }
        added += "[" + std::string(section) + "]" + lineBreak + std::string(key) + "=" + stored + lineBreak;
        text_.insert(appendAt_, added);
    }
    Parse();
    return true;
}

std::string IniDocument::StorableValue(std::string_view value) {
    // Without a break or NUL the search gives npos and substr takes the whole value. "  a b \nc"
    // becomes "a b".
    return std::string(TrimBlanks(value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)))));
}

}  // namespace quibblo
