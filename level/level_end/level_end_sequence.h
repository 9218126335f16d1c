#pragma once
// The level controller's end of a level: half a second after a win or a loss is decided, the end
// panel shows in its win or lose dress. A win pays the coin reward, shows the video offer, moves
// the gift-progress bar, advances the level counters, submits the score and saves the profile;
// the camera zooms to the target and the coin fly counts the label up. A part of the level
// controller (GameManager::levelEnd): its fields are listed with the controller's, and the
// controller's ShowWinPanel and ShowLosePanel start it.
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/haptics/haptic_pattern.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

class CamFollow;
class GameManager;
class WinProgressHandle;

class LevelEndSequence {
 public:
  static constexpr float kPanelDelay = 0.5f;

  explicit LevelEndSequence(GameManager& owner) : owner_(owner) {}
  LevelEndSequence(const LevelEndSequence&) = delete;
  LevelEndSequence& operator=(const LevelEndSequence&) = delete;

  // The panel itself is GameManager::gPanelWin; these are its parts.
  engine::Ref<engine::Label> txtWin, txtLose;
  // The panel's sprite after a loss (a win keeps the panel's own).
  engine::AssetKey loseSp;
  engine::Ref<engine::GameObject> phaohoa;
  engine::Ref<engine::Button> BtnReplay, btnx3Coin, btnTabNext;
  engine::Ref<engine::Label> txtCoinReward, txtX5CoinReward;
  // The lose panel's buttons of hard mode and of normal mode.
  engine::Ref<engine::GameObject> loseObj, loseObjNormal;
  // Its animation fires EventCoinFly, which counts the coin label up.
  engine::Ref<engine::GameObject> bouderCoinFly;
  engine::Ref<CamFollow> _camFollow;
  engine::Ref<WinProgressHandle> progressHandle;
  // The win vibration in the platform's three forms (pattern text, waveform, rumble).
  engine::HapticPattern winHaptic;
  // The room view of a room-item win takes over the fireworks and the camera move.
  bool _isActiveCameraEffect = false;
  // The win panel was asked for: the video indicators stop updating.
  bool _flagCheckFetchRewardIcon = false;

  // Waits half a second, then shows the panel (once per level).
  engine::Routine IEWaitToShowWinLose(bool isWin);
  void ActiveCamEff();
  void LoseDisplay();
  void PlayWinAhap();

  void Visit(engine::FieldVisitor& v);

  // Told just before a win's save begins (true) and once it is on disk (false): the kill test's
  // marks of its window. Unset in the game.
  static inline std::function<void(bool begins)> saveMarks;

 private:
  bool PanelShown();
  void ShowWin();
  // The win's reward and progress, saved as one batch by ShowWin.
  void PayWin();
  void ShowLose();
  void AdvanceLevelCounters();
  // A won room-item level reveals its piece in its room first (room_item_unlock.h).
  void RevealRoomItem();

  GameManager& owner_;
};
