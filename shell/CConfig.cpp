/*
 * Serves each call from the file itself: the text is loaded whole, parsed into an IniDocument, and
 * then either searched or edited and put back with ReplaceFileAtomically. CurrentText is the
 * common entry of reads and writes and decides between file, seed and refusal. A write that
 * started from the seed saves its result under location_.file, so the seed is only ever read here,
 * and once the file exists the seed is no longer consulted.
 */
#include "shell/CConfig.h"

#include <charconv>
#include <limits>
#include <optional>

#include "shell/AtomicFile.h"
#include "shell/IniDocument.h"

namespace quibblo {

namespace {

// A settings file is a few hundred bytes; anything beyond this is not one
// and is left untouched rather than read on every access.
constexpr std::size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;
// Applied by GetString alone; GetSection hands out its values uncut.
constexpr std::size_t kMaxValueLength = 32766;

// The text that reads and writes work on: the file, or the seed while the
// file does not exist. Nothing when the file exists but cannot be read.
std::optional<std::string> CurrentText(const SettingsLocation& location) {
    auto contents = ReadWholeFile(location.file, kMaxSettingsFileBytes);
    // Only a missing file gives way to the seed. A file that exists but cannot be read must not,
    // or the next write would replace it with the seed's entries.
    if (contents.state == FileContents::State::Missing && !location.seed.empty()) {
        contents = ReadWholeFile(location.seed, kMaxSettingsFileBytes);
        // The seed's failure is cleared here because the check below would otherwise treat it as a
        // failure of the file.
        if (contents.state == FileContents::State::Unreadable) {
            contents = {};
        }
    }
    // A missing file passes this check, which is what lets WriteString create it.
    if (contents.state == FileContents::State::Unreadable) {
        return std::nullopt;
    }
    return std::move(contents.text);
}

// Text after the number is ignored: " 42 ms" gives 42, "-7" gives -7 and "fast" gives 0.
int LeadingInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    const bool negative = !text.empty() && text.front() == '-';
    // The sign is taken off by hand because std::from_chars does not accept a leading "+". A
    // second sign is refused further down: "+-5" leaves "-5", whose negative magnitude returns 0.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // std::from_chars leaves its output unchanged on overflow, so the largest magnitude is put in.
    // The sign and the limits below then turn it into the nearer end of int, and negating it
    // cannot overflow.
    if (error == std::errc::result_out_of_range) {
        magnitude = std::numeric_limits<long long>::max();
    } else if (error != std::errc{} || magnitude < 0) {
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

CConfig::CConfig() : CConfig(DefaultSettingsLocation()) {}

CConfig::CConfig(SettingsLocation location) : location_(std::move(location)) {}

int CConfig::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const auto text = CurrentText(location_);
    if (!text) {
        return fallback;
    }
    const auto value = IniDocument(*text).Value(section, key);
    return value ? LeadingInteger(*value) : fallback;
}

std::string CConfig::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const auto text = CurrentText(location_);
    std::optional<std::string> value;
    if (text) {
        value = IniDocument(*text).Value(section, key);
    }
    std::string result = value ? std::move(*value) : std::string(fallback);
    if (result.size() > kMaxValueLength) {
        result.resize(kMaxValueLength);
    }
    return result;
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool CConfig::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const auto text = CurrentText(location_);
    // Editing must not start from nothing when the file is there but unreadable, because the
    // replacement would then drop every entry it holds.
    if (!text) {
        return false;
    }
    IniDocument document(*text);
    if (!document.Set(section, key, value)) {
        return false;
    }
    return ReplaceFileAtomically(location_.file, document.Text());
}

int CConfig::GetSection(std::string_view section, std::vector<std::string>& keys,
                        std::vector<std::string>& values) const {
    keys.clear();
    values.clear();
    const auto text = CurrentText(location_);
    if (!text) {
        return 0;
    }
    // The entries own their strings, so they stay valid after the temporary document is gone and
    // can be moved out.
    for (auto& [key, value] : IniDocument(*text).Entries(section)) {
        keys.push_back(std::move(key));
        values.push_back(std::move(value));
    }
    return static_cast<int>(keys.size());
}

}  // namespace quibblo
