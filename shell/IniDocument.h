#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quibblo {

// The text of an INI file held in memory: sections in square brackets, one
// "key=value" entry per line, comments starting with ";" or "#". Section and
// key names match without regard to case. Changing a value keeps every other
// section, entry and comment, in file order; the one change a rewrite makes
// is that further entries of a key that occurs twice in a section move up to
// follow its first entry, and repeated sections are merged into the first.
class IniDocument {
public:
    using Entry = std::pair<std::string, std::string>;

    explicit IniDocument(std::string_view text = {});
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;
    ~IniDocument();

    // The value of the first entry with this key; nothing when the section
    // or the key is missing. A line without "=" is a key with an empty value.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Every entry of the section in file order, duplicates included.
    std::vector<Entry> Entries(std::string_view section) const;

    // Sets the key to the value, replacing all its entries with one at the
    // place of the first, or appending section and key when missing. The
    // stored value is StorableValue(value). False (nothing changed) when the
    // section or key name could not be read back as the same name.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as text.
    std::string Text() const;

    // What a value reads back as once written: the text up to its first line
    // break or NUL, without blanks at either end.
    static std::string StorableValue(std::string_view value);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
    // Comment lines after the last entry: kept here because the parser only
    // keeps comments that stand before a section or an entry.
    std::string trailingComments_;
};

}  // namespace quibblo
