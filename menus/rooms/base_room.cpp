/*
 * Draws a room from the saved item list and plays the unlocking of one item in it. Setup reads
 * each slot's saved flag and shows its lock or its piece. An unlock passes through three steps:
 * the card is opened and flies to the slot, the slot is furnished and saved, and after a delay the
 * continue button or the next room appears. The steps are chained by callbacks and timers that
 * check their object before touching it, since a room can be replaced in between.
 */
#include "menus/rooms/base_room.h"

#include <utility>

#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/timer_service.h"
#include "engine/tweening/transform_tweens.h"
#include "foundation/util_ex.h"
#include "level/level_end/room_items.h"
#include "menus/game_popup.h"
#include "menus/rooms/image_display.h"
#include "menus/rooms/open_item.h"
#include "menus/rooms/room_kinds.h"

VG_REGISTER_COMPONENT(BaseRoom);
VG_REGISTER_COMPONENT(Room1);
VG_REGISTER_COMPONENT(Room2);
VG_REGISTER_COMPONENT(Room3);
VG_REGISTER_COMPONENT(Room4);
VG_REGISTER_COMPONENT(Room5);
VG_REGISTER_COMPONENT(Room6);
VG_REGISTER_COMPONENT(Room7);
VG_REGISTER_COMPONENT(Room8);
VG_REGISTER_COMPONENT(Room9);
VG_REGISTER_COMPONENT(Room10);
VG_REGISTER_COMPONENT(Room11);
VG_REGISTER_COMPONENT(Room12);

namespace {
void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

std::vector<SaveItem>& savedItems() {
  auto* dc = DataController::instance.get();
  if (!dc) throw engine::InvalidOperationError("The room needs the data controller's item list.");
  return dc->saveItems;
}

// The saved list is flat, with kRoomSlots entries to a room: slot 3 of room 2 is entry 2 *
// kRoomSlots + 3. An index outside the list throws.
SaveItem& savedItem(int item) {
  auto& items = savedItems();
  if (item < 0 || item >= static_cast<int>(items.size()))
    throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
  return items[static_cast<std::size_t>(item)];
}

// Fills the piece's own image and its first child's, the same two images that ImageDisplay empties
// and fills.
void setFill(engine::GameObject& piece, float amount) {
  if (auto* image = piece.getComponent<engine::Image>()) image->setFillAmount(amount);
  if (piece.transform().childCount() > 0)
    if (auto* child = piece.transform().child(0).gameObject().getComponent<engine::Image>()) child->setFillAmount(amount);
}

void playLoop(engine::UiSkeleton* s, const char* animation) {
  if (!s || !s->valid()) return;
  try {
    s->state().setAnimation(0, animation, true);
  } catch (const std::exception& e) {
    engine::log::error("{}: {}", s->gameObject().name(), e.what());
  }
}
}  // namespace

namespace {
// An index past the end gives null like an empty entry, so callers treat short lists and missing
// objects alike.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}
void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void BaseRoom::VisitRoom(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "roomId", roomId);
  field(v, "effectUnlock", effectUnlock);
  field(v, "skeleton", skeleton);
  field(v, "pet", pet);
  field(v, "itemLocks", itemLocks);
  field(v, "itemUnlocked", itemUnlocked);
  field(v, "indexWall", indexWall);
  field(v, "indexFloor", indexFloor);
  field(v, "openItem", openItem);
  field(v, "btnContinue", btnContinue);
}

void BaseRoom::visit(engine::FieldVisitor& v) { VisitRoom(v); }

void LitRoom::visit(engine::FieldVisitor& v) {
  VisitRoom(v);
  engine::field(v, "theLight", theLight);
}

void BaseRoom::ShowLight(int) {}

void LitRoom::ShowLight(int index) {
  // Slot 7 is the last of the eight, so the light comes on together with that slot's furniture.
  if (index == 7) setShown(theLight, true);
}

std::string BaseRoom::PetSkin(int hero) {
  switch (hero) {
    case 22: return "Bat";
    case 23: return "Eagle";
    case 24: return "Angel";
    case 25: return "Demon";
    case 28: return "Noel";
    case 33: return "Lunar";
    case 40: return "Vlt";
    default: return {};
  }
}

void BaseRoom::Initialized(bool isDance) {
  if (btnContinue) {
    btnContinue->onClick.removeAllListeners();
    btnContinue->onClick.addListener(*this, [this] { OnContinueButtonPressed(); });
  }
  for (int i = 0; i < 8; ++i) {
    const bool unlocked = savedItem(roomId * kRoomSlots + i).unlock;
    show(Lock(i), !unlocked);
    if (!unlocked) {
      show(Piece(i), false);
      continue;
    }
    if (auto* piece = Piece(i)) {
      // Wall and floor pieces are revealed by fill amount, so one left empty or half filled by a
      // reveal is set to full here.
      if (i == indexWall || i == indexFloor) setFill(*piece, 1);
      piece->setActive(true);
    }
    ShowLight(i);
  }
  if (skeleton && skeleton->valid()) {
    // The starting animation and loop are set before the reinitialize, which is what puts them
    // into effect.
    skeleton->setStartingAnimation(isDance ? "Dance" : "Idle");
    skeleton->setStartingLoop(true);
    try {
      skeleton->reinitialize();
    } catch (const std::exception& e) {
      engine::log::error("{}: {}", gameObject().name(), e.what());
    }
  }
  ChangeSkin(HeroData::BossSkinWithIndex(DataParam::currentHero));
}

