/*
 * Carries out the player's choices around the end of a level: next level, replay, menu, bonus
 * coins, skip, rating, gift and skin. Next level, replay and menu clear the object pools and load
 * a scene, asking for an interstitial by their own rules on the way. Rewards go through askVideo,
 * whose callbacks hold a Ref to the game manager because it may be gone when the video reports.
 * FlagShowRewardWinLevel joins the two paths: a rewarded coin, gift or skin video sets it, and
 * InterstitialGate then shows no ad.
 */
#include "level/level_end/level_end_actions.h"

#include <algorithm>
#include <chrono>

#include "app/bridge/bridge_data.h"
#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/backend/playfab_helper.h"
#include "app/publisher/quorvel_advert.h"
#include "app/publisher/quorvel_analytics.h"
#include "app/publisher/quorvel_manager.h"
#include "app/sound/sound_manager.h"
#include "app/profile/utils.h"
#include "app/publisher/vostrel_analytic.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/core/timer_service.h"
#include "level/controller/game_manager.h"
#include "level/controller/level_screens.h"
#include "level/items/room_item.h"
#include "level/level_end/room_item_unlock.h"
#include "level/pools/object_pooler_manager.h"
#include "level/hero/player_manager.h"
#include "app/publisher/video_ready_icon.h"

namespace {

bool secondsSinceLastAd(float seconds) {
  const auto elapsed = Utils::LocalNow() - DataParam::oldTimeShowAds;
  // Exactly `seconds` already counts as long enough.
  return std::chrono::duration<float>(elapsed).count() >= seconds;
}

void showInterstitial() {
  VostrelAnalytic::LogEventAdInterstitialRequest();
  Quorvel::Api::QuorvelAdvert::ShowInterstitialAd(false);
}

void loadScene(const char* name) { engine::Engine::current().scenes().loadSceneAsync(name); }

void clearPools() {
  if (auto* pools = ObjectPoolerManager::Instance()) pools->ClearAllPool();
}

// A rewarded video: the pause flag is up while it is asked for, and down again when it reports.
void askVideo(std::string_view key, std::function<void(bool)> onResult) {
  auto* ads = QuorvelManager::Instance();
  // Without an ad manager onResult is not called and the pause flag stays as it was.
  if (!ads) return;
  Utils::pauseUpdateFetchIcon = true;
  VostrelAnalytic::LogEventAdRewardRequest();
  ads->ShowRewardedVideo(key, [onResult = std::move(onResult)](bool rewarded) {
    // Runs for an unrewarded video too, so each caller tests `rewarded` itself.
    onResult(rewarded);
    Utils::pauseUpdateFetchIcon = false;
  });
}
}  // namespace

void LevelEndActions::Visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "fetchSkipLevelInGame", fetchSkipLevelInGame);
  field(v, "fetchIncreaseRewardWin", fetchIncreaseRewardWin);
  field(v, "fetchSkipLevelLose", fetchSkipLevelLose);
  field(v, "popupGift", popupGift);
  field(v, "popupNewSkin", popupNewSkin);
}

void LevelEndActions::InterstitialGate() {
  if (owner_.FlagShowRewardWinLevel) return;
  // Until the first interstitial only the level number counts. With levelpassshowad at 5, level 4
  // shows nothing, while level 5 shows one and sets firsttime, so later calls go to CheckShowAds.
  if (DataParam::firsttime == 0) {
    if (Utils::CurrentLevel() >= DataParam::levelpassshowad) {
      showInterstitial();
      DataParam::firsttime = 1;
    }
    return;
  }
  CheckShowAds();
}

void LevelEndActions::CheckShowAds() {
  GameManager::countPlayLevel += 1;
  // Both the count and the time must be reached. With delayshowAds at 3, the third call shows an
  // ad if the pause is over; otherwise the count keeps growing, and the first call after the pause
  // shows it.
  if (GameManager::countPlayLevel >= DataParam::delayshowAds && secondsSinceLastAd(DataParam::timedelayShowAds)) {
    GameManager::countPlayLevel = 0;
    DataParam::oldTimeShowAds = Utils::LocalNow();
    showInterstitial();
  }
}

