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
    EXPECT_FALSE(RoomsLeftOutText(3));
}

// Every room shown has a command; the rest are named in one last item
// instead of showing as items that open nothing.
TEST(RoomsMenuItemsTest, RoomsBeyondTheLastCommandAreCountedNotShown) {
    const std::vector<std::string> keys(2005, "room");
    const std::vector<std::string> values(2005, "https://x.invalid");
    const auto rooms = RoomItems(keys, values);
    ASSERT_EQ(rooms.size(), kMostRooms);
    EXPECT_EQ(rooms.back().commandId, kLastRoomCommand);
    EXPECT_TRUE(RoomAddress(rooms, kLastRoomCommand));
    EXPECT_FALSE(RoomsLeftOutText(kMostRooms));
    EXPECT_EQ(RoomsLeftOutText(2005), "4 more rooms not shown (the menu holds 2001)");
}

// A name is shown as text: nothing in it may become a shortcut, a second
// line or an empty item.
TEST(RoomsMenuItemsTest, NamesShowAsOneLineOfText) {
    const struct {
        const char* name;
        const char* address;
        const char* shown;
    } kCases[] = {
        {"Lobby\tCtrl+H", "u", "Lobby Ctrl+H"},
        {"Two\r\nlines", "u", "Two  lines"},
        {"  Caf\xc3\xa9  ", "u", "Caf\xc3\xa9"},
        {"", "https://rooms.example/1", "https://rooms.example/1"},
        {"\t", "", "(unnamed room)"},
        {"Fish & Chips", "u", "Fish & Chips"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(RoomMenuText(c.name, c.address), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace quibblo
