#pragma once
// A house-room view: the root of every room template ("Room{N}"), drawn on the room canvas. It
// shows the hero (and a pet for some heroes) in the room and each of its eight furniture slots
// locked or furnished, as the saved item list says; `Initialized` rebuilds that from the list
// every time. `UnlockItem` plays an item's reveal: the card (OpenItem) flies the piece to its
// slot, the slot is furnished, the unlock is saved, and 3 s later the room offers its continue
// button (or, when the level loaded the next room because this item completed the room, that
// room replaces this one). Continue hides the room and runs ActionActiveCameraEffect.
#include <vector>
#include <functional>
#include <string>

#include "engine/anim/ui_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"

class OpenItem;

class BaseRoom : public engine::Component {
  VG_COMPONENT(BaseRoom)
 public:
  using Action = std::function<void()>;

  static constexpr float kContinueDelay = 3.f;
  static constexpr float kNewRoomContinueDelay = 1.5f;
  static constexpr float kEffectTime = 1.5f;
  static constexpr float kPunchDelay = 0.5f;

  int roomId = 0;
  engine::Ref<engine::GameObject> effectUnlock;
  engine::Ref<engine::UiSkeleton> skeleton;
  engine::Ref<engine::UiSkeleton> pet;
  // One per slot; a lock may be empty (and a short list leaves the last slots without one).
  std::vector<engine::Ref<engine::GameObject>> itemLocks, itemUnlocked;
  int indexWall = -1, indexFloor = -1;
  engine::Ref<OpenItem> openItem;
  engine::Ref<engine::Button> btnContinue;
  Action ActionActiveCameraEffect;

  int RoomId() const { return roomId; }
  engine::UiSkeleton* Skeleton() const { return skeleton.get(); }
  engine::Button* BtnContinue() const { return btnContinue.get(); }

  void visit(engine::FieldVisitor& v) override;
  void onDisable() override;

  // Called for every furnished slot while the room is set up.
  virtual void ShowLight(int index);
  virtual void Initialized(bool isDance);
  virtual void UnlockItem(int index, Action onCompleted, Action actionActiveCameraEffect);

  void ChangeSkin(const std::string& skinName);
  void OnContinueButtonPressed();
  void ShowNewRoom() {}

  // The pet that goes with a hero skin index; empty for none.
  static std::string PetSkin(int hero);

 protected:
  void VisitRoom(engine::FieldVisitor& v);

 private:
  engine::GameObject* SlotMark(int index) const;
  engine::GameObject* Lock(int index) const;
  engine::GameObject* Piece(int index) const;
  void RevealDone(int index, Action onCompleted);
  void ContinueStep(Action onCompleted);
};
