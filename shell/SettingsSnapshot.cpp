/*
 * Answers typed reads from a document parsed once in the constructor. A missing document and a
 * missing key take the same path to the fallback, so callers need no separate check for an
 * unreadable file. Stored bytes become UTF-8 only when a text is handed out, while numbers are
 * taken from the raw bytes.
 */
#include "shell/SettingsSnapshot.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "shell/SettingsText.h"

namespace quibblo {

namespace {

constexpr std::size_t kMaxValueLength = 32766;

// Never fails: "12abc" gives 12, "abc" gives 0, and "99999999999" gives the largest int.
int LeadingInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // The sign is already removed and the digits are read into a wider type, so values just
    // outside int can be compared with its limits before the cast.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        // Too many digits even for long long still means a huge number, not a missing one. The
        // largest long long can be negated without overflow, so the sign is applied below as
        // usual.
        magnitude = std::numeric_limits<long long>::max();
    } else if (error != std::errc{} || magnitude < 0) {
        // from_chars accepts a minus of its own, so a second sign, as in "+-5", shows up as a
        // negative magnitude and counts as no number.
        return 0;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

SettingsSnapshot::SettingsSnapshot(const std::optional<std::string>& text) {
    if (text) {
        document_.emplace(*text);
    }
}

int SettingsSnapshot::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const auto value = document_ ? document_->Value(section, key) : std::nullopt;
    return value ? LeadingInteger(*value) : fallback;
}

std::string SettingsSnapshot::GetString(std::string_view section, std::string_view key,
                                        std::string_view fallback) const {
    auto value = document_ ? document_->Value(section, key) : std::nullopt;
    if (!value) {
        return std::string(fallback);
    }
    // Conversion comes before the length check because it can make the text longer.
    std::string text = SettingsTextAsUtf8(*value);
    if (text.size() > kMaxValueLength) {
        // Cut before the character that would cross the limit, never inside it.
        std::size_t cut = kMaxValueLength;
        // text[cut] is the first byte to be dropped. If a three-byte character starts at 32765,
        // byte 32766 is a continuation byte, so the cut moves back to 32765 and the whole
        // character goes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.resize(cut);
    }
    return text;
}

bool SettingsSnapshot::Has(std::string_view section, std::string_view key) const {
    // Tells a stored value from a missing one even when it equals the caller's fallback.
    return document_ && document_->Value(section, key).has_value();
}

int SettingsSnapshot::GetSection(std::string_view section, std::vector<std::string>& keys,
                                 std::vector<std::string>& values) const {
    keys.clear();
    values.clear();
    if (!document_) {
        return 0;
    }
    // Values are not shortened here, unlike in GetString. Both lists grow together, so equal
    // indexes belong to the same entry.
    for (auto& [key, value] : document_->Entries(section)) {
        keys.push_back(SettingsTextAsUtf8(key));
        values.push_back(SettingsTextAsUtf8(value));
    }
    return static_cast<int>(keys.size());
}

}  // namespace quibblo
