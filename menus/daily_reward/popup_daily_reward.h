#pragma once
// The daily reward: one prize per calendar day along a seven-day cycle. Days 1 to 6 pay coins (a
// rewarded video multiplies them by `videoValueCoefficient`); day 7 pays the week's prize: heroes
// 5, 27 and 28 in the first three weeks (through the caller's special action), coins afterwards.
// Missed days do not reset the cycle. The day counter, the claim date and the week number are
// written at every claim, and the coins and skins granted are saved with them.
//
// The cells (`rewardItems`): positions 0-5 are days 1-6, 6, 7 and 8 the day-7 prize cells of weeks
// 0, 1 and 2 or later; a cell at position 9 carries the bare day number.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/label.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class RewardItem;

class PopupDailyReward : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupDailyReward)
 public:
  using Action = std::function<void()>;
  using Button = engine::Ref<Forgeline::UniUI::UniButton>;
  static constexpr const char* kPlacement = "ad_signreward_x5";

  Button btnBack, btnClaimByVideo, btnClaim;
  Button btnSpecial, btnSpecial2, btnSpecial3, btnSpecial4;
  engine::Ref<engine::Label> txtCurrency;
  engine::Ref<engine::GameObject> fetchVideoReward;
  std::vector<engine::Ref<RewardItem>> rewardItems;
  std::vector<int> valueRewards{100, 200, 300, 400, 500, 600, 1000};
  int videoValueCoefficient = 3;

  int Day = 1;
  Forgeline::UniUI::UniButton* BtnClaimByVideo() const { return btnClaimByVideo.get(); }
  Forgeline::UniUI::UniButton* BtnClaim() const { return btnClaim.get(); }

  void visit(engine::FieldVisitor& v) override;
  void update() override;

  void Initialized(Action actionBack, Action actionClaimByVideo, Action actionClaim, std::function<void(int)> actionSpecial,
                   Action actionUpdateCurrency);
  void UpdateCurrencyDisplay();
  void RefreshAllItem();
  void AddCoin(int coins);
  void OnBackButtonPressed();
  void OnClaimButtonPressed();
  void OnClaimByVideoButtonPressed();
  void OnSpecialButtonPressed(int hero);
  void OnSpecialButtonPressed4();

 private:
  // The week's prize may be taken: day 7 is due, nothing advanced the counter in this run and
  // today's claim is still open (a restart on the day of day 6 does not reopen it).
  bool WeeklyPrizeDue() const;
  void GrantByVideo();
  void CloseWeek();

  Action _actionBack, _actionClaimByVideo, _actionClaim, _actionUpdateCurrency;
  std::function<void(int)> _actionSpecial;
  std::string _shownOn;  // the day the cells were last drawn for
};

class RewardItem : public engine::Component {
  VG_COMPONENT(RewardItem)
 public:
  engine::Ref<PopupDailyReward> dailyReward;
  engine::AssetKey sprSelected, sprHasClaim;
  engine::Ref<engine::GameObject> gTick;
  engine::Ref<engine::Image> imgPreview;
  int dayIndex = 1;
  engine::Ref<engine::Label> txtDay;

  void visit(engine::FieldVisitor& v) override;
  void onEnable() override { DisplayAgain(); }
  void DisplayAgain();
};
