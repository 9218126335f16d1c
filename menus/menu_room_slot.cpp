// The menu room is the popup manager's menu room view (`GamePopup::ShowRoom`); this slot only makes
// sure its template is there first, and answers at once when it cannot be loaded.
#include "menus/menu_room_slot.h"

#include "app/bridge/bridge_data.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "menus/game_popup.h"
#include "menus/rooms/base_room.h"

namespace {

BaseRoom* menuRoom() {
  auto* popups = GamePopup::Instance();
  BaseRoom* room = popups ? popups->menuRoom.get() : nullptr;
  return room && !room->gameObject().destroyPending() ? room : nullptr;
}

void show(bool hide, bool dance, const std::function<void(bool)>& done) {
  auto* popups = GamePopup::Instance();
  auto* bridge = BridgeData::Instance();
  // With its template at hand the popup manager builds the room at once.
  if (popups && bridge && bridge->menuRoomPrefab) {
    // A room that cannot be built still answers, so the menu is never left waiting for it.
    try {
      popups->ShowRoom(hide, dance);
      if (BaseRoom* room = menuRoom(); room && hide) room->gameObject().setActive(false);
    } catch (const std::exception& e) {
      engine::log::error("menu room {}: {}", BridgeData::RoomKey(Utils::CurrentMenuRoom()), e.what());
    }
  }
  if (done) done(menuRoom() != nullptr);
}

engine::Task<void> load(bool hide, bool dance, std::function<void(bool)> done) {
  auto* bridge = BridgeData::Instance();
  // Rooms are optional content (the boot says so once when this build has none).
  const bool shipped = engine::Engine::current().assets().hasKey(BridgeData::RoomKey(Utils::CurrentMenuRoom()));
  if (bridge && !bridge->menuRoomPrefab && shipped) {
    try {
      auto t = co_await bridge->GetRoom(Utils::CurrentMenuRoom());
      if (auto* b = BridgeData::Instance()) b->menuRoomPrefab = t;
    } catch (const std::exception& e) {
      engine::log::error("menu room {}: {}", BridgeData::RoomKey(Utils::CurrentMenuRoom()), e.what());
    }
  }
  show(hide, dance, done);
}

}  // namespace

void MenuRoomSlot::ShowRoom(bool hide, bool dance, std::function<void(bool)> done) {
  if (BaseRoom* room = menuRoom()) {
    if (hide) {
      room->gameObject().setActive(false);
    } else if (auto* popups = GamePopup::Instance()) {
      popups->ShowRoom(false, dance);
    }
    if (done) done(true);
    return;
  }
  load(hide, dance, std::move(done));
}

void MenuRoomSlot::DressHero(const std::string& skinName) {
  if (BaseRoom* room = menuRoom()) room->ChangeSkin(skinName);
}

bool MenuRoomSlot::RoomExists() { return menuRoom() != nullptr; }
