#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quibblo {

// One item of the Rooms menu: its command id, the room's name as shown and
// its address.
struct RoomItem {
    int commandId;
    std::string name;
    std::string address;
};

inline constexpr int kFirstRoomCommand = 50000;
inline constexpr int kLastRoomCommand = 52000;

// The Rooms menu from the settings section's entries in file order: entry i
// gets command id 50000 + i.
std::vector<RoomItem> RoomItems(const std::vector<std::string>& keys, const std::vector<std::string>& values);

// The address of the room a command opens; nothing for a command without
// one, including items beyond the last room command.
std::optional<std::string> RoomAddress(const std::vector<RoomItem>& rooms, int commandId);

}  // namespace quibblo
