#pragma once
// A seasonal event's screen: the event currency, a progress bar of five milestones (each a fifth
// of the bar) with a marker and a prize per milestone (heroes on the first three, princesses on
// the last two), the claim of each reached prize once, and the rank button. `PopupValentine` and
// `PopupLunaNewYear` are this one class with their event's parameters (SeasonEvent).
//
// Opening animates the bar from the currency last shown to the present one over 0.5 s (OutQuad);
// the markers and claim buttons follow the bar as it fills. A claim sets the milestone's flag,
// unlocks and chooses the skin and saves the profile with it, so a prize is never lost after its
// flag is written and never given twice. Bad milestone values in the template are reported (a
// zero milestone is reached at once, never a division by zero).
#include <array>
#include <functional>
#include <vector>

#include "engine/core/registry.h"
#include "engine/rx/disposable.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "menus/events/season_event.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupSeasonEvent : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupSeasonEvent)
 public:
  using UniButton = Forgeline::UniUI::UniButton;

  engine::Ref<UniButton> btnClose;
  // The currency count ("txtCurrentLetter" or "txtCurrentLuckyMoney" in the template).
  engine::Ref<engine::Label> txtCurrency;
  std::vector<engine::Ref<engine::Label>> costEvent, progressValues;
  // One marker per milestone; its MilestonePulse beats only on the current milestone.
  std::vector<engine::Ref<engine::Image>> progresImages;
  std::vector<engine::Ref<UniButton>> btnClaims;
  // Shown while the milestone's claim button is hidden.
  std::vector<engine::Ref<engine::GameObject>> costLabels;
  std::vector<int> eventValue;  // ascending
  engine::Ref<engine::Image> progress;
  engine::AssetKey lockProgresSprite, progresSprite, lockClaimSprite;
  engine::Ref<UniButton> btnTop100;
  // Shown only in a debug build (Config's debug switch): opens this event's top-100 prize, which
  // nothing in the game opens.
  engine::Ref<UniButton> btnDebugTop100;

  explicit PopupSeasonEvent(const SeasonEvent& event) : event_(event) {}

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void onDestroy() override;

  void Initialized(std::function<void()> actionClose);
  void UdpateSegment();
  void ShowRank();
  void OnCloseButtonPressed();
  void OnClaimButtonPressed(int index);
  // Markers and claim buttons for the bar at `value`, with the claimed flags.
  void RefreshUI(float value);

  const SeasonEvent& Event() const { return event_; }
  int Segment() const { return _segment; }
  // The currency as last shown.
  int CurrentShown() const { return _currentLetter; }
  const std::array<int, season_event::kMilestones>& Milestones() const { return milestones_; }
  float FillOf(int currency) const { return season_event::Fill(milestones_, _segment, currency); }

 private:
  void Prepare();
  void ShowCurrency(int count);
  // The animation's rule for each value of the bar: as RefreshUI, without the claimed flags.
  void FollowBar(float value);
  void ShowClaim(int milestone, bool shown);
  void OpenTop100();

  const SeasonEvent& event_;
  std::function<void()> _actionClose;
  int _currentLetter = 0;
  int _segment = 0;
  bool prepared_ = false;
  std::array<int, season_event::kMilestones> milestones_{};
  Flowlet::Disposable fill_;
};

class PopupValentine : public PopupSeasonEvent {
  VG_COMPONENT(PopupValentine)
 public:
  PopupValentine() : PopupSeasonEvent(SeasonEvent::Valentine()) {}
};

class PopupLunaNewYear : public PopupSeasonEvent {
  VG_COMPONENT(PopupLunaNewYear)
 public:
  PopupLunaNewYear() : PopupSeasonEvent(SeasonEvent::LunarNewYear()) {}
};
