#pragma once

#include <cstddef>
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
// Rooms the menu has commands for; further entries are not shown.
inline constexpr std::size_t kMostRooms = kLastRoomCommand - kFirstRoomCommand + 1;

// The Rooms menu from the settings section's entries in file order: entry i
// gets command id 50000 + i, up to kMostRooms entries. The name shown is the
// entry's key as plain text (MenuText).
std::vector<RoomItem> RoomItems(const std::vector<std::string>& keys, const std::vector<std::string>& values);

// A room name as one line of plain text for a menu: tabs, line breaks and
// other control characters (which a menu would take for a shortcut or a
// line end) become spaces, blanks at either end go; a name left empty shows
// its address, or "(unnamed room)" without one.
std::string RoomMenuText(const std::string& name, const std::string& address);

// The last item of a menu that cannot show every room; nothing when all fit.
std::optional<std::string> RoomsLeftOutText(std::size_t roomCount);

// The address of the room a command opens; nothing for a command without
// one, including items beyond the last room command.
std::optional<std::string> RoomAddress(const std::vector<RoomItem>& rooms, int commandId);

}  // namespace quibblo
