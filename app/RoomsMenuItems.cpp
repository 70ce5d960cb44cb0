#include "app/RoomsMenuItems.h"

namespace quibblo {

std::vector<RoomItem> RoomItems(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    std::vector<RoomItem> rooms;
    rooms.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        rooms.push_back({kFirstRoomCommand + static_cast<int>(i), keys[i], i < values.size() ? values[i] : ""});
    }
    return rooms;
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
