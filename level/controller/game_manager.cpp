/*
 * Opens the gameplay scene and keeps its shared display up to date. On start it sets the
 * background, captions and coins, begins the level load, then wires the buttons and stores the
 * room band. The hard-mode flag in Utils picks the normal or hard branch for captions, loading and
 * analytics. The fades share one routine, and both end-panel requests log the result before
 * starting the end sequence.
 */
#include "level/controller/game_manager.h"

#include <algorithm>
#include <cctype>

#include "app/profile/data.h"
#include "app/sound/sound_manager.h"
#include "app/profile/utils.h"
#include "app/publisher/vostrel_analytic.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/haptics/haptics.h"
#include "engine/tweening/ui_tweens.h"
#include "level/controller/level_root.h"
#include "level/controller/level_screens.h"

VG_REGISTER_COMPONENT(GameManager);

void GameManager::visit(engine::FieldVisitor& v) {
  using engine::field;
  // The rules, the end sequence and the end actions add their own fields to the same visitor, so a
  // name used there should not be reused here.
  rules.VisitState(v);
  field(v, "playerMove", playerMove);
  field(v, "isTest", isTest);
  field(v, "canUseTrail", canUseTrail);
  field(v, "matStone", matStone);
  field(v, "background", background);
  field(v, "backgroudSprites", backgroudSprites);
  field(v, "levelTextGameOver", levelTextGameOver);
  field(v, "txtCoin", txtCoin);
  field(v, "txtCoinWin", txtCoinWin);
  field(v, "imgQuestImage", imgQuestImage);
  field(v, "txtQuestText", txtQuestText);
  field(v, "fade", fade);
  field(v, "canvasUI", canvasUI);
  field(v, "mSavePrincess", mSavePrincess);
  field(v, "mCollect", mCollect);
  field(v, "mOpenChest", mOpenChest);
  field(v, "mKill", mKill);
  field(v, "mCollectRoomItem", mCollectRoomItem);
  field(v, "btnValentine", btnValentine);
  field(v, "btnCastle", btnCastle);
  field(v, "notiCastle", notiCastle);
  field(v, "notiValentine", notiValentine);
  field(v, "notiLunarNewYear", notiLunarNewYear);
  field(v, "gPanelWin", gPanelWin);
  field(v, "gTargetFollow", gTargetFollow);
  levelEnd.Visit(v);
  levelEndActions.Visit(v);
}

void GameManager::awake() { instance.take(*this); }

void GameManager::start() {
  const int level = Utils::CurrentLevel();
  // 1. Background by level, changing every five levels.
  if (background) {
    int i = BackgroundIndex(level, static_cast<int>(backgroudSprites.size()));
    if (i >= 0) background->setSprite(backgroudSprites[static_cast<std::size_t>(i)]);
  }
  // 2. Level caption.
  if (levelTextGameOver)
    levelTextGameOver->setText(LevelCaption(Utils::isHardMode, Utils::isHardMode ? Utils::CurrentHardLevel() : level));
  // 3. Coins.
  if (txtCoinWin) txtCoinWin->setText(engine::format("{}", Utils::currentCoin));
  // The win panel's count-up starts from the current total and then grows on its own copy, one
  // EventCoinFly at a time.
  CoinTemp = Utils::currentCoin;
  OnUpdateCoin();
  // 4. The level.
  if (!isTest) {
    // Neither load is awaited, so the steps below must not rely on the level being in place.
    if (Utils::isHardMode)
      LoadHardLevelToPlay(Utils::CurrentHardLevel());
    else
      LoadLevelToPlay(level);
  }
  // 5. Music.
  if (auto* sound = SoundManager::Instance(); sound && !sound->IsBgPlaying()) sound->PlayGameplayBackgroundMusic();
  // 6. Buttons: the Valentine event never runs, so its button stays off.
  if (btnValentine) {
    // Clearing the listeners first makes one press run the operation once.
    btnValentine->onClick.removeAllListeners();
    btnValentine->onClick.addListener(*this, [this] { OnValentineButtonPressed(); });
    btnValentine->gameObject().setActive(Data::IsValentineStarted());
  }
  if (btnCastle) {
    btnCastle->onClick.removeAllListeners();
    btnCastle->onClick.addListener(*this, [this] { OnCastleButtonPressed(); });
    if (btnCastle->gameObject().activeSelf()) RefreshNotiCastle();
  }
  if (Data::IsValentineStarted()) RefreshNotiValentine();
  // 7. Room band (overwrites any room progress on every level start).
  Utils::CurrentRoom(RoomBand(level));
  // 8. The house-room canvas draws through the popup canvas's camera.
  if (auto* screens = LevelScreens::Current()) screens->ShareRoomCamera();
}

int GameManager::BackgroundIndex(int levelIndex, int spriteCount) {
  if (spriteCount <= 0) return -1;
  // The check above keeps the modulo from dividing by zero. With 3 sprites, levels 0 to 4 give 0,
  // levels 5 to 9 give 1, and level 15 starts again at 0.
  return (levelIndex / 5) % spriteCount;
}

// Level 85 gives 85 / 40 = 2. Level 480 would give 12 and is held at 11.
int GameManager::RoomBand(int levelIndex) { return std::clamp(levelIndex / 40, 0, 11); }

std::string GameManager::LevelCaption(bool hardMode, int levelIndex) {
  return engine::format(hardMode ? "侦探挑战 {}" : "等级 {}", levelIndex + 1);
}

