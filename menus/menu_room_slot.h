#pragma once
// The menu's house room, seen from the menu and its screens. The room views themselves (the
// popup manager's menu room, `GamePopup::ShowRoom`) live with the rooms; these three calls are the
// only places the menu and its screens reach them.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class MenuRoomSlot {
 public:
  // Shows the menu room (hidden or not, the hero dancing or not) and calls `done` once, with
  // whether the room is there: after it arrived, or at once when its load failed.
  static void ShowRoom(bool hide, bool dance, std::function<void(bool)> done);
  // The menu room's hero in a skin; nothing without a menu room.
  static void DressHero(const std::string& skinName);
  static bool RoomExists();
};