void LevelEndActions::CheckShowAdsHome() {
  // Only the time limit applies here, and countPlayLevel is left alone. The stored time is shared
  // with CheckShowAds, so an ad shown by either one delays the other.
  if (!secondsSinceLastAd(DataParam::timedelayShowAds)) return;
  showInterstitial();
  DataParam::oldTimeShowAds = Utils::LocalNow();
}

void LevelEndActions::LeaveForNextLevel() {
  GameManager& gm = owner_;
  // The old level is hidden and its map destroyed before the asynchronous load is requested, so it
  // does not stay on screen meanwhile.
  if (gm.background) gm.background->gameObject().setActive(false);
  if (gm.canvasUI) gm.canvasUI->setActive(false);
  if (gm.mapLevel) engine::destroy(gm.mapLevel->gameObject());
  clearPools();
  loadScene("MainGame");
}

void LevelEndActions::OnNextLevel() {
  InterstitialGate();
  LeaveForNextLevel();
}

void LevelEndActions::OnNextLevel(const Action& actionIncreaseLevel) {
  // The gate runs before the level is advanced, so levelpassshowad is compared with the level just
  // played.
  InterstitialGate();
  if (actionIncreaseLevel) actionIncreaseLevel();
  auto* backend = PlayfabHelper::Instance();
  auto* bridge = BridgeData::Instance();
  // A score is sent only in normal mode, for a named player who is not banned, is online and is
  // logged in. Both result callbacks are empty, so a failed submission changes nothing here.
  if (backend && !Data::UserName().empty() && !Utils::isHardMode && !(bridge && bridge->IsUserBanned()) &&
      Utils::CheckInternetConnection() && backend->StatusLogin)
    backend->SubmitScore(Utils::CurrentLevel() + 1, PlayfabHelper::NameTableLeaderboard(), [] {},
                         [](const PlayFabError&) {});
  LeaveForNextLevel();
}

void LevelEndActions::OnReplay() {
  clearPools();
  // Set before the load is requested, so that the flag is already up when the scene starts again.
  if (auto* bridge = BridgeData::Instance()) bridge->isReplay = true;
  CheckShowAdsHome();
  loadScene("MainGame");
}

void LevelEndActions::GoToMenu() {
  // The fade may outlast the manager. Only the ad check needs it; hard mode is cleared and the
  // menu loads either way.
  engine::Ref<GameManager> self(owner_);
  owner_.FadeIn2(kMenuFade, [self] {
    Utils::isHardMode = false;
    clearPools();
    if (auto* gm = self.get()) gm->CheckShowAdsHome();
    loadScene("MainMenu");
  });
}

void LevelEndActions::OnX2Coin() {
  // The callback captures the manager rather than `this`: these actions are reached as its member,
  // so checking the manager covers them too.
  engine::Ref<GameManager> self(owner_);
  askVideo("ad_500coins", [self](bool rewarded) {
    if (rewarded && self) self->levelEndActions.X2CoinRewarded();
  });
}

void LevelEndActions::X2CoinRewarded() {
  GameManager& gm = owner_;
  gm.FlagShowRewardWinLevel = true;
  // A factor of 3 and a reward of 50 add 150 coins; the display is refreshed after the sum.
  Utils::currentCoin += Config::ValueIncreateWatchAdsWinLevel() * Utils::CoinReward();
  gm.OnUpdateCoin();
  // Hiding the button keeps the bonus from being taken twice, and the next button moves to its
  // parent's origin.
  if (gm.levelEnd.btnx3Coin) gm.levelEnd.btnx3Coin->gameObject().setActive(false);
  if (gm.levelEnd.btnTabNext) gm.levelEnd.btnTabNext->transform().setLocalPosition({0, 0, 0});
}

void LevelEndActions::OnSkipByVideo(const std::string& key) {
  engine::Ref<GameManager> self(owner_);
  askVideo(key, [self](bool rewarded) {
    if (rewarded && self) self->levelEndActions.SkipRewarded();
  });
}

