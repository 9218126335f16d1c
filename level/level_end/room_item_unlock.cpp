/*
 * Unlocks and saves the piece first, then loads its room, starts a fade whose callback plays the
 * reveal, and moves the current and menu rooms on if the room is now full. A failed load yields
 * null, and the progress still advances without that template. The bridge and the screens are
 * fetched again after the loads, which span frames.
 */
#include "level/level_end/room_item_unlock.h"

#include <memory>
#include <utility>

#include "app/bridge/bridge_data.h"
#include "app/profile/config.h"
#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "level/controller/game_manager.h"
#include "level/controller/level_screens.h"
#include "level/items/room_item.h"
#include "level/level_end/room_items.h"

namespace {
engine::Task<std::shared_ptr<engine::Template>> loadRoom(int room) {
  auto* bridge = BridgeData::Instance();
  if (!bridge) co_return nullptr;
  try {
    co_return co_await bridge->GetRoom(room);
  } catch (const std::exception& e) {
    engine::log::error("room \"{}\": {}", BridgeData::RoomKey(room), e.what());
    co_return nullptr;
  }
}

// Room 2 checks indexes 16 to 23; a saved list too short for the room counts as incomplete.
bool roomComplete(const DataController& dc, int room) {
  for (int i = 0; i < kRoomSlots; ++i) {
    const auto index = static_cast<std::size_t>(room * kRoomSlots + i);
    if (index >= dc.saveItems.size() || !dc.saveItems[index].unlock) return false;
  }
  return true;
}
}  // namespace

RoomItem* LevelRoomItem(const GameManager& gm) {
  if (!gm.mapLevel || !gm.mapLevel->trTarget) return nullptr;
  return gm.mapLevel->trTarget->getComponent<RoomItem>();
}

engine::Task<void> UnlockAndRevealRoomItem(GameManager& owner, const RoomItem& item, RoomItemUnlock how) {
  auto* dc = DataController::instance.get();
  const int room = item.RoomId(), slot = item.ID();
  const int index = room * kRoomSlots + slot;
  // The slot is checked by itself because room 1 with slot 9 gives 17, a valid index that belongs
  // to room 2.
  if (!dc || room < 0 || room >= kRoomCount || slot < 0 || slot >= kRoomSlots ||
      index >= static_cast<int>(dc->saveItems.size()))
    co_return;
  dc->saveItems[static_cast<std::size_t>(index)].unlock = true;
  dc->SaveItem();
  // The step to the next room further down counts from CurrentRoom, so it has to be the piece's
  // room.
  if (Utils::CurrentRoom() != room) Utils::CurrentRoom(room);

  engine::Ref<GameManager> self(owner);
  auto itemRoom = co_await loadRoom(room);
  if (!self) co_return;
  if (itemRoom)
    if (auto* bridge = BridgeData::Instance()) bridge->currentRoomPrefab = itemRoom;
  // The reveal is played in the item's own room, even when the bridge's current room has moved on
  // to the next one by the time the screen is covered.
  self->FadeIn(1.f, [itemRoom, slot, how] {
    if (auto* screens = LevelScreens::Current(); screens && itemRoom)
      screens->UnlockRoomItem(*itemRoom, slot, how.onCompleted, how.cameraEffect);
  });

  auto* screens = LevelScreens::Current();
  if (!roomComplete(*dc, room)) {
    if (screens) screens->PrepareMenuRoom();
    co_return;
  }
  // With the default of 8, completing room 8 opens room 9, and completing room 9 stops here.
  if (Utils::CurrentRoom() > how.lastRoomThatOpensNext) co_return;
  // Stays false during the load and is raised once the menu room has been swapped.
  Utils::showNewRoom = false;
  const int next = Utils::CurrentRoom() + 1;
  Utils::CurrentRoom(next);
  auto nextRoom = co_await loadRoom(next);
  if (auto* bridge = BridgeData::Instance(); bridge && nextRoom) {
    bridge->currentRoomPrefab = nextRoom;
    bridge->menuRoomPrefab = nextRoom;
  }
  Utils::CurrentMenuRoom(next);
  if (auto* s = LevelScreens::Current()) {
    s->DropMenuRoom();
    s->PrepareMenuRoom();
  }
  Utils::showNewRoom = true;
  // If MaxLevelCanReach gave 400, the bound would be 9: opening room 8 preloads room 9, opening
  // room 9 preloads nothing.
  if (!how.preloadFollowing || next >= Config::MaxLevelCanReach() / 40 - 1) co_return;
  auto following = co_await loadRoom(next + 1);
  if (auto* bridge = BridgeData::Instance(); bridge && following) bridge->newRoomPrefab = following;
}
