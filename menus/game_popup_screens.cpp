// The Show methods of the menu's screens, one block per screen; each is the shared pattern (Open)
// with the screen's Initialized.
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "engine/core/errors.h"
#include "menus/castle/popup_castle.h"
#include "menus/daily_reward/popup_daily_reward.h"
#include "menus/debug/popup_debug.h"
#include "menus/events/popup_collect_top100.h"
#include "menus/events/popup_season_event.h"
#include "menus/game_popup.h"
#include "menus/hard_mode/popup_hard_mode.h"
#include "menus/leaderboard/popup_leaderboard.h"
#include "menus/leaderboard/popup_rank_event.h"
#include "menus/menu_room_slot.h"
#include "menus/notices/popup_notification.h"
#include "menus/notices/popup_ok_close_notification.h"
#include "menus/notices/popup_ok_notification.h"
#include "menus/notices/popup_update.h"
#include "menus/screen_wiring.h"
#include "menus/settings/popup_rate.h"
#include "menus/settings/popup_setting.h"
#include "menus/skin_shop/popup_skin.h"

// --- Daily reward ---
void GamePopup::ShowDailyRewardPopup(Action actionBack, Action actionClaimByVideo, Action actionClaim,
                                     std::function<void(int)> actionSpecial, Action actionUpdateCurrency) {
  // Only the back action goes through Wrapped; the claim, special and currency actions reach the
  // popup exactly as the caller gave them.
  Open<PopupDailyReward>(popupDailyrewardPrefb, popupDailyRewardHandler, [&](PopupDailyReward& p) {
    p.Initialized(Wrapped(std::move(actionBack)), std::move(actionClaimByVideo), std::move(actionClaim),
                  std::move(actionSpecial), std::move(actionUpdateCurrency));
  });
}

// --- Skin shop ---
void GamePopup::ShowSkinPopup(Action actionBack, Action actionBuyByCoin, std::function<void(Action)> actionDailyReward,
                              std::function<void(Action, Action, Action)> actionToShop, Action actionBuyByVideo) {
  // The wrapped back action runs first and the hero is dressed after it. currentHero is read at
  // the moment of the press, so a hero changed while the shop was open is the one the room gets.
  Action back = [wrapped = Wrapped(std::move(actionBack))] {
    wrapped();
    // The try covers the dressing only: an exception thrown by the wrapped action above still
    // reaches whoever pressed the button.
    try {
      MenuRoomSlot::DressHero(HeroData::BossSkinWithIndex(DataParam::currentHero));
    } catch (const std::exception&) {
      // A room that cannot wear the skin keeps its look; closing the shop goes on.
    }
  };
  Open<PopupSkin>(popupSkinPrefab, popupSkinHandler, [&](PopupSkin& p) {
    // `back` is a local of ShowSkinPopup, captured by reference and moved out here, so the setup
    // must happen within this call; a second run would hand over moved-from actions.
    p.Initialized(std::move(back), std::move(actionBuyByCoin), std::move(actionDailyReward), std::move(actionToShop),
                  std::move(actionBuyByVideo));
  });
}

// --- Castle ---
void GamePopup::ShowCastlePopup(Action actionBack, Action actionCloseBoard, Action actionBuild,
                                std::function<void(Action, Action, Action)> actionToShop) {
  Open<PopupCastle>(popupCastlePrefab, popupCastleHandler, [&](PopupCastle& p) {
    // The board, build and shop actions are passed on without Wrapped, so whatever Wrapped adds
    // applies to leaving the castle only.
    p.Initialized(Wrapped(std::move(actionBack)), std::move(actionCloseBoard), std::move(actionBuild), std::move(actionToShop));
  });
}

// --- Hard mode ---
void GamePopup::ShowHardMode(Action actionBack) {
  // This one action serves two cases: PopupHardMode runs it when the close button is pressed and
  // also, as its first step, when a level is picked.
  Open<PopupHardMode>(popupHardModePrefab, popupHardModeHandler,
                      [&](PopupHardMode& p) { p.Initialized(Wrapped(std::move(actionBack))); });
}

