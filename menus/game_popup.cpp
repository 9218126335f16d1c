/*
 * Binds the scene's canvases and popup templates by name and owns the popup stack that opening and
 * closing go through. The visit covers authored fields only: the handlers are left out because
 * they are filled at run time, when a popup is first made.
 */
#include "menus/game_popup.h"

VG_REGISTER_COMPONENT(GamePopup);

void GamePopup::visit(engine::FieldVisitor& v) {
  Singleton<GamePopup>::visit(v);
  using engine::field;
  field(v, "canvas", canvas);
  field(v, "canvasRoom", canvasRoom);
  field(v, "menuRoomFrame", menuRoomFrame);
  field(v, "popupSettingPrefab", popupSettingPrefab);
  field(v, "popupDailyrewardPrefb", popupDailyrewardPrefb);
  field(v, "popupSkinPrefab", popupSkinPrefab);
  field(v, "popupCastlePrefab", popupCastlePrefab);
  field(v, "popupRatePrefab", popupRatePrefab);
  field(v, "popupOkNotificationPrefab", popupOkNotificationPrefab);
  field(v, "popupChooseLevelPrefab", popupChooseLevelPrefab);
  field(v, "popupUpdatePrefab", popupUpdatePrefab);
  field(v, "popupDebugPrefab", popupDebugPrefab);
  field(v, "popupNotificationPrefab", popupNotificationPrefab);
  field(v, "popupLunarNewYearTop100Prefab", popupLunarNewYearTop100Prefab);
  field(v, "popupValentineTop100Prefab", popupValentineTop100Prefab);
  field(v, "popupFlagPrefab", popupFlagPrefab);
  field(v, "popupLeaderboardPrefab", popupLeaderboardPrefab);
  field(v, "popupHardModePrefab", popupHardModePrefab);
  field(v, "popupHardModeNotiPrefab", popupHardModeNotiPrefab);
  field(v, "popupOkCloseNotificationPrefab", popupOkCloseNotificationPrefab);
  field(v, "popupLunaNewYearPrefab", popupLunaNewYearPrefab);
  field(v, "popupRankLunarNewYearPrefab", popupRankLunarNewYearPrefab);
  field(v, "popupLoginPrefab", popupLoginPrefab);
  field(v, "popupValentinePrefab", popupValentinePrefab);
  field(v, "popupRankValentinePrefab", popupRankValentinePrefab);
}

Forgeline::UniUI::UniPopup& GamePopup::Popup() {
  if (!_uniPopup) _uniPopup = std::make_unique<Forgeline::UniUI::UniPopup>();
  return *_uniPopup;
}

void GamePopup::Hide() {
  if (_uniPopup) _uniPopup->Hide();
}

// Hide comes first because it closes whatever is on top: if the action ran first and opened
// another popup, that new one would be closed instead. The manager is checked at call time, and
// the action still runs when the manager is gone.
GamePopup::Action GamePopup::Wrapped(Action action) {
  engine::Ref<GamePopup> self(this);
  return [self, action = std::move(action)] {
    if (auto* m = self.get()) m->Hide();
    if (action) action();
  };
}
