/*
 * Checks the box that ChangedArea puts round the differences between two pictures. Each case
 * copies a plain picture, recolours a few pixels and compares the box with the expected one, where
 * no box means no change. A separate test covers pictures of different sizes.
 */
#include "sim/ChangedArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace quibblo::sim {
namespace {

struct Change {
    int x;
    int y;
};

struct ChangedAreaCase {
    const char* name;
    std::vector<Change> changes;
    std::optional<Box> expected;
};

// Two missing boxes are equal and a missing one never equals a present one; only past that check
// may both be dereferenced.
bool SameBox(const std::optional<Box>& a, const std::optional<Box>& b) {
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

class ChangedAreaTest : public testing::TestWithParam<ChangedAreaCase> {};

TEST_P(ChangedAreaTest, BoxesEveryChangedPixelAndNothingElse) {
    const ChangedAreaCase& c = GetParam();
    const Image before(20, 10, 0x102030);
    Image after = before;
    for (const Change& change : c.changes) {
        after.Set(change.x, change.y, 0x405060);
    }
    const std::optional<Box> area = ChangedArea(before, after);
    // Prints -1 for each part when there is no box.
    EXPECT_TRUE(SameBox(area, c.expected)) << (area ? area->x : -1) << "," << (area ? area->y : -1) << " "
                                           << (area ? area->w : -1) << "x" << (area ? area->h : -1);
}

// Width and height count both end pixels. In SpreadOverRows x runs from 3 to 15 and y from 2 to 7,
// giving 15 - 3 + 1 = 13 and 7 - 2 + 1 = 6.
const ChangedAreaCase kCases[] = {
    {"Unchanged", {}, std::nullopt},
    {"OnePixel", {{7, 4}}, Box{7, 4, 1, 1}},
    {"Corners", {{0, 0}, {19, 9}}, Box{0, 0, 20, 10}},
    // The leftmost change on one row and the rightmost on another.
    {"SpreadOverRows", {{12, 2}, {3, 5}, {15, 7}}, Box{3, 2, 13, 6}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangedAreaTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ChangedAreaCase>& param) { return param.param.name; });

TEST(ChangedAreaSizeTest, APictureOfAnotherSizeChangesEverywhere) {
    const std::optional<Box> area = ChangedArea(Image(), Image(8, 6));
    // Stops here when there is no box, since the lines below dereference it.
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->w, 8);
    EXPECT_EQ(area->h, 6);
}

}  // namespace
}  // namespace quibblo::sim
