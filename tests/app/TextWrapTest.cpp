/*
 * Checks how WrapText breaks text to a width counted in characters, keeping the line breaks
 * already in it.
 */
#include "app/TextWrap.h"

#include <gtest/gtest.h>

namespace quibblo {
namespace {

TEST(TextWrapTest, LinesBreakAtBlanksAndLongPathsBetweenTheirFolders) {
    const struct {
        const char* text;
        const char* wrapped;
    } kCases[] = {
        {"short text", "short text"},
        {"the options could not be saved", "the options\ncould not be\nsaved"},
        {"file /home/someone/.config/quibblo/Duzorovi.ini cannot",
         "file /home/\nsomeone/\n.config/\nquibblo/\nDuzorovi.ini\ncannot"},
        {"first\nsecond line here", "first\nsecond line\nhere"},
        {"averyveryverylongword", "averyveryverylongword"},
    };
    for (const auto& c : kCases) {
        // At 14, "file /home/" fits with 11 characters but "someone/" would make 19. A word
        // without a break point stays whole.
        EXPECT_EQ(WrapText(c.text, 14), c.wrapped) << c.text;
    }
}

}  // namespace
}  // namespace quibblo