void GamePopup::ShowHardModeNotiPopup(Action actionBack, Action actionOk) {
  Open<PopupHardModeNoti>(popupHardModeNotiPrefab, popupHardModeNotiHandler, [&](PopupHardModeNoti& p) {
    p.Initialized(Wrapped(std::move(actionBack)), Wrapped(std::move(actionOk)));
  });
}

// --- Debug panel ---
void GamePopup::ShowDebugPopup(Action actionBack, Action actionOk) {
  Open<PopupDebug>(popupDebugPrefab, popupDebugHandler,
                   [&](PopupDebug& p) { p.Initialized(Wrapped(std::move(actionBack)), Wrapped(std::move(actionOk))); });
}

// --- Seasonal events and their top-100 prizes ---
void GamePopup::ShowPopupValentine(Action actionBack) {
  Open<PopupValentine>(popupValentinePrefab, popupValentineHandler,
                       [&](PopupValentine& p) { p.Initialized(Wrapped(std::move(actionBack))); });
}

void GamePopup::ShowPopupLunaNewYear(Action actionBack) {
  Open<PopupLunaNewYear>(popupLunaNewYearPrefab, popupLunaNewYearHandler,
                         [&](PopupLunaNewYear& p) { p.Initialized(Wrapped(std::move(actionBack))); });
}

namespace {
// Unlocks the princess at this index, makes it the current one and saves. Without a DataController
// it returns quietly and grants nothing; an index past the end of savePrincess throws before
// anything in this function is written.
void claimPrincess(int princess) {
  auto* dc = DataController::instance.get();
  if (!dc) return;
  // The size is cast to int to keep the comparison signed. With 13 entries, index 13 gives 13 >=
  // 13 and throws; the last valid index is 12.
  if (princess >= static_cast<int>(dc->savePrincess.size()))
    throw engine::ArgumentOutOfRangeError("Index was out of range.", "index");
  dc->savePrincess[static_cast<std::size_t>(princess)].unlock = true;
  DataParam::currentPrincess = princess;
  // Saving comes after both writes, so the unlock and the selection are in place when SaveGrant
  // runs.
  screen_wiring::SaveGrant();
}
}  // namespace

// The popup is hidden first, then the reward is marked as taken, and claimPrincess comes last
// because it ends with the save. Index 9 needs at least 10 entries in savePrincess.
void GamePopup::ClaimTop100LunarNewYear() {
  Hide();
  Data::RewardTop100LunaNewYear(true);
  claimPrincess(9);
}

// Follows the same order as the lunar claim, since claimPrincess must save last. Index 13 needs at
// least 14 entries in savePrincess.
void GamePopup::ClaimTop100Valentine() {
  Hide();
  Data::RewardTop100Valentine(true);
  claimPrincess(13);
}

// Takes no action from the caller: hiding, granting and saving all happen in
// ClaimTop100LunarNewYear, which the popup receives as its action.
void GamePopup::ShowCollectTop100LunarNewYear() {
  engine::Ref<GamePopup> self(this);
  Open<PopupCollectTop100>(popupLunarNewYearTop100Prefab, popupLunaNewYearTop100Handler, [&](PopupCollectTop100& p) {
    p.Initialized([self] { if (self) self->ClaimTop100LunarNewYear(); });
  });
}

void GamePopup::ShowCollectTop100Valentine() {
  // The inner lambda copies this Ref because the popup's action outlives this method, while the
  // setup lambda around it may refer to locals only during the call.
  engine::Ref<GamePopup> self(this);
  Open<PopupCollectTop100>(popupValentineTop100Prefab, popupValentineTop100Handler, [&](PopupCollectTop100& p) {
    p.Initialized([self] { if (self) self->ClaimTop100Valentine(); });
  });
}

