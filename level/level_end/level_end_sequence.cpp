/*
 * Runs what follows a decided level: after a delay a coroutine goes to ShowWin or ShowLose, and an
 * already active panel stops both, so the level isn't paid or reported twice. A win first tries
 * the room-item reveal, then pays inside one prefs batch; a loss redresses the panel and reports
 * the failure. _isActiveCameraEffect links the steps: the coroutine clears it, the reveal may set
 * it, and ShowWin reads it to decide whether to start the fireworks and camera itself.
 */
#include "level/level_end/level_end_sequence.h"

#include <algorithm>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/backend/playfab_helper.h"
#include "app/publisher/quorvel_analytics.h"
#include "app/sound/sound_manager.h"
#include "app/profile/utils.h"
#include "engine/core/strings.h"
#include "engine/haptics/haptics.h"
#include "engine/prefs/prefs.h"
#include "level/controller/cam_follow.h"
#include "level/controller/game_manager.h"
#include "level/items/room_item.h"
#include "level/level_end/room_item_unlock.h"
#include "level/level_end/win_progress_handle.h"

namespace {

void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
template <class C>
void setShown(const engine::Ref<C>& c, bool on) {
  if (c) c->gameObject().setActive(on);
}
}  // namespace

void LevelEndSequence::Visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "txtWin", txtWin);
  field(v, "txtLose", txtLose);
  field(v, "loseSp", loseSp);
  field(v, "phaohoa", phaohoa);
  field(v, "BtnReplay", BtnReplay);
  field(v, "btnx3Coin", btnx3Coin);
  field(v, "btnTabNext", btnTabNext);
  field(v, "txtCoinReward", txtCoinReward);
  field(v, "txtX5CoinReward", txtX5CoinReward);
  field(v, "loseObj", loseObj);
  field(v, "loseObjNormal", loseObjNormal);
  field(v, "bouderCoinFly", bouderCoinFly);
  field(v, "_camFollow", _camFollow);
  field(v, "progressHandle", progressHandle);
  field(v, "winHaptic", winHaptic);
}

// A missing panel counts as not shown, so a win without one is still paid.
bool LevelEndSequence::PanelShown() {
  auto& panel = owner_.gPanelWin;
  return panel && panel->gameObject().activeSelf();
}

engine::Routine LevelEndSequence::IEWaitToShowWinLose(bool isWin) {
  _isActiveCameraEffect = false;
  co_await engine::WaitSeconds{kPanelDelay};
  if (isWin)
    ShowWin();
  else
    ShowLose();
}

void LevelEndSequence::ShowLose() {
  if (PanelShown()) return;
  GameManager& gm = owner_;
  ActiveCamEff();
  setShown(gm.gPanelWin, true);
  setShown(progressHandle, false);
  LoseDisplay();
  // The failure names the normal level's zero-based index, also in hard mode.
  Quorvel::Analytics::QuorvelAnalytics::FailLevel(engine::format("{}", Utils::CurrentLevel()));
  if (auto* sound = SoundManager::Instance(); sound && !sound->acLose.empty()) sound->PlaySound(sound->acLose);
}

void LevelEndSequence::LoseDisplay() {
  GameManager& gm = owner_;
  setShown(btnTabNext, false);
  setShown(btnx3Coin, false);
  setShown(phaohoa, false);
  setShown(txtWin, false);
  setShown(txtLose, true);
  if (gm.gPanelWin && !loseSp.empty()) gm.gPanelWin->setSprite(loseSp);
  setShown(loseObj, Utils::isHardMode);
  setShown(loseObjNormal, !Utils::isHardMode);
}

void LevelEndSequence::ShowWin() {
  // Comes before the check of _isActiveCameraEffect because it may set that flag; a repeated call
  // finds the piece already unlocked and returns.
  RevealRoomItem();
  if (PanelShown()) return;
  if (!_isActiveCameraEffect) {
    setShown(phaohoa, true);
    ActiveCamEff();
  }
  if (saveMarks) saveMarks(true);
  {
    // The reward, the level counters and the profile reach the disk together: a crash during the
    // save leaves the win saved whole or not at all, never the level without its coins.
    engine::Prefs::Batch save;
    PayWin();
    save.commit();
  }
  if (saveMarks) saveMarks(false);
}

