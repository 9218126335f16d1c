// Until the room views arrive, the menu room is the bridge's menu-room template, made once under
// the room canvas's "Rooms" object (or the canvas itself).
#include "menus/menu_room_slot.h"

#include "app/bridge/bridge_data.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "menus/game_popup.h"

namespace {

engine::Ref<engine::GameObject>& shownRoom() {
  static engine::Ref<engine::GameObject> room;
  return room;
}

engine::Transform* roomParent() {
  auto* popups = GamePopup::Instance();
  if (!popups || !popups->canvasRoom) return nullptr;
  engine::Transform& canvas = popups->canvasRoom->transform();
  if (auto* rooms = canvas.find("Rooms")) return rooms;
  return &canvas;
}

void place(const std::shared_ptr<engine::Template>& t, bool hide) {
  auto* parent = roomParent();
  if (!t || !parent) return;
  if (!shownRoom()) shownRoom() = engine::instantiate(*t, parent);
  if (shownRoom()) shownRoom()->setActive(!hide);
}

engine::Task<void> load(bool hide, std::function<void(bool)> done) {
  auto* bridge = BridgeData::Instance();
  std::shared_ptr<engine::Template> t = bridge ? bridge->menuRoomPrefab : nullptr;
  // Rooms are optional content (the boot says so once when this build has none).
  const bool shipped = engine::Engine::current().assets().hasKey(BridgeData::RoomKey(Utils::CurrentMenuRoom()));
  if (!t && bridge && shipped) {
    try {
      t = co_await bridge->GetRoom(Utils::CurrentMenuRoom());
      if (auto* b = BridgeData::Instance()) b->menuRoomPrefab = t;
    } catch (const std::exception& e) {
      engine::log::error("menu room {}: {}", BridgeData::RoomKey(Utils::CurrentMenuRoom()), e.what());
    }
  }
  place(t, hide);
  if (done) done(static_cast<bool>(shownRoom()));
}

}  // namespace

void MenuRoomSlot::ShowRoom(bool hide, bool /*dance*/, std::function<void(bool)> done) {
  if (shownRoom()) {
    shownRoom()->setActive(!hide);
    if (done) done(true);
    return;
  }
  load(hide, std::move(done));
}

void MenuRoomSlot::DressHero(const std::string& /*skinName*/) {}

bool MenuRoomSlot::RoomExists() { return static_cast<bool>(shownRoom()); }