// --- Leaderboards ---
void GamePopup::ShowLeaderboard() {
  // There is no caller's action to wrap here, so closing is a plain Hide on a tested Ref;
  // PopupLeaderboard hands it on to RankingPopup::Initialized.
  engine::Ref<GamePopup> self(this);
  Open<PopupLeaderboard>(popupLeaderboardPrefab, popupLeaderboardHandler, [&](PopupLeaderboard& p) {
    p.Initialized([self] { if (self) self->Hide(); });
  });
}

void GamePopup::ShowRankLunarNewYear() {
  engine::Ref<GamePopup> self(this);
  Open<PopupRankLunarNewYear>(popupRankLunarNewYearPrefab, popupRankLunaNewYearHandler, [&](PopupRankLunarNewYear& p) {
    p.Initialized([self] { if (self) self->Hide(); });
  });
}

void GamePopup::ShowRankValentine() {
  engine::Ref<GamePopup> self(this);
  Open<PopupRankValentine>(popupRankValentinePrefab, popupRankValentineHandler, [&](PopupRankValentine& p) {
    p.Initialized([self] { if (self) self->Hide(); });
  });
}

// --- Settings, rate and notices ---
void GamePopup::ShowSettingPopup(Action actionBack, Action actionSound, Action actionMusic, Action actionVibrate) {
  Open<PopupSetting>(popupSettingPrefab, popupSettingHandler, [&](PopupSetting& p) {
    // Sound, music and vibrate are passed unwrapped, unlike the back action, so pressing them does
    // not go through the manager.
    p.Initialized(Wrapped(std::move(actionBack)), std::move(actionSound), std::move(actionMusic),
                  std::move(actionVibrate));
  });
}

void GamePopup::ShowRatePopup(Action actionBack, Action actionOk) {
  Open<PopupRate>(popupRatePrefab, popupRateHandler,
                  [&](PopupRate& p) { p.Initialized(Wrapped(std::move(actionBack)), Wrapped(std::move(actionOk))); });
}

void GamePopup::ShowUpdatePopup(const std::string& updateDescription, Action actionBack, Action actionOk) {
  Open<PopupUpdate>(popupUpdatePrefab, popupUpdateHandler, [&](PopupUpdate& p) {
    // The description is still the caller's own string here, captured by reference, so it is good
    // only while ShowUpdatePopup runs.
    p.Initialized(updateDescription, Wrapped(std::move(actionBack)), Wrapped(std::move(actionOk)));
  });
}

void GamePopup::ShowNotificationPopup(Action actionOk, const std::string& message) {
  // This notice has a single action, so the caller gets no separate signal for leaving it without
  // OK.
  Open<PopupNotification>(popupNotificationPrefab, popupHalloweenEndHander,
                          [&](PopupNotification& p) { p.Initialized(Wrapped(std::move(actionOk)), message); });
}

void GamePopup::ShowOkNotificationPopup(Action actionBack, Action actionOk) {
  Open<PopupOkNotification>(popupOkNotificationPrefab, popupOkNotificationHandler, [&](PopupOkNotification& p) {
    p.Initialized(Wrapped(std::move(actionBack)), Wrapped(std::move(actionOk)));
  });
}

void GamePopup::ShowOkCloseNotification(Action actionRestore, Action actionBackup, const std::string& message,
                                        const std::string& title, int serverLevel, int serverCoin,
                                        int serverTotalSkin, const std::string& titleRight,
                                        const std::string& titleLeft, bool isBackup) {
  engine::Ref<GamePopup> self(this);
  // Just one of the two actions is used: isBackup true takes actionBackup, false takes
  // actionRestore. The other is neither wrapped nor passed to the popup.
  Action ok = Wrapped(isBackup ? std::move(actionBackup) : std::move(actionRestore));
  // Closing only hides the notice; neither of the caller's actions runs, so the caller is not told
  // of it.
  Action close = [self] { if (self) self->Hide(); };
  Open<PopupOkCloseNotification>(popupOkCloseNotificationPrefab, popupOkCloseHandler, [&](PopupOkCloseNotification& p) {
    p.Initialized(std::move(ok), std::move(close), message, title, serverLevel, serverCoin, serverTotalSkin, titleRight,
                  titleLeft, isBackup);
  });
}
