/*
 * Fixes the reading and rewriting rules of IniDocument by feeding it literal text and comparing
 * single values, entry lists or the whole output. Read cases build a document and ask for one
 * value, while edit cases call Set and then compare Text() byte for byte, so a stray change
 * elsewhere in the text shows up too. Several tests parse the output a second time, because text
 * that looks right but reads back differently would lose settings. Each test builds its own
 * documents from strings, so nothing is shared between them.
 */
#include "shell/IniDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quibblo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Optional;
using Entry = IniDocument::Entry;
using namespace std::string_view_literals;

struct ReadCase {
    // Becomes the end of the test's name, so it has to be unique within the suite and should hold
    // only letters and digits.
    const char* name;
    std::string_view text;
    const char* section;
    const char* key;
    // std::nullopt means the key must not be found at all. That differs from an empty string,
    // which both "k=" and a bare "k" give.
    std::optional<std::string> expected;
};

class IniDocumentRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniDocumentRead, FindsTheValue) {
    const auto& c = GetParam();
    EXPECT_EQ(IniDocument(c.text).Value(c.section, c.key), c.expected);
}

// In SectionsMerged the lookup passes the first [A] block, which has no k, and finds 3 in the
// second. A header without its "]" still ends the section before it, so k=2 after "[B" is not
// found under A. "[ \n\n  A ]" counts as one header because the search for its name runs over line
// breaks. The sv suffix keeps the bytes after \0; without it the text would already be cut there
// and the case would prove nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentRead,
    ::testing::Values(ReadCase{"Plain", "[OPTIONS]\nPlaySpeed=450\n", "OPTIONS", "PlaySpeed", "450"},
                      ReadCase{"NamesIgnoreCase", "[options]\nplayspeed=450\n", "OPTIONS", "PlaySpeed", "450"},
                      ReadCase{"BlanksBesideEquals", "[A]\n  k  =  v w  \n", "A", "k", "v w"},
                      ReadCase{"EmptyValue", "[A]\nk=\n", "A", "k", ""},
                      ReadCase{"LineWithoutEquals", "[A]\nx=1\nk\n", "A", "k", ""},
                      ReadCase{"FurtherEqualsInValue", "[A]\nk=a=b=c\n", "A", "k", "a=b=c"},
                      ReadCase{"CarriageReturnLines", "[A]\r\nx=1\r\nk=2\r\n", "A", "k", "2"},
                      ReadCase{"LoneCarriageReturns", "[A]\rx=1\rk=2", "A", "k", "2"},
                      ReadCase{"FirstOfDuplicateKeys", "[A]\nk=1\nk=2\n", "A", "k", "1"},
                      ReadCase{"SectionsMerged", "[A]\nx=1\n[B]\ny=2\n[A]\nk=3\n", "A", "k", "3"},
                      ReadCase{"CommentIsNoEntry", "[A]\n;k=1\n#k=2\n", "A", "k", std::nullopt},
                      ReadCase{"KeyInOtherSection", "[A]\nk=1\n", "B", "k", std::nullopt},
                      ReadCase{"EntryBeforeAnySection", "k=1\n[A]\n", "A", "k", std::nullopt},
                      ReadCase{"TextEndsAtNul", "[A]\nk=1\0\nj=2\n"sv, "A", "j", std::nullopt},
                      ReadCase{"BrokenSectionHeader", "[A\nk=1\n", "A", "k", std::nullopt},
                      ReadCase{"EntriesAfterABrokenHeaderBelongNowhere", "[A]\nx=1\n[B\nk=2\n", "A", "k", std::nullopt},
                      ReadCase{"LoneBracketTakesItsNameFromTheNextLine", "[ \n\n  A ]\nk=1\n", "A", "k", "1"},
                      ReadCase{"EmptyText", "", "A", "k", std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(IniDocument, ListsSectionEntriesInFileOrderSplitAtFirstEquals) {
    const IniDocument document(
        "[VantorDuzoroviRooms]\n"
        "Zeta Room=https://example.test/z?a=1&b=2\n"
        "Alpha Room=https://example.test/a\n"
        "No Address\n"
        "Alpha Room=second\n"
        "[OTHER]\nx=1\n");
    // Both Alpha Room entries must come out: the list keeps repeated keys, although Value()
    // answers with the first one only.
    EXPECT_THAT(
        document.Entries("VantorDuzoroviRooms"),
        ElementsAre(Entry("Zeta Room", "https://example.test/z?a=1&b=2"), Entry("Alpha Room", "https://example.test/a"),
                    Entry("No Address", ""), Entry("Alpha Room", "second")));
    EXPECT_TRUE(document.Entries("missing").empty());
}

TEST(IniDocument, SettingAValueKeepsEverythingElse) {
    IniDocument document(
        "; written by the installer\n"
        "\n"
        "[Custom]\n"
        "; the user's own note\n"
        "Mine=kept\n"
        "[OPTIONS]\n"
        "AlwaysOnTop=0\n"
        "Unknown=stays\n"
        "bare\n"
        "; a comment at the very end\n");
    // The key is spelled in another case than in the text. The entries read back below show that
    // the spelling in the file wins and only the value is replaced.
    ASSERT_TRUE(document.Set("OPTIONS", "alwaysontop", "1"));
    // The text has no WINDOW section, so this call has to add the header as well as the entry.
    ASSERT_TRUE(document.Set("WINDOW", "EXPANDED", "0"));
    const auto text = document.Text();

    EXPECT_THAT(text, HasSubstr("; written by the installer"));
    EXPECT_THAT(text, HasSubstr("; the user's own note\nMine=kept"));
    EXPECT_THAT(text, HasSubstr("; a comment at the very end"));
    // Parsing the output again shows that the added section did not take in entries of its
    // neighbours and that "bare" still reads as a key without a value.
    const IniDocument reread(text);
    EXPECT_THAT(reread.Entries("OPTIONS"),
                ElementsAre(Entry("AlwaysOnTop", "1"), Entry("Unknown", "stays"), Entry("bare", "")));
    EXPECT_THAT(reread.Value("WINDOW", "EXPANDED"), Optional(std::string("0")));
    EXPECT_THAT(reread.Value("Custom", "Mine"), Optional(std::string("kept")));
}

TEST(IniDocument, RewritingIsStable) {
    IniDocument first("; head\n\n[A]\n; note\nx=1\n[B]\ny=2\n; tail\n");
    // Brings x to 2, so that the second document below is asked to write a value it already holds.
    // Any blank line or comment that a rewrite added, dropped or moved would then make the two
    // texts differ.
    first.Set("A", "x", "2");
    IniDocument second(first.Text());
    second.Set("A", "x", "2");
    EXPECT_EQ(second.Text(), first.Text());
}

struct ByteOrderMarkCase {
    const char* name;
    const char* text;
    std::vector<IniDocument::Entry> entriesOfA;
};

class IniByteOrderMark : public ::testing::TestWithParam<ByteOrderMarkCase> {};

// A mark inside the file is dropped where it opens a line, after blanks or
// not, so a rewrite can neither move it nor change the name after it.
TEST_P(IniByteOrderMark, IsDroppedAndARewriteReadsTheSame) {
    const IniDocument first(GetParam().text);
    // No Set is called here, so the pair of checks covers the plain way from text to Text() and
    // back.
    EXPECT_EQ(first.Entries("A"), GetParam().entriesOfA);
    EXPECT_EQ(IniDocument(first.Text()).Entries("A"), GetParam().entriesOfA);
}

// A hex escape takes in every hex digit that follows it, so a key beginning with a digit or a
// letter from a to f would need its literal split after the mark. The case with two marks shows
// that blanks and marks are skipped in turn until the name begins. Once a name has begun, a mark
// belongs to it.
INSTANTIATE_TEST_SUITE_P(
    InsideTheFile, IniByteOrderMark,
    ::testing::Values(ByteOrderMarkCase{"BeforeASection", "\n\xEF\xBB\xBF[A]\nx=1\n", {Entry("x", "1")}},
                      ByteOrderMarkCase{"BeforeAKey", "[A]\n\xEF\xBB\xBFx=1\n", {Entry("x", "1")}},
                      ByteOrderMarkCase{"AfterBlanksBeforeAKey", "[A]\n \t\xEF\xBB\xBFx=1\n", {Entry("x", "1")}},
                      ByteOrderMarkCase{
                          "BetweenBlanksBeforeABareKey", "[A]\n \xEF\xBB\xBF \xEF\xBB\xBFx\n", {Entry("x", "")}},
                      ByteOrderMarkCase{"InsideAKeyKept", "[A]\nx\xEF\xBB\xBFy=1\n", {Entry("x\xEF\xBB\xBFy", "1")}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct EditCase {
    const char* name;
    // A view with its own length rather than a C string, so that a case can carry text beyond a
    // NUL byte.
    std::string_view before;
    const char* section;
    const char* key;
    const char* value;
    std::string_view after;
};

class IniDocumentEdit : public ::testing::TestWithParam<EditCase> {};

// A write changes the value of the key's first entry in place, or adds one
// line (a new key) or two (a new section); every other byte stays.
TEST_P(IniDocumentEdit, ChangesOnlyTheEntryWritten) {
    const auto& c = GetParam();
    IniDocument document(c.before);
    // Must stop the test on failure, since a refused write leaves no edited text worth comparing.
    ASSERT_TRUE(document.Set(c.section, c.key, c.value));
    EXPECT_EQ(document.Text(), c.after);
}

// A bare "k  " becomes "k=v  ": the value follows the name and the blanks stay behind it. A new
// key goes right after the last entry of the section's first block, so the blank line and the
// comment above [B] stay with [B]. Added lines copy the line break in use, be it "\n", "\r\n" or
// "\r". A new section goes before a NUL, where reading ends, and before a last lone "[", which
// would otherwise take the new header as part of its own name.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentEdit,
    ::testing::Values(
        EditCase{"ValueInPlace", "[A]\nk=1\n", "A", "k", "22", "[A]\nk=22\n"},
        EditCase{"BlanksAroundTheValueKept", "[A]\n  K =  1  \n", "a", "k", "2", "[A]\n  K =  2  \n"},
        EditCase{"EmptyValueFilled", "[A]\nk=  \n", "A", "k", "v", "[A]\nk=  v\n"},
        EditCase{"BareKeyGetsItsEquals", "[A]\nk  \n", "A", "k", "v", "[A]\nk=v  \n"},
        EditCase{"OnlyTheFirstOfARepeatedKey", "[A]\nk=1\nm=2\nk=3\n", "A", "k", "9", "[A]\nk=9\nm=2\nk=3\n"},
        EditCase{"FirstOfARepeatedSection", "[A]\nx=1\n[B]\n[A]\nk=3\n", "A", "k", "4", "[A]\nx=1\n[B]\n[A]\nk=4\n"},
        EditCase{"NewKeyAfterTheSectionsLastEntry", "[A]\nx=1\n\n; about B\n[B]\n", "A", "k", "v",
                 "[A]\nx=1\nk=v\n\n; about B\n[B]\n"},
        EditCase{"NewKeyAfterABareHeader", "[A]", "A", "k", "v", "[A]\nk=v"},
        EditCase{"NewKeyInTheFirstBlock", "[A]\nx=1\n[B]\n[A]\ny=2\n", "A", "k", "v", "[A]\nx=1\nk=v\n[B]\n[A]\ny=2\n"},
        EditCase{"NewSectionAtTheEndWithoutBlankLines", "; c\n\n[A]\nx=1\n\n", "B", "k", "v",
                 "; c\n\n[A]\nx=1\n\n[B]\nk=v\n"},
        EditCase{"NewSectionAfterAnUnfinishedLastLine", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        EditCase{"CarriageReturnLineBreaksFollowed", "[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        EditCase{"LoneCarriageReturnsFollowed", "[A]\rx=1", "B", "k", "v", "[A]\rx=1\r[B]\rk=v\r"},
        EditCase{"UnreadableLinesKept", "[Rooms\n=x\n=\n\n[OPTIONS]\nPlaySpeed=800\n", "OPTIONS", "PlaySpeed", "500",
                 "[Rooms\n=x\n=\n\n[OPTIONS]\nPlaySpeed=500\n"},
        EditCase{"HeaderWithoutBracketAddsNothing", "[Rooms\nLobby=x\n", "OPTIONS", "PlaySpeed", "5",
                 "[Rooms\nLobby=x\n[OPTIONS]\nPlaySpeed=5\n"},
        EditCase{"NewSectionBeforeTheNul", "[A]\nx=1\0[B]\nk=1\n"sv, "B", "k", "2",
                 "[A]\nx=1\n[B]\nk=2\n\0[B]\nk=1\n"sv},
        EditCase{"NewSectionBeforeALastLoneBracket", "[A]\nx=1\n[ \n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n[ \n"},
        EditCase{"ByteOrderMarkAtTheStartKept", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A header without its "]" once made every write add a line to the file.
TEST(IniDocument, RepeatedWritesKeepTheSizeOfTheFile) {
    // Lobby stands under a header without its "]", so it belongs to no section. The first round
    // therefore adds [Rooms] and Lobby=x at the end, and the later rounds find that entry and add
    // nothing.
    const std::string original = "[Rooms\nLobby=https://lobby.test\n=x\n=\n\n[OPTIONS]\nPlaySpeed=800\n";
    std::string text = original;
    for (int i = 0; i < 50; ++i) {
        IniDocument document(text);
        // The last round has i = 49, which is odd, so PlaySpeed ends at 800 as in the original
        // text. The final comparison depends on this.
        ASSERT_TRUE(document.Set("OPTIONS", "PlaySpeed", i % 2 == 0 ? "900" : "800"));
        ASSERT_TRUE(document.Set("Rooms", "Lobby", "x"));
        text = document.Text();
    }
    EXPECT_EQ(text, original + "[Rooms]\nLobby=x\n");
}

TEST(IniDocument, EmptyValueIsWrittenAfterTheEquals) {
    IniDocument document;
    document.Set("OPTIONS", "SoundFile", "");
    EXPECT_EQ(document.Text(), "[OPTIONS]\nSoundFile=\n");
}

TEST(IniDocument, ValueCannotInjectLines) {
    IniDocument document("[OPTIONS]\n");
    // The value is stored only up to its first line break. Written whole, it would add a second
    // header and a PlaySpeed entry of its own.
    document.Set("OPTIONS", "SoundFile", "a.wav\n[OPTIONS]\nPlaySpeed=1");
    const IniDocument reread(document.Text());
    EXPECT_THAT(reread.Value("OPTIONS", "SoundFile"), Optional(std::string("a.wav")));
    EXPECT_EQ(reread.Value("OPTIONS", "PlaySpeed"), std::nullopt);
}

TEST(IniDocument, RefusesNamesThatWouldReadBackDifferently) {
    IniDocument document;
    // Each of these would come back as something else: "=" ends the key early, a leading "[", ";"
    // or "#" makes the line a header or a comment, blanks at the ends are trimmed, and a line
    // break splits the entry.
    for (const char* key : {"", "a=b", " padded", "[x", ";x", "#x", "two\nlines"}) {
        EXPECT_FALSE(document.Set("A", key, "v")) << key;
    }
    // In a section name it is the "]" that would end the name early, so "a]b" would read back as
    // "a".
    for (const char* section : {"", "a]b", "two\nlines", "padded "}) {
        EXPECT_FALSE(document.Set(section, "k", "v")) << section;
    }
    // A refused call must not leave half its work behind, such as a header without the entry.
    EXPECT_EQ(document.Text(), "");
}

}  // namespace
}  // namespace quibblo
