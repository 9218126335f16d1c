#pragma once
// The 96 furniture items of the house: room r (0 to 11), slot i (0 to 7) is item r * 8 + i, the
// same index as the saved item list. `RoomItemSkin` names the piece's skin in the reveal card's
// skeleton data; the order within a room is the art's, not the slots'.
#include <string>

enum class ERoomItem : int {};

constexpr int kRoomCount = 12;
constexpr int kRoomSlots = 8;
constexpr int kRoomItemCount = kRoomCount * kRoomSlots;

constexpr ERoomItem RoomItemOf(int room, int slot) { return static_cast<ERoomItem>(room * kRoomSlots + slot); }

// Throws ArgumentOutOfRangeError naming "item" outside 0 to 95.
const std::string& RoomItemSkin(ERoomItem item);
