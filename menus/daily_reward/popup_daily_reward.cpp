/*
 * Hands out the daily reward and shows how far the cycle has come. The state is shared through
 * Utils: curDailyGift is the next day to claim, IsClaimReward tells whether today is spent, and
 * cantakegiftdaily is read as the counter having already moved on, despite its name.
 * RefreshAllItem rolls the day and redraws the cells; the offered cell then writes Day and shows
 * the claim buttons, so a refresh must precede a claim. Claims mark the day, pay, save and refresh
 * again.
 */
#include "menus/daily_reward/popup_daily_reward.h"

#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "app/publisher/video_ready_icon.h"
#include "app/publisher/vostrel_analytic.h"
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "menus/rewarded_video.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupDailyReward);
VG_REGISTER_COMPONENT(RewardItem);

using screen_wiring::Rewire;
using screen_wiring::SetActive;

namespace {
constexpr int kWeekHeroes[3] = {5, 27, 28};
}

void PopupDailyReward::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnBack", btnBack);
  field(v, "btnClaimByVideo", btnClaimByVideo);
  field(v, "btnClaim", btnClaim);
  field(v, "btnSpecial", btnSpecial);
  field(v, "btnSpecial2", btnSpecial2);
  field(v, "btnSpecial3", btnSpecial3);
  field(v, "btnSpecial4", btnSpecial4);
  field(v, "txtCurrency", txtCurrency);
  field(v, "fetchVideoReward", fetchVideoReward);
  field(v, "rewardItems", rewardItems);
  field(v, "valueRewards", valueRewards);
  field(v, "videoValueCoefficient", videoValueCoefficient);
}

void PopupDailyReward::update() {
  VideoReadyIcon::Update(fetchVideoReward.get());
  // Left open across midnight: the new day is offered without reopening.
  if (_shownOn != Utils::DayStamp(Utils::LocalNow())) RefreshAllItem();
}

void PopupDailyReward::Initialized(Action actionBack, Action actionClaimByVideo, Action actionClaim,
                                   std::function<void(int)> actionSpecial, Action actionUpdateCurrency) {
  _actionBack = std::move(actionBack);
  _actionClaimByVideo = std::move(actionClaimByVideo);
  _actionClaim = std::move(actionClaim);
  _actionSpecial = std::move(actionSpecial);
  _actionUpdateCurrency = std::move(actionUpdateCurrency);
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  Rewire(btnClaim, *this, [this] { OnClaimButtonPressed(); });
  Rewire(btnClaimByVideo, *this, [this] { OnClaimByVideoButtonPressed(); });
  Rewire(btnSpecial, *this, [this] { OnSpecialButtonPressed(kWeekHeroes[0]); });
  Rewire(btnSpecial2, *this, [this] { OnSpecialButtonPressed(kWeekHeroes[1]); });
  Rewire(btnSpecial3, *this, [this] { OnSpecialButtonPressed(kWeekHeroes[2]); });
  Rewire(btnSpecial4, *this, [this] { OnSpecialButtonPressed4(); });
  UpdateCurrencyDisplay();
  RefreshAllItem();
}

void PopupDailyReward::UpdateCurrencyDisplay() {
  if (txtCurrency) txtCurrency->setText(engine::format("{0}", Utils::currentCoin));
}

void PopupDailyReward::RefreshAllItem() {
  Utils::RollDailyGift();
  // update compares against this stamp, so setting it here makes a change of date trigger one
  // refresh, not one per frame.
  _shownOn = Utils::DayStamp(Utils::LocalNow());
  const int week = Data::WeekNumber();
  for (std::size_t i = 0; i < rewardItems.size(); ++i) {
    auto* item = rewardItems[i].get();
    if (!item || !item->txtDay) continue;
    // The cell with dayIndex 3 in week 2 reads 3 + 14 = 17.
    const int n = item->dayIndex + 7 * week;
    item->txtDay->setText(i == 9 ? engine::format("{0}", n) : engine::format("天 {0}", n));
  }
  for (auto& item : rewardItems)
    if (item) item->DisplayAgain();
  SetActive(btnSpecial, week == 0);
  SetActive(btnSpecial2, week == 1);
  SetActive(btnSpecial3, week == 2);
  SetActive(btnSpecial4, week >= 3);
  const std::size_t prizeCell = week == 0 ? 6 : week == 1 ? 7 : 8;
  const bool weekDone = week <= 2 ? Utils::curDailyGift >= 8 : Utils::curDailyGift > 7 * week + 7;
  if (weekDone && prizeCell < rewardItems.size() && rewardItems[prizeCell]) SetActive(rewardItems[prizeCell]->gTick, true);
}

void PopupDailyReward::AddCoin(int coins) {
  Utils::currentCoin += coins;
  // The counter moves on only if it has not yet done so; otherwise the coins are added alone.
  if (!Utils::cantakegiftdaily) {
    ++Utils::curDailyGift;
    Utils::TakeGiftDaily();
  }
  UpdateCurrencyDisplay();
}

