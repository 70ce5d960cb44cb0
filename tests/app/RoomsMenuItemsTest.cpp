#include <gtest/gtest.h>

#include "app/RoomsMenuItems.h"

namespace quibblo {
namespace {

TEST(RoomsMenuItemsTest, EntriesBecomeItemsInFileOrder) {
    const auto rooms = RoomItems({"A", "B", "NoValue"}, {"u1", "u2", ""});
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0].commandId, 50000);
    EXPECT_EQ(rooms[1].commandId, 50001);
    EXPECT_EQ(rooms[1].name, "B");
    EXPECT_EQ(RoomAddress(rooms, 50001), "u2");
    EXPECT_EQ(RoomAddress(rooms, 50002), "");
    EXPECT_FALSE(RoomAddress(rooms, 50003));
    EXPECT_FALSE(RoomAddress(rooms, 49999));
}

TEST(RoomsMenuItemsTest, ItemsBeyondTheLastRoomCommandOpenNothing) {
    const std::vector<std::string> keys(2005, "room");
    const std::vector<std::string> values(2005, "https://x.invalid");
    const auto rooms = RoomItems(keys, values);
    EXPECT_TRUE(RoomAddress(rooms, kLastRoomCommand));
    EXPECT_FALSE(RoomAddress(rooms, kLastRoomCommand + 1));
}

}  // namespace
}  // namespace quibblo