std::string GameManager::QuestText(bool hardMode, int levelIndex, const std::string& quest) {
  int n = levelIndex + 1;
  // The index counts from 0 and the text from 1, padded to two digits: index 4 reads 05, index 9
  // reads 10.
  std::string number = n >= 0 && n < 10 ? engine::format("0{}", n) : engine::format("{}", n);
  // Only bytes below 0x80 are changed, so multi-byte UTF-8 characters in the quest text pass
  // through whole.
  std::string upper = quest;
  // Upper case of the Latin letters; other scripts have none.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c); });
  return std::string(hardMode ? "<color=#FFBC01>侦探挑战 " : "<color=#FFBC01>等级 ") + number + "</color> " + upper;
}

// A new latch must be added here, or its old value survives the reset. The counters TotalGems,
// EnemyKill and CoinTemp are not touched.
void GameManager::ResetFlagNextLevel() {
  FlagCharacterCollectGem = FlagGemMeetLava = FlagCharacterDie = FlagHostageMeetCharacter = FlagHostageDie = false;
  FlagSoundCoinStickbarrie = FlagSoundWaterStickbarrie = FlagSoundLavaStickbarrie = false;
  FlagShowRewardWinLevel = FlagGetRoomItem = LevelContainRoomItem = false;
  targetCollects.clear();
  Utils::pauseUpdateFetchIcon = false;
}

// Change Utils::currentCoin first, then call this to show and save it. It also overwrites the win
// label, so a call during the count-up jumps straight to the total.
void GameManager::OnUpdateCoin() {
  std::string text = engine::format("{}", Utils::currentCoin);
  if (txtCoin) txtCoin->setText(text);
  if (txtCoinWin) txtCoinWin->setText(text);
  Utils::SaveCoin();
}

void GameManager::OnInitQuestText(MapLevelManager::QUEST_TYPE questType) {
  using Q = MapLevelManager::QUEST_TYPE;
  const MissionType* m = nullptr;
  // A quest type without a banner returns early and leaves the present picture and text in place.
  switch (questType) {
    case Q::COLLECT: m = &mCollect; break;
    case Q::KILL: m = &mKill; break;
    case Q::SAVE_HOSTAGE: m = &mSavePrincess; break;
    case Q::OPEN_CHEST: m = &mOpenChest; break;
    case Q::COLLECT_ROOM_ITEM: m = &mCollectRoomItem; break;
    default: return;
  }
  OnChange(m->spr_, m->strQuest);
}

void GameManager::OnChange(const engine::AssetKey& sprite, const std::string& text) {
  if (imgQuestImage) imgQuestImage->setSprite(sprite);
  if (txtQuestText)
    txtQuestText->setText(Utils::isHardMode ? QuestText(true, Utils::CurrentHardLevel(), text)
                                            : QuestText(false, Utils::CurrentLevel(), text));
}

void GameManager::Fade(float from, float to, float duration, bool hideAfter, std::function<void()> action) {
  // Without a fade group the action still runs, at once, so a caller that continues in its action
  // does not stall.
  if (!fade) {
    if (action) action();
    return;
  }
  engine::CanvasGroup& group = *fade;
  group.gameObject().setActive(true);
  group.setAlpha(from);
  engine::Ref<engine::CanvasGroup> ref(group);
  engine::fadeTo(group, to, duration).linkTo(*this).onComplete([ref, hideAfter, action] {
    // The action runs before the group is hidden, so after FadeIn the screen stays covered until
    // the action returns. The handle is tested only afterwards, since the group may be gone by
    // then.
    if (action) action();
    if (hideAfter && ref) ref->gameObject().setActive(false);
  });
}

void GameManager::FadeIn(float duration, std::function<void()> action) { Fade(0, 1, duration, true, std::move(action)); }
// Unlike FadeIn, this leaves the group active at full alpha, so the screen stays covered until
// something else, such as FadeOut, clears it.
void GameManager::FadeIn2(float duration, std::function<void()> action) { Fade(0, 1, duration, false, std::move(action)); }
void GameManager::FadeOut(float duration, std::function<void()> action) { Fade(1, 0, duration, true, std::move(action)); }
// The group stays active at endFade: a value of 0.5 leaves a half-transparent overlay.
void GameManager::FadeOutTo(float duration, float endFade, std::function<void()> action) {
  Fade(1, endFade, duration, false, std::move(action));
}

void GameManager::ShowWinPanel() {
  levelEnd._flagCheckFetchRewardIcon = true;
  // The logged number comes from the controller's own level fields, not from Utils, and is raised
  // by one because they count from 0.
  if (Utils::isHardMode)
    VostrelAnalytic::LogEventHardLevelComplete(CurrentHardLevel + 1, Utils::currentCoin);
  else
    VostrelAnalytic::LogEventLevelComplete(CurrentLevel + 1, Utils::currentCoin);
  startRoutine(IEWaitToShowWinLose(true));
}

void GameManager::ShowLosePanel() {
  Utils::pauseUpdateFetchIcon = false;
  if (Utils::isHardMode)
    VostrelAnalytic::LogEventHardLevelFaild(CurrentHardLevel + 1, Utils::currentCoin);
  else
    VostrelAnalytic::LogEventLevelFaild(CurrentLevel + 1, Utils::currentCoin);
  startRoutine(IEWaitToShowWinLose(false));
}

void GameManager::update() { levelEndActions.UpdateFetchIndicators(); }

void GameManager::Pulse(engine::HapticPulse p) { engine::Haptics::current().pulse(p, true); }
