/*
 * Turns the configured rooms into menu items and finds the address again when an item is chosen.
 * The command id ties the two together: RoomItems numbers the items in order from
 * kFirstRoomCommand, and RoomAddress searches for that number.
 */
#include "app/RoomsMenuItems.h"

#include <algorithm>

namespace quibblo {

std::vector<RoomItem> RoomItems(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    std::vector<RoomItem> rooms;
    const std::size_t shown = std::min(keys.size(), kMostRooms);
    rooms.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        // Keys and values pair up by index; a key without a value still gets an item, with an
        // empty address.
        const std::string address = i < values.size() ? values[i] : "";
        rooms.push_back({kFirstRoomCommand + static_cast<int>(i), RoomMenuText(keys[i], address), address});
    }
    return rooms;
}

std::string RoomMenuText(const std::string& name, const std::string& address) {
    std::string text;
    for (const char c : name) {
        // Bytes 0x00..0x1F and 0x7F; UTF-8 sequences pass untouched.
        const auto byte = static_cast<unsigned char>(c);
        // Without the cast, UTF-8 bytes would be negative where char is signed and would turn into
        // spaces.
        text += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        // The address becomes the name and the second call gets no address, so the recursion goes
        // one level deep at most.
        return address.empty() ? "(unnamed room)" : RoomMenuText(address, "");
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> RoomsLeftOutText(std::size_t roomCount) {
    if (roomCount <= kMostRooms) {
        return std::nullopt;
    }
    return std::to_string(roomCount - kMostRooms) + " more rooms not shown (the menu holds " +
           std::to_string(kMostRooms) + ")";
}

std::optional<std::string> RoomAddress(const std::vector<RoomItem>& rooms, int commandId) {
    if (commandId < kFirstRoomCommand || commandId > kLastRoomCommand) {
        return std::nullopt;
    }
    for (const RoomItem& room : rooms) {
        if (room.commandId == commandId) {
            return room.address;
        }
    }
    return std::nullopt;
}

}  // namespace quibblo