void LevelEndActions::SkipRewarded() {
  GameManager& gm = owner_;
  engine::Ref<GameManager> self(gm);
  // Hard mode advances its own counter and returns before the normal level count and the room
  // reveal come into play.
  if (Utils::isHardMode) {
    gm.OnNextLevel([] { Utils::AdvanceHardLevel(); });
    VostrelAnalytic::LogEventLevelSkipHardMode(Utils::currentCoin, Utils::CurrentHardLevel());
    return;
  }
  auto advance = [] {
    Utils::CurrentLevel(Utils::CurrentLevel() + 1);
    Data::CountPlayLevel(Data::CountPlayLevel() + 1);
  };
  const RoomItem* item = LevelRoomItem(gm);
  // RoomItem::start sets the flag only for a piece not yet owned. An owned piece has already
  // turned the quest into OPEN_CHEST, so the level is skipped the plain way.
  if (gm.LevelContainRoomItem && item && gm.mapLevel &&
      gm.mapLevel->questType == MapLevelManager::QUEST_TYPE::COLLECT_ROOM_ITEM) {
    // The skipped piece is revealed in its room first; the next level loads when the reveal ends.
    RoomItemUnlock how;
    how.lastRoomThatOpensNext = 6;
    how.preloadFollowing = false;
    // Advancing is left to the reveal's completion, so the level number does not rise before then;
    // the early return below keeps it from being advanced a second time.
    how.onCompleted = [self, advance] {
      if (self) self->OnNextLevel(advance);
    };
    UnlockAndRevealRoomItem(gm, *item, std::move(how));
    VostrelAnalytic::LogEventLevelSkip(Utils::currentCoin, Utils::CurrentLevel());
    return;
  }
  gm.OnNextLevel(advance);
  VostrelAnalytic::LogEventLevelSkip(Utils::currentCoin, Utils::CurrentLevel());
}

LevelEndActions::RateStep LevelEndActions::RateDue(int level, int lastShown, int countShown,
                                                   const std::vector<int>& schedule) {
  // An empty schedule turns the popup off, and it must be ruled out before the clamp and back()
  // below.
  if (schedule.empty()) return RateStep::Nothing;
  // The number of showings picks the gap, and the last gap serves all later ones: with gaps 3, 5
  // and 10, count 1 picks 5 and count 7 picks 10.
  const int k = std::clamp(countShown, 0, static_cast<int>(schedule.size()) - 1);
  // In 64 bits: the last level is a stored value, and one near the top of the range must not wrap.
  const long long last = lastShown;
  // Only the exact level matches. With those gaps, count 1 and a last showing at level 10, level
  // 15 shows the popup, 16 to 20 do nothing and 21 restarts.
  if (level == last + schedule[static_cast<std::size_t>(k)]) return RateStep::Show;
  if (level > last + schedule.back()) return RateStep::Restart;
  return RateStep::Nothing;
}

void LevelEndActions::CheckShowRate() {
  const int level = Utils::CurrentLevel();
  const RateStep step = RateDue(level, Data::LastLevelShowRate(), Data::CountShowRate(), Config::RateConfigs());
  if (step == RateStep::Nothing || Data::UserRated()) return;
  if (step == RateStep::Restart) {
    // A restart shows no popup; it only makes this level the new base from which the next gap is
    // counted.
    Data::LastLevelShowRate(level);
    return;
  }
  // The popup counts and records its own showing.
  if (auto* screens = LevelScreens::Current()) {
    engine::Ref<GameManager> self(owner_);
    auto click = [self] {
      if (self) self->SoundClickButton();
    };
    screens->ShowRate(click, click);
  }
}

void LevelEndActions::DisplayPopupGift() {
  auto* screens = LevelScreens::Current();
  if (!popupGift || !screens) return;
  engine::Ref<GameManager> self(owner_);
  // The popup supplies both actions, and the claim passes through the manager, so a click after
  // the manager is gone does nothing.
  screens->ShowGift(*popupGift, [self](Action changeAnimation, Action success) {
    if (self) self->OnClaimGift(changeAnimation, success);
  });
}

