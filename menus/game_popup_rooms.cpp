// The popup manager's house-room operations.
#include <memory>
#include <utility>

#include "app/bridge/bridge_data.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "menus/game_popup.h"
#include "menus/rooms/base_room.h"
#include "menus/rooms/popup_choose_level.h"

namespace {
using TemplateOf = std::shared_ptr<engine::Template> BridgeData::*;

// Parents the room to canvasRoom, or to the manager itself when there is none; a menu room goes
// under menuRoomFrame when that is set. A template without a BaseRoom gives null and its instance
// is destroyed, so callers must test the result.
BaseRoom* makeRoom(GamePopup& popups, const engine::Template& room, bool active, bool menu = false) {
  engine::Transform* parent = popups.canvasRoom ? &popups.canvasRoom->transform() : &popups.transform();
  if (menu && popups.menuRoomFrame) parent = &popups.menuRoomFrame->transform();
  auto made = engine::instantiate(room, parent);
  BaseRoom* view = made->getComponent<BaseRoom>();
  if (!view) {
    engine::log::error("room \"{}\": the template has no room view", made->name());
    engine::destroyImmediate(*made);
    return nullptr;
  }
  made->setActive(active);
  return view;
}

// Looks the template up afresh on each call and gives null while the bridge or its member is
// absent, which lets withTemplate poll it.
const engine::Template* templateNow(TemplateOf which) {
  auto* bridge = BridgeData::Instance();
  return bridge && bridge->*which ? (bridge->*which).get() : nullptr;
}

// Runs `build` with the bridge's template: now when it is there, else on the first frame it is.
template <class Build>
void withTemplate(GamePopup& popups, TemplateOf which, Build build) {
  if (const auto* t = templateNow(which)) {
    build(*t);
    return;
  }
  // `which` and `build` are passed as parameters because a coroutine copies its parameters into
  // its frame. Captures would live in the temporary closure, which is gone after this statement
  // while the routine still waits.
  popups.startRoutine([](TemplateOf which, Build build) -> engine::Routine {
    co_await engine::WaitUntil{[which] { return templateNow(which) != nullptr; }};
    build(*templateNow(which));
  }(which, std::move(build)));
}
}  // namespace

void GamePopup::ShowRoom(bool hide, bool isDance, Action action) {
  if (BaseRoom* room = menuRoom.get(); room && !room->gameObject().destroyPending()) {
    // A room already on screen is left alone, without a second Initialized.
    if (room->gameObject().activeSelf()) return;
    if (!hide) room->gameObject().setActive(true);
    room->Initialized(isDance);
    return;
  }
  engine::Ref<GamePopup> self(this);
  withTemplate(*this, &BridgeData::menuRoomPrefab, [self, hide, isDance, action](const engine::Template& t) {
    GamePopup* popups = self.get();
    // The build may run frames later. By then the manager may be gone, or another waiting ShowRoom
    // may have built the room; testing menuRoom keeps two calls from making two rooms.
    if (!popups || popups->menuRoom) return;
    // With hide true the room is built inactive and not initialized; a later ShowRoom(false, ...)
    // finds it through menuRoom, activates it and initializes it then.
    BaseRoom* room = makeRoom(*popups, t, !hide, true);
    popups->menuRoom = room;
    if (!room) return;
    if (!hide) room->Initialized(isDance);
    room->ActionActiveCameraEffect = action;
  });
}

// Without force a standing room is reused: an active one is untouched, an inactive one is shown
// and initialized. With force it is destroyed and rebuilt. hide counts only when a room is built.
void GamePopup::ShowRoomGameplay(bool hide, bool force, bool isDance, Action action) {
  if (BaseRoom* room = currentRoom.get()) {
    if (!force) {
      if (room->gameObject().activeSelf()) return;
      room->gameObject().setActive(true);
      room->Initialized(isDance);
      return;
    }
    engine::destroy(room->gameObject());
    // Cleared by hand because the rebuild may wait for the template, and currentRoom must not
    // point at the old room meanwhile.
    currentRoom = nullptr;
  }
  engine::Ref<GamePopup> self(this);
  withTemplate(*this, &BridgeData::currentRoomPrefab, [self, hide, isDance, action](const engine::Template& t) {
    GamePopup* popups = self.get();
    if (!popups) return;
    BaseRoom* room = makeRoom(*popups, t, !hide);
    popups->currentRoom = room;
    if (!room) return;
    // Unlike the menu room, this one is initialized even when it is built hidden.
    room->Initialized(isDance);
    room->ActionActiveCameraEffect = action;
  });
}

// Reads the room id from the template's root, so nothing is instantiated when the wanted room
// already stands. Any other room is destroyed first; a template without a room view then leaves
// currentRoom empty and returns null.
BaseRoom* GamePopup::ShowRoomGameplayOf(const engine::Template& t) {
  const BaseRoom* wanted = t.root().getComponent<BaseRoom>();
  BaseRoom* room = currentRoom.get();
  if (room && wanted && room->RoomId() == wanted->RoomId()) {
    if (!room->gameObject().activeSelf()) {
      room->gameObject().setActive(true);
      room->Initialized(false);
    }
    return room;
  }
  if (room) engine::destroy(room->gameObject());
  currentRoom = makeRoom(*this, t, true);
  if (currentRoom) currentRoom->Initialized(false);
  return currentRoom.get();
}

void GamePopup::ShowNewRoom(bool isDance) {
  if (BaseRoom* room = newRoom.get()) {
    if (room->gameObject().activeSelf()) return;
    room->gameObject().setActive(true);
    room->Initialized(isDance);
    if (room->skeleton) room->skeleton->gameObject().setActive(false);
    return;
  }
  engine::Ref<GamePopup> self(this);
  withTemplate(*this, &BridgeData::newRoomPrefab, [self, isDance](const engine::Template& t) {
    GamePopup* popups = self.get();
    if (!popups) return;
    BaseRoom* room = makeRoom(*popups, t, true);
    popups->newRoom = room;
    if (room) room->Initialized(isDance);
  });
}

void GamePopup::HideRoom() {
  // Only deactivated, so currentRoom still holds the room and ShowRoomGameplay without force can
  // bring it back.
  if (BaseRoom* room = currentRoom.get()) room->gameObject().setActive(false);
}

void GamePopup::ShowChooseLevelPopup(Action actionBack) {
  Open<PopupChooseLevel>(popupChooseLevelPrefab, popupChooseLevelHandler,
                         [&](PopupChooseLevel& p) { p.Initialized(Wrapped(std::move(actionBack))); });
}