void BaseRoom::ChangeSkin(const std::string& skinName) {
  if (skeleton && skeleton->valid()) {
    try {
      UtilEx::ChangeSkin(*skeleton, skinName);
    } catch (const std::exception&) {
      // A hero the room's art has no skin for stands in the room's own look.
    }
  }
  if (!pet) return;
  const std::string petSkin = PetSkin(DataParam::currentHero);
  // Hero 22 shows the pet as "Bat"; hero 21 has no pet skin, so the pet object is switched off.
  pet->gameObject().setActive(!petSkin.empty());
  if (!petSkin.empty() && pet->valid()) UtilEx::ChangeSkin(*pet, petSkin);
}

void BaseRoom::OnContinueButtonPressed() {
  gameObject().setActive(false);
  // The action runs from a copy, so it may replace the member without destroying the function that
  // is running.
  if (auto action = ActionActiveCameraEffect) action();
}

// Leaves the room ready for its next showing: no continue button until a reveal offers it, and the
// hero back to idling.
void BaseRoom::onDisable() {
  if (btnContinue) btnContinue->gameObject().setActive(false);
  if (skeleton && skeleton->valid()) {
    try {
      skeleton->state().setAnimation(0, "Idle", true);
    } catch (const std::exception&) {
    }
  }
}


engine::GameObject* BaseRoom::Lock(int index) const { return at(itemLocks, index); }
engine::GameObject* BaseRoom::Piece(int index) const { return at(itemUnlocked, index); }

// The lock marks the slot's place when there is one; slots without a lock use the piece itself.
engine::GameObject* BaseRoom::SlotMark(int index) const {
  if (auto* lock = Lock(index)) return lock;
  return Piece(index);
}

// The card gets the slot's position and a callback to RevealDone, which does the furnishing and
// saving. Until the card arrives nothing is saved.
void BaseRoom::UnlockItem(int index, Action onCompleted, Action actionActiveCameraEffect) {
  ActionActiveCameraEffect = std::move(actionActiveCameraEffect);
  if (index < 0 || index >= kRoomSlots) return;
  engine::GameObject* mark = SlotMark(index);
  // With neither lock nor piece, the card flies to the room's own position.
  const engine::Vec3 target = mark ? mark->transform().position() : transform().position();
  if (openItem) {
    openItem->gameObject().setActive(true);
    engine::Ref<BaseRoom> self(this);
    openItem->Initialized(
        [self, index, onCompleted = std::move(onCompleted)] {
          if (auto* room = self.get()) room->RevealDone(index, onCompleted);
        },
        RoomItemSkin(RoomItemOf(roomId, index)), target);
  }
  // The slot looks locked while the card is up, even if setup had already furnished it.
  show(Lock(index), true);
  if (auto* piece = Piece(index)) {
    auto* display = piece->getComponent<ImageDisplay>();
    piece->setActive(false);
    // Empties the images now, so a wall or floor piece does not appear full before its fill
    // begins.
    if (display) display->Initialize();
  }
}

// Runs when the card reaches the slot. The effect, the furnishing and the save happen at once,
// while the punch and the continue step wait on timers.
void BaseRoom::RevealDone(int index, Action onCompleted) {
  auto& timers = engine::Engine::current().timers();
  if (auto* effect = effectUnlock.get()) {
    // The effect is moved before it is switched on, so it starts at this slot and not at the
    // previous one.
    if (auto* mark = SlotMark(index)) effect->transform().setPosition(mark->transform().position());
    effect->setActive(true);
    engine::Ref<engine::GameObject> fx(effect);
    timers.after(*this, kEffectTime, [fx] {
      if (fx) fx->setActive(false);
    });
  }
  engine::GameObject* piece = Piece(index);
  // A wall or floor keeps its lock object visible while the new image fills; other pieces replace
  // their lock at once.
  if (index == indexWall || index == indexFloor) {
    show(Lock(index), true);
    if (piece) {
      auto* display = piece->getComponent<ImageDisplay>();
      // Emptied before the piece is shown and played after, so the fill starts from nothing.
      if (display) display->Initialize();
      piece->setActive(true);
      if (display) display->Play();
    }
  } else {
    show(Lock(index), false);
    if (piece) {
      piece->setActive(true);
      engine::Ref<engine::GameObject> p(piece);
      timers.after(*this, kPunchDelay, [p] {
        // A short bounce half a second after the piece appears, by a tenth of its scale.
        if (p) engine::punchScale(p->transform(), {0.1f, 0.1f, 0.1f}, 1.f, 5, 0.5f);
      });
    }
  }
  engine::Ref<BaseRoom> self(this);
  timers.after(*this, kContinueDelay, [self, onCompleted = std::move(onCompleted)] {
    if (auto* room = self.get()) room->ContinueStep(onCompleted);
  });
  playLoop(skeleton.get(), "IdleNice");
  // Saved now and not after the 3 s wait, so leaving the room early keeps the unlock.
  savedItem(roomId * kRoomSlots + index).unlock = true;
  DataController::instance->SaveItem();
}

void BaseRoom::ContinueStep(Action onCompleted) {
  // When this item completed the room, the next room replaces this view: everything after the
  // replacement runs from copies, since this object is then gone.
  if (Utils::showNewRoom) {
    auto* popups = GamePopup::Instance();
    if (popups) {
      popups->ShowRoomGameplay(false, true, false, ActionActiveCameraEffect);
      if (BaseRoom* next = popups->currentRoom.get()) {
        engine::Ref<BaseRoom> nextRef(next);
        // The timer is tied to the next room, because this one is being replaced and could not
        // carry it.
        engine::Engine::current().timers().after(*next, kNewRoomContinueDelay, [nextRef] {
          if (nextRef && nextRef->btnContinue) nextRef->btnContinue->gameObject().setActive(true);
        });
      }
    }
  } else if (btnContinue) {
    btnContinue->gameObject().setActive(true);
  }
  // Runs on both paths, whether the room was replaced or only offered its continue button.
  if (onCompleted) onCompleted();
}
