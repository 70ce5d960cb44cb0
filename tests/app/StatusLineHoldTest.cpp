#include "app/StatusLineHold.h"

#include <gtest/gtest.h>

namespace quibblo {
namespace {

// The hint poll sets the status every few hundred milliseconds; a notice
// must outlast it, and the poll's latest word must show once it is over.
TEST(StatusLineHoldTest, StatusesWaitBehindANoticeAndTheLastShowsAfterIt) {
    StatusLineHold hold;
    EXPECT_EQ(hold.Offer("Monitoring game"), "Monitoring game");
    hold.Hold();
    EXPECT_FALSE(hold.Offer("Monitoring game"));
    EXPECT_FALSE(hold.Offer("Waiting"));
    EXPECT_EQ(hold.Release(), "Waiting");
    EXPECT_FALSE(hold.Held());
    EXPECT_EQ(hold.Offer("Playing"), "Playing");

    hold.Hold();
    EXPECT_FALSE(hold.Release()) << "nothing came meanwhile: the notice stays until the next status";
}

}  // namespace
}  // namespace quibblo