void LevelEndSequence::PayWin() {
  GameManager& gm = owner_;
  const int reward = Utils::CoinReward();
  Utils::currentCoin += reward;
  if (txtCoinReward) txtCoinReward->setText(engine::format("+{0}", reward));
  // Only the label is multiplied: with a reward of 50 and a factor of 5 it reads +250, while 50
  // coins were added above.
  if (txtX5CoinReward) txtX5CoinReward->setText(engine::format("+{0}", reward * Config::ValueIncreateWatchAdsWinLevel()));
  gm.OnUpdateCoin();
  // From here on PanelShown is true, which makes a later ShowWin or ShowLose return early.
  setShown(gm.gPanelWin, true);
  if (progressHandle) {
    progressHandle->UpdateProcess();
    setShown(progressHandle, true);
  }
  setShown(BtnReplay, false);
  if (auto* sound = SoundManager::Instance()) {
    PlayWinAhap();
    sound->PlaySound(sound->acWin);
  }
  if (Data::IsValentineStarted() && gm.mapLevel && gm.mapLevel->questType == MapLevelManager::QUEST_TYPE::SAVE_HOSTAGE &&
      !Utils::isHardMode) {
    // The count goes up even without a backend or a user name; those two only gate the score
    // submission.
    Data::CurrentChocolate(Data::CurrentChocolate() + 1);
    if (auto* backend = PlayfabHelper::Instance(); backend && !Data::UserName().empty())
      backend->SubmitScore(Data::CurrentChocolate(), PlayfabHelper::NameTableEvent2(), [] {}, [](const PlayFabError&) {});
  }
  AdvanceLevelCounters();
  if (auto* dc = DataController::instance.get()) dc->SaveData();
}

// Needs the room-item quest, a collected item and a piece that is still locked; otherwise nothing
// changes and ShowWin plays the effects itself.
void LevelEndSequence::RevealRoomItem() {
  GameManager& gm = owner_;
  if (!gm.mapLevel || gm.mapLevel->questType != MapLevelManager::QUEST_TYPE::COLLECT_ROOM_ITEM || !gm.FlagGetRoomItem)
    return;
  const RoomItem* item = LevelRoomItem(gm);
  auto* dc = DataController::instance.get();
  if (!item || !dc) return;
  // Room 2, slot 3 gives 2 * 8 + 3 = 19; a negative index would become a huge size_t and fail the
  // size check below.
  const auto index = static_cast<std::size_t>(item->RoomId() * kRoomSlots + item->ID());
  if (index >= dc->saveItems.size() || dc->saveItems[index].unlock) return;
  // The room view's continue button hands the fireworks and the camera move back to the panel.
  _isActiveCameraEffect = true;
  // The callback holds a Ref and tests it, since the controller may be gone by the time the room
  // view calls back.
  engine::Ref<GameManager> self(gm);
  RoomItemUnlock how;
  how.cameraEffect = [self] {
    if (!self) return;
    setShown(self->levelEnd.phaohoa, true);
    self->ActiveCamEff();
  };
  UnlockAndRevealRoomItem(gm, *item, std::move(how));
}

// Hard mode moves its own counter and leaves before the rest. In normal mode, from index 4,
// FinishLevel gets "5", CurrentLevel becomes 5 and the leaderboard is sent 6.
void LevelEndSequence::AdvanceLevelCounters() {
  if (Utils::isHardMode) {
    Utils::AdvanceHardLevel();
    return;
  }
  Quorvel::Analytics::QuorvelAnalytics::FinishLevel(engine::format("{}", Utils::CurrentLevel() + 1));
  const int level = Utils::CurrentLevel() + 1;
  Utils::CurrentLevel(level);
  Data::CountPlayLevel(Data::CountPlayLevel() + 1);
  // Replaying an older level leaves the maximum as it is.
  if (level > Utils::MaxLevel()) Utils::MaxLevel(level);
  auto* backend = PlayfabHelper::Instance();
  if (backend && !Data::UserName().empty() && Utils::CheckInternetConnection() && backend->StatusLogin)
    backend->SubmitScore(level + 1, PlayfabHelper::NameTableLeaderboard(), [] {}, [](const PlayFabError&) {});
}

// Hands the camera its target and raises the start flag; without a camera nothing happens.
void LevelEndSequence::ActiveCamEff() {
  if (!_camFollow) return;
  _camFollow->objectToFollow = owner_.gTargetFollow;
  _camFollow->beginFollow = true;
}

void LevelEndSequence::PlayWinAhap() {
  // Changes a copy, so winHaptic keeps its authored repeat values; -1 in both fields asks for a
  // single play.
  engine::HapticPattern once = winHaptic;
  once.repeat = once.rumbleRepeat = -1;
  engine::Haptics::current().playPattern(once, engine::HapticPulse::Light);
}
