/*
 * Maps an item index to a skin name through a table of 96 strings, built on first use and then
 * shared by every lookup.
 */
#include "level/level_end/room_items.h"

#include <array>

#include "engine/core/errors.h"
#include "engine/core/strings.h"

namespace {
// Rooms 1 to 8 follow the order the pieces were drawn in; rooms 9 to 12 run in slot order.
constexpr std::array<int, 64> kFirstEightRooms = {
    5,  7,  4,  2,  6,  3,  1,  8,   //
    16, 15, 12, 13, 11, 10, 14, 9,   //
    47, 48, 43, 41, 42, 45, 44, 46,  //
    56, 55, 54, 53, 50, 52, 51, 49,  //
    39, 40, 35, 38, 34, 37, 36, 33,  //
    31, 30, 32, 29, 27, 28, 25, 26,  //
    24, 23, 20, 17, 21, 22, 19, 18,  //
    62, 63, 60, 57, 61, 59, 58, 64,
};

const std::array<std::string, kRoomItemCount>& skins() {
  static const auto table = [] {
    std::array<std::string, kRoomItemCount> t;
    // Item 0 becomes "I5" and item 8 "I16" from the list above; from 64 on the number is the index
    // plus 1, so 64 gives "I65" and 95 gives "I96".
    for (int i = 0; i < kRoomItemCount; ++i)
      t[static_cast<std::size_t>(i)] =
          "I" + std::to_string(i < 64 ? kFirstEightRooms[static_cast<std::size_t>(i)] : i + 1);
    return t;
  }();
  return table;
}
}  // namespace

const std::string& RoomItemSkin(ERoomItem item) {
  const int i = static_cast<int>(item);
  // Checked before the cast to size_t, as an ERoomItem can hold any int.
  if (i < 0 || i >= kRoomItemCount)
    throw engine::ArgumentOutOfRangeError("Specified argument was out of the range of valid values.", "item",
                                          std::to_string(i));
  return skins()[static_cast<std::size_t>(i)];
}