void LevelEndActions::DisplayPopupNewSkin(int skinId, const std::string& skinName, const std::string& cost) {
  auto* screens = LevelScreens::Current();
  if (!popupNewSkin || !screens) return;
  engine::Ref<GameManager> self(owner_);
  screens->ShowNewSkin(*popupNewSkin, skinId, skinName, cost, [self, skinId, skinName](Action changeAnimation, Action success) {
    if (self) self->OnClaimSkin(skinId, skinName, changeAnimation, success);
  });
}

void LevelEndActions::OnClaimGift(const Action& actionChangeAnimation, const Action& action) {
  engine::Ref<GameManager> self(owner_);
  askVideo("ad_gift", [self, actionChangeAnimation, action](bool rewarded) {
    GameManager* gm = self.get();
    // Without a reward neither of the popup's actions runs and no coins are added.
    if (!rewarded || !gm) return;
    gm->FlagShowRewardWinLevel = true;
    Utils::currentCoin += kGiftCoins;
    gm->OnUpdateCoin();
    if (actionChangeAnimation) actionChangeAnimation();
    if (action) action();
  });
}

void LevelEndActions::OnClaimSkin(int skinId, const std::string& skinName, const Action& changeAnimation,
                                  const Action& claimSuccess) {
  engine::Ref<GameManager> self(owner_);
  askVideo("ad_newskin", [self, skinId, skinName, changeAnimation, claimSuccess](bool rewarded) {
    GameManager* gm = self.get();
    if (!rewarded || !gm) return;
    // The claim waits a moment after the video, and the manager is checked again when the timer
    // fires because it may go away in between.
    engine::Engine::current().timers().after(*gm, kSkinClaimDelay, [self, skinId, skinName, changeAnimation, claimSuccess] {
      GameManager* g = self.get();
      if (!g) return;
      g->FlagShowRewardWinLevel = true;
      auto* dc = DataController::instance.get();
      if (dc && skinId >= 0 && skinId < static_cast<int>(dc->savehero.size()))
        dc->savehero[static_cast<std::size_t>(skinId)].unlock = true;
      Quorvel::Analytics::QuorvelAnalytics::Event(
          "skin_unlock", {{"skins", engine::format("{}", dc ? dc->TotalHeroSkin() : 0)}});
      DataParam::currentHero = skinId;
      // In other scenes currentHero alone records the choice; in MainGame the hero on screen
      // changes at once.
      if (engine::Engine::current().scenes().activeScene().name() == "MainGame")
        if (auto* hero = PlayerManager::Instance.get()) hero->ChangeSkin();
      if (changeAnimation) changeAnimation();
      if (claimSuccess) claimSuccess();
      // Saving comes after the unlock flag is set, so that the new skin is part of what is saved.
      if (dc) dc->SaveData();
      VostrelAnalytic::LogEventProcessClaimSkin(skinName, Utils::currentCoin, Utils::CurrentLevel());
    });
  });
}

void LevelEndActions::SoundClickButton() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acClick);
}

void LevelEndActions::UpdateFetchIndicators() {
  // While this flag is set, all three video icons keep their present state.
  if (owner_.levelEnd._flagCheckFetchRewardIcon) return;
  VideoReadyIcon::Update(fetchSkipLevelInGame.get());
  VideoReadyIcon::Update(fetchIncreaseRewardWin.get());
  VideoReadyIcon::Update(fetchSkipLevelLose.get());
}

bool LevelEndActions::InvokeLevelEndOperation(std::string_view name) {
  GameManager& gm = owner_;
  // The names of the first five operations go through the game manager, while the rating and ad
  // checks run here directly. An unknown name does nothing and returns false, which tells the
  // caller it was not handled.
  if (name == "OnNextLevel") gm.OnNextLevel();
  else if (name == "OnReplay") gm.OnReplay();
  else if (name == "GoToMenu") gm.GoToMenu();
  else if (name == "OnX2Coin") gm.OnX2Coin();
  else if (name == "SoundClickButton") gm.SoundClickButton();
  else if (name == "CheckShowRate") CheckShowRate();
  else if (name == "CheckShowAds") CheckShowAds();
  else return false;
  return true;
}
