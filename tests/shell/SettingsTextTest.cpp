/*
 * Checks that settings text comes out as UTF-8 whatever bytes were stored. SettingsTextAsUtf8 is
 * tried directly on single strings, then through SettingsSnapshot, whose keys and values must have
 * been converted the same way.
 */
#include "shell/SettingsText.h"

#include <gtest/gtest.h>

#include "shell/SettingsSnapshot.h"

namespace quibblo {
namespace {

TEST(SettingsTextTest, Utf8StaysAndAnythingElseReadsAsWindows1252) {
    // Text that is not valid UTF-8 as a whole is converted byte by byte. The surrogate row shows
    // it: ED becomes C3 AD, A0 becomes C2 A0, and 80, the euro sign, becomes E2 82 AC.
    const struct {
        const char* what;
        std::string stored;
        std::string read;
    } kCases[] = {
        {"plain ASCII", "Lobby", "Lobby"},
        {"UTF-8", "Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac"},
        {"Latin-1", "Caf\xe9", "Caf\xc3\xa9"},
        {"the euro sign and quotes of Windows-1252", "\x80 \x93x\x94", "\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d"},
        {"a byte Windows-1252 leaves undefined", "a\x81z", "a\xc2\x81z"},
        {"a UTF-8 sequence cut short", "Caf\xc3", "Caf\xc3\x83"},
        {"an overlong form", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SettingsTextAsUtf8(c.stored), c.read) << c.what;
        EXPECT_TRUE(IsValidUtf8(SettingsTextAsUtf8(c.stored))) << c.what;
    }
}

TEST(SettingsTextTest, ValuesAndRoomNamesReadAsUtf8) {
    const SettingsSnapshot settings(
        std::string("[OPTIONS]\nSoundFile=D\xe9part.wav\n[Rooms]\nCaf\xe9=http://x/\xe9\n"));
    EXPECT_EQ(settings.GetString("OPTIONS", "SoundFile", ""), "D\xc3\xa9part.wav");
    std::vector<std::string> keys;
    std::vector<std::string> values;
    ASSERT_EQ(settings.GetSection("Rooms", keys, values), 1);
    EXPECT_EQ(keys[0], "Caf\xc3\xa9");
    EXPECT_EQ(values[0], "http://x/\xc3\xa9");
}

// Each stored byte grows to a three-byte euro sign, so 20000 bytes become 60000 and exceed the
// 32766 limit. The lower bound allows only a few bytes to be given up, and the validity check
// fails if the last character is split.
TEST(SettingsTextTest, ALongValueIsCutBetweenCharacters) {
    const std::string euros(20000, '\x80');
    const SettingsSnapshot settings(std::string("[A]\nk=") + euros + "\n");
    const std::string value = settings.GetString("A", "k", "");
    EXPECT_LE(value.size(), 32766u);
    EXPECT_GT(value.size(), 32760u);
    EXPECT_TRUE(IsValidUtf8(value));
}

}  // namespace
}  // namespace quibblo