void PopupDailyReward::OnClaimButtonPressed() {
  // The offered cell's buttons are the only way here; a claim already taken today pays nothing.
  if (Utils::IsClaimReward()) return;
  const int day = Day;
  if (day >= 1 && day <= 6) {
    Utils::HasClaimReward();
    // Days count from 1 and the list from 0: day 3 pays entry 2, which is 300 with the default
    // values.
    AddCoin(valueRewards.at(day - 1));
    if (_actionUpdateCurrency) _actionUpdateCurrency();
  } else if (day == 7) {
    // Read before the prize, since CloseWeek raises the week number.
    const int week = Data::WeekNumber();
    if (week <= 2)
      OnSpecialButtonPressed(kWeekHeroes[week]);
    else
      OnSpecialButtonPressed4();
    Utils::curDailyGift = 1;
    Utils::cantakegiftdaily = false;
    SetActive(btnClaim, false);
  }
  if (_actionClaim) _actionClaim();
  Utils::SaveDailyGift();
  screen_wiring::SaveGrant();
  RefreshAllItem();
  VostrelAnalytic::LogEventClaimDailyReward(day, Utils::currentCoin, Utils::CurrentLevel());
}

void PopupDailyReward::OnClaimByVideoButtonPressed() {
  if (Utils::IsClaimReward()) return;
  // The day is not marked yet: that waits for the reward callback, and the Ref covers a popup
  // destroyed while the video plays.
  engine::Ref<PopupDailyReward> self(this);
  RewardedVideo::Ask(kPlacement, [self] {
    if (auto* p = self.get()) p->GrantByVideo();
  });
}

void PopupDailyReward::GrantByVideo() {
  // The video may end after midnight or after another claim; the reward is for an open day only.
  Utils::RollDailyGift();
  if (Utils::IsClaimReward()) return;
  Utils::HasClaimReward();
  if (Day >= 1 && Day <= 6) {
    // With the defaults, day 2 pays 200 * 3 = 600.
    AddCoin(valueRewards.at(Day - 1) * videoValueCoefficient);
    if (_actionUpdateCurrency) _actionUpdateCurrency();
  }
  Utils::SaveDailyGift();
  screen_wiring::SaveGrant();
  RefreshAllItem();
  if (_actionClaimByVideo) _actionClaimByVideo();
  VostrelAnalytic::LogEventClaimDailyRewardByAdReward(Day, Utils::currentCoin, Utils::CurrentLevel());
}

bool PopupDailyReward::WeeklyPrizeDue() const {
  // const holds for the popup alone: rolling the day can change the shared gift state.
  Utils::RollDailyGift();
  return !Utils::cantakegiftdaily && Utils::curDailyGift == 7 && !Utils::IsClaimReward();
}

// Runs before the prize is handed over, so a second press finds the day claimed and the counter at
// 1, and WeeklyPrizeDue refuses it.
void PopupDailyReward::CloseWeek() {
  Utils::HasClaimReward();
  Utils::curDailyGift = 1;
  Utils::cantakegiftdaily = false;
  // Hidden by hand: with the counter back at 1 and the day claimed, cells from day 1 up all end in
  // DisplayAgain's last branch, which leaves the buttons alone.
  SetActive(btnClaim, false);
  Data::WeekNumber(Data::WeekNumber() + 1);
}

void PopupDailyReward::OnSpecialButtonPressed(int hero) {
  if (!WeeklyPrizeDue()) return;
  CloseWeek();
  // The caller's action comes before the saves so that the hero it grants is stored with them.
  if (_actionSpecial) _actionSpecial(hero);
  Utils::SaveDailyGift();
  screen_wiring::SaveGrant();
  RefreshAllItem();
}

void PopupDailyReward::OnSpecialButtonPressed4() {
  if (!WeeklyPrizeDue()) return;
  CloseWeek();
  // Added directly, because AddCoin would find cantakegiftdaily cleared and move the counter from
  // 1 to 2.
  Utils::currentCoin += valueRewards.at(6);
  UpdateCurrencyDisplay();
  if (_actionUpdateCurrency) _actionUpdateCurrency();
  Utils::SaveDailyGift();
  screen_wiring::SaveGrant();
  RefreshAllItem();
}

void PopupDailyReward::OnBackButtonPressed() {
  Utils::SaveDailyGift();
  if (_actionBack) _actionBack();
}

void RewardItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "dailyReward", dailyReward);
  field(v, "sprSelected", sprSelected);
  field(v, "sprHasClaim", sprHasClaim);
  field(v, "gTick", gTick);
  field(v, "imgPreview", imgPreview);
  field(v, "dayIndex", dayIndex);
  field(v, "txtDay", txtDay);
}

// Picks one of four looks from the counter c. With c = 3 and the day open, cell 3 is offered. Once
// it is claimed c is 4: in the same run cell 4 hides the buttons, after a restart on that day cell
// 3 does. Remaining cells show sprHasClaim, ticked when below c.
void RewardItem::DisplayAgain() {
  auto* popup = dailyReward.get();
  if (!popup) return;
  const int c = Utils::curDailyGift, d = dayIndex;
  const bool taken = Utils::cantakegiftdaily;
  const bool claimedToday = Utils::IsClaimReward();
  auto preview = [this](const engine::AssetKey& s) {
    if (imgPreview) imgPreview->setSprite(s);
  };
  if (d == c && !taken && !claimedToday) {
    preview(sprSelected);
    popup->Day = d;
    SetActive(gTick, false);
    // Day 7 has no video offer, so its prize is not multiplied.
    SetActive(popup->btnClaimByVideo, d != 7);
    SetActive(popup->btnClaim, true);
  } else if (d == c && taken) {
    SetActive(popup->btnClaimByVideo, false);
    SetActive(popup->btnClaim, false);
  } else if (d == c - 1 && !taken && claimedToday) {
    SetActive(popup->btnClaimByVideo, false);
    SetActive(popup->btnClaim, false);
    preview(sprHasClaim);
  } else {
    preview(sprHasClaim);
    SetActive(gTick, d < c);
  }
}
