#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quibblo {

// The text of an INI file held in memory: sections in square brackets, one
// "key=value" entry per line, comments starting with ";" or "#". Section and
// key names match without regard to case (ASCII), blanks beside names and
// values are not part of them, a line without "=" is a key with an empty
// value, repeated sections count as one and the first entry of a key is the
// one that counts. Lines that are none of these (an entry without a key) are
// skipped. The text ends at its first NUL byte. As the INI reader of earlier
// versions read them: a section header without its "]" starts a part that
// belongs to no section, up to the next header; a "[" alone on its line
// takes its name from the next line that is not blank.
//
// Changing a value edits the text in place: only the value of the key's
// first entry changes, or one line is added for a new key (after the last
// entry of the section's first block) or two for a new section (at the end
// of the readable text, before a last "[" line left open). Every other byte, unreadable lines, blank lines, further
// entries of the same key and whatever follows a NUL included, stays as it
// was, so a rewrite never moves or repairs what it does not understand.
class IniDocument {
public:
    using Entry = std::pair<std::string, std::string>;

    explicit IniDocument(std::string_view text = {});

    // The value of the first entry with this key; nothing when the section
    // or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Every entry of the section in file order, duplicates included.
    std::vector<Entry> Entries(std::string_view section) const;

    // Sets the key's first entry to StorableValue(value), adding the key or
    // the section when missing. False (nothing changed) when the section or
    // key name could not be read back as the same name.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as text.
    const std::string& Text() const { return text_; }

    // What a value reads back as once written: the text up to its first line
    // break or NUL, without blanks at either end.
    static std::string StorableValue(std::string_view value);

private:
    // The section of the lines after a header without its "]", and what
    // FindSection gives for a name that no header has.
    static constexpr int kNoSection = -1;

    // A section header or an entry, as offsets into text_. Blank lines,
    // comments and unreadable lines are not kept: nothing refers to them.
    struct Line {
        bool isSection = false;
        bool hasEquals = false;
        int section = 0;            // see sections_; 0 is the part before any header
        std::size_t nameBegin = 0;  // section or key name
        std::size_t nameEnd = 0;
        std::size_t valueBegin = 0;  // equals valueEnd for an empty value
        std::size_t valueEnd = 0;
        std::size_t lineEnd = 0;   // before the line break
        std::size_t breakEnd = 0;  // after the line break; equals lineEnd without one
    };

    void Parse();
    void ParseLine(std::size_t begin, std::size_t lineEnd, std::size_t breakEnd, int& section, bool& headerOpen);
    int AddSection(std::string_view name);
    int FindSection(std::string_view name) const;
    const Line* FirstEntry(int section, std::string_view key) const;
    std::string_view Slice(std::size_t begin, std::size_t end) const;
    // The line break to use for a new line: the one before `at`, else "\n".
    std::string LineBreakBefore(std::size_t at) const;

    std::string text_;
    std::size_t readableEnd_ = 0;
    // Where a new section goes: the end of the readable text, or the start
    // of a "[" line that the text leaves open, which would otherwise take
    // the new header as its name.
    std::size_t appendAt_ = 0;
    std::vector<Line> lines_;
    // Section names in lower case, numbered in order of appearance; the part
    // before any header is "", number 0, like a header "[]".
    std::unordered_map<std::string, int> sections_;
};

}  // namespace quibblo
