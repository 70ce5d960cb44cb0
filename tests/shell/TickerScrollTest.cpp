/*
 * Steps a ticker line through a strip of limited width, one step per paint. TickerScroll keeps
 * just a position between calls, so the line and width are passed in anew each time and the order
 * of calls decides what is shown.
 */
#include "shell/TickerScroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace quibblo {
namespace {

// What successive paints show for one line in a strip of `fit` characters.
std::vector<std::wstring> Paints(TickerScroll& scroll, const std::wstring& line, std::size_t fit, int count) {
    std::vector<std::wstring> shown;
    for (int i = 0; i < count; ++i) {
        shown.push_back(scroll.Step(line, fit));
    }
    return shown;
}

TEST(TickerScroll, ALineThatFitsStaysStill) {
    TickerScroll scroll;
    EXPECT_EQ(Paints(scroll, L"News", 4, 3), (std::vector<std::wstring>{L"News", L"News", L"News"}));
    EXPECT_EQ(scroll.position, 0u);
}

TEST(TickerScroll, ALongerLineMovesOneCharacterPerPaintAndWrapsRound) {
    TickerScroll scroll;
    // Positions 0 to 5 are shown in turn. From position 3 on, fewer than four characters remain,
    // so " ... " and the line's start are appended; the seventh paint is back at 0.
    EXPECT_EQ(Paints(scroll, L"abcdef", 4, 7),
              (std::vector<std::wstring>{L"abcdef", L"bcdef", L"cdef", L"def ... abcdef", L"ef ... abcdef",
                                         L"f ... abcdef", L"abcdef"}));
}

TEST(TickerScroll, ThePositionCarriesOverToAnotherLine) {
    TickerScroll scroll;
    // Three paints leave the position at 3, so the next line starts with its fourth character.
    Paints(scroll, L"abcdefgh", 2, 3);
    EXPECT_EQ(scroll.Step(L"0123456789", 2), L"3456789");
    // Beyond the end of a shorter line it starts over.
    Paints(scroll, L"0123456789", 2, 4);
    // The position is 8 by now, past the three characters of this line, so it restarts at 0 and
    // steps to 1.
    EXPECT_EQ(scroll.Step(L"xyz", 2), L"xyz");
    EXPECT_EQ(scroll.position, 1u);
}

TEST(TickerScroll, OneStepIsOneCharacterWhateverItsEncoding) {
    TickerScroll scroll;
    scroll.Step(L"\u00e9t\u00e9 \u2192 news", 3);
    EXPECT_EQ(scroll.Step(L"\u00e9t\u00e9 \u2192 news", 3), L"t\u00e9 \u2192 news");
}

}  // namespace
}  // namespace quibblo
