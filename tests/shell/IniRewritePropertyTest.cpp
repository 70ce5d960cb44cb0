// Any settings text, any sequence of writes: every value written reads back
// as written, and every other line of the text stays as it was.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shell/IniDocument.h"
#include "support/IniRewriteCheck.h"

namespace quibblo {
namespace {

using testing::RewriteProblem;

// Line pieces that cover what the reader tells apart: headers with and
// without their "]", entries with and without a key or "=", blanks beside
// names, comments, byte-order marks, names differing only in case.
constexpr std::array<std::string_view, 22> kLines = {"[OPTIONS]",
                                                     "[options]",
                                                     " [ WINDOW ] trailing",
                                                     "[Rooms",
                                                     "[]",
                                                     "[A]",
                                                     "[a]x=1",
                                                     "PlaySpeed=800",
                                                     "playspeed = 900 ",
                                                     "SoundFile",
                                                     "  k  =  v  w  ",
                                                     "k=1=2",
                                                     "=x",
                                                     "=",
                                                     " = ",
                                                     "; comment",
                                                     "# comment=1",
                                                     "",
                                                     "   ",
                                                     "\xEF\xBB\xBFk=bom",
                                                     " \xEF\xBB\xBF[A]",
                                                     "Lobby=https://l.test/?a=b"};
// The empty break glues two pieces into one line, so "[A]" and "k=1=2" can become "[A]k=1=2". It
// can also leave the last line unfinished.
constexpr std::array<std::string_view, 4> kBreaks = {"\n", "\r\n", "\r", ""};
// The loop asserts that every Set succeeds, so only names that Set accepts may stand here and in
// kKeys. "New" occurs in none of the line pieces, so the first write to it has to add a section.
constexpr std::array<std::string_view, 5> kSections = {"OPTIONS", "WINDOW", "A", "Rooms", "New"};
constexpr std::array<std::string_view, 5> kKeys = {"PlaySpeed", "SoundFile", "k", "Lobby", "EXPANDED"};
// Two of these cannot be read back as given: a line break ends the value, and blanks at its ends
// are trimmed on reading.
constexpr std::array<std::string_view, 6> kValues = {"", "500", " padded ", "a=b", "two\nlines", "x;y#z"};

template <typename Array>
std::string_view Pick(const Array& choices, std::mt19937& random) {
    // The upper bound is inclusive, hence the - 1. An empty array would make it wrap round to a
    // huge index.
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

std::string RandomText(std::mt19937& random) {
    std::string text;
    const int lines = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < lines; ++i) {
        text += Pick(kLines, random);
        text += Pick(kBreaks, random);
    }
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
        // The length is spelled out because the text starts with a NUL and would otherwise count
        // as empty: 1 + 10 + 12 = 23 bytes. Nothing after that NUL may be read or changed.
        text += std::string_view("\0[OPTIONS]\nPlaySpeed=1\n", 23);
    }
    return text;
}

TEST(IniRewriteProperty, WrittenValuesReadBackAndOtherLinesStay) {
    const std::vector<std::string> sections(kSections.begin(), kSections.end());
    // The fixed seed repeats the same texts and writes on every run with the same standard
    // library, so a failure can be reproduced.
    std::mt19937 random(20261213);
    for (int file = 0; file < 400; ++file) {
        std::string text = RandomText(random);
        const std::string original = text;
        std::map<std::pair<std::string, std::string>, std::string> written;
        for (int write = 0; write < 12; ++write) {
            const auto section = Pick(kSections, random);
            const auto key = Pick(kKeys, random);
            const auto value = Pick(kValues, random);
            // Parsed afresh from the last output, so damage done by one write meets the next.
            IniDocument document(text);
            ASSERT_TRUE(document.Set(section, key, value));
            ASSERT_EQ(RewriteProblem(text, document.Text(), section, key, value, sections), "")
                << "file " << ::testing::PrintToString(original) << " write " << write;
            // A later write to the same name replaces the expectation. No two names in the arrays
            // differ only in case, so one map key stands for one entry in the file.
            written[{std::string(section), std::string(key)}] = IniDocument::StorableValue(value);
            text = document.Text();
        }
        const IniDocument final(text);
        // The check inside the loop compares neighbouring texts only; this one shows that the
        // first writes also survived all the later ones.
        for (const auto& [name, value] : written) {
            EXPECT_EQ(final.Value(name.first, name.second), value)
                << "file " << ::testing::PrintToString(original) << " [" << name.first << "] " << name.second;
        }
    }
}

}  // namespace
}  // namespace quibblo
