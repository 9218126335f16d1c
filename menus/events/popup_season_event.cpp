/*
 * Drives an event screen from the present currency, the currency last shown and the claimed flags.
 * Preparation reads the milestone values once; each opening then picks the current segment, places
 * the bar at the old count and animates it to the present one. While the bar moves, its value
 * alone decides what is shown, and a final refresh adds the claimed flags. A claim checks currency
 * and flag again instead of relying on the buttons, then records the prize and saves.
 */
#include "menus/events/popup_season_event.h"

#include <exception>
#include <string>

#include "app/profile/config.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/utils.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/rx/dispose_with.h"
#include "engine/rx/operators/do_action.h"
#include "menus/events/event_ranking.h"
#include "menus/events/milestone_pulse.h"
#include "menus/game_popup.h"
#include "menus/screen_wiring.h"
#include "tween/easing.h"
#include "tween/graphic_sink_extensions.h"
#include "tween/vector_extensions.h"

VG_REGISTER_COMPONENT(PopupValentine);
VG_REGISTER_COMPONENT(PopupLunaNewYear);

using screen_wiring::Rewire;
using season_event::kMilestones;
using season_event::Threshold;

namespace {

// Gives null for an index outside the list as well as for an empty reference, so a template with
// fewer than five widgets simply goes without them.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace

void PopupSeasonEvent::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnClose", btnClose);
  field(v, event_.currencyField, txtCurrency);
  field(v, "costEvent", costEvent);
  field(v, "progressValues", progressValues);
  field(v, "progresImages", progresImages);
  field(v, "btnClaims", btnClaims);
  field(v, "costLabels", costLabels);
  field(v, "eventValue", eventValue);
  field(v, "progress", progress);
  field(v, "lockProgresSprite", lockProgresSprite);
  field(v, "progresSprite", progresSprite);
  field(v, "lockClaimSprite", lockClaimSprite);
  field(v, "btnTop100", btnTop100);
  field(v, "btnDebugTop100", btnDebugTop100);
}

void PopupSeasonEvent::awake() { Prepare(); }

void PopupSeasonEvent::onDestroy() { fill_.dispose(); }

// Called from awake and from each opening; whichever comes first does the work. The milestones
// must be read before the segment is chosen from them. Taking the present currency as the one last
// shown leaves only later gains to animate.
void PopupSeasonEvent::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  std::vector<std::string> faults;
  milestones_ = season_event::Milestones(eventValue, &faults);
  for (const auto& f : faults) engine::log::warn("{} ({} event): {}", gameObject().name(), event_.name, f);
  UdpateSegment();
  _currentLetter = event_.currency();
}

void PopupSeasonEvent::UdpateSegment() {
  const int currency = event_.currency();
  // Above the last milestone the current one and the markers keep what they had.
  if (currency > milestones_[kMilestones - 1]) return;
  _segment = season_event::Segment(milestones_, currency, _segment);
  // Switching a pulse off also returns its marker to its rest size, so the previous milestone's
  // marker does not stay enlarged.
  for (int j = 0; j < kMilestones; ++j)
    if (auto* marker = at(progresImages, j))
      if (auto* pulse = marker->gameObject().getComponent<MilestonePulse>()) pulse->setEnabled(j == _segment);
}

void PopupSeasonEvent::Initialized(std::function<void()> actionClose) {
  Prepare();
  UdpateSegment();
  _actionClose = std::move(actionClose);
  ShowCurrency(_currentLetter);
  engine::Ref<PopupSeasonEvent> self(this);
  Rewire(btnTop100, *this, [self] { if (self) self->ShowRank(); });
  // The segment is already updated, so the old count is measured within the present segment. With
  // milestones 10, 20, 30, 40, 50, a last shown 12 and a present 18, segment 1 gives (1 + 12/20) ×
  // 0.2 = 0.32 as the start and (1 + 18/20) × 0.2 = 0.38 as the end.
  const float from = FillOf(_currentLetter);
  if (progress) progress->setFillAmount(from);
  RefreshUI(from);
  for (int i = 0; i < kMilestones; ++i) {
    const std::string value = engine::format("{0}", milestones_[static_cast<std::size_t>(i)]);
    if (auto* l = at(costEvent, i)) l->setText(value);
    if (auto* l = at(progressValues, i)) l->setText(value);
    if (static_cast<std::size_t>(i) < btnClaims.size())
      Rewire(btnClaims[static_cast<std::size_t>(i)], *this, [self, i] { if (self) self->OnClaimButtonPressed(i); });
  }

  // Ends a run still going from an earlier opening, so that two never drive the bar at once.
  fill_.dispose();
  if (progress) {
    using namespace Forgeline::UniTween;
    // Read once, so the bar's target, the final refresh and the label agree even if the currency
    // changes during the run.
    const int present = event_.currency();
    auto bar = Vector1Extensions::Play(from, FillOf(present), Easing::Interpolate(Easing::Type::OutQuad, 0.5f)) |
               Flowlet::doAction([self](float value) { if (self) self->FollowBar(value); });
    // Until this callback stores the present count, _currentLetter keeps the old one, so a run cut
    // short starts from there again at the next opening.
    fill_ = ImageFillAmountExtensions::SubscribeToFillAmount(bar, *progress, [self, present](engine::Image&) {
      if (!self) return;
      self->_currentLetter = present;
      self->RefreshUI(self->FillOf(present));
      // The text comes last and its failure is only logged, since the markers and buttons are
      // already settled.
      try {
        self->ShowCurrency(present);
      } catch (const std::exception& e) {
        engine::log::debug("{}: {}", self->gameObject().name(), e.what());
      }
    });
    fill_ = Flowlet::disposeWith(fill_, gameObject());
  } else {
    _currentLetter = event_.currency();
    RefreshUI(FillOf(_currentLetter));
    ShowCurrency(_currentLetter);
  }
  Rewire(btnClose, *this, [self] { if (self) self->OnCloseButtonPressed(); });
  if (btnDebugTop100) {
    screen_wiring::SetActive(btnDebugTop100, Config::IsDebug());
    Rewire(btnDebugTop100, *this, [self] { if (self) self->OpenTop100(); });
  }
}

void PopupSeasonEvent::ShowCurrency(int count) {
  if (txtCurrency) txtCurrency->setText(engine::format(event_.currencyText, count));
}

void PopupSeasonEvent::ShowClaim(int milestone, bool on) {
  if (auto* claim = at(btnClaims, milestone)) claim->gameObject().setActive(on);
  if (auto* cost = at(costLabels, milestone)) cost->setActive(!on);
}

// Each milestone is in one of three states: not reached (cost label), reached and unclaimed (live
// button), or claimed (spent button). At a value of 0.45, milestones 0 and 1 are reached (0.2 and
// 0.4) and milestone 2 (0.6) is not.
void PopupSeasonEvent::RefreshUI(float value) {
  for (int i = 0; i < kMilestones; ++i) {
    auto* marker = at(progresImages, i);
    auto* claim = at(btnClaims, i);
    if (marker) marker->setSprite(value < Threshold(i) ? lockProgresSprite : progresSprite);
    if (value < Threshold(i)) {
      ShowClaim(i, false);
    } else if (!event_.claimed(i)) {
      ShowClaim(i, true);
      if (claim) claim->setInteractable(true);
    } else {
      // A claimed prize's button is spent, also when the bar's animation has shown it again, so
      // it never looks claimable.
      if (claim) {
        claim->setInteractable(false);
        if (auto* face = claim->gameObject().getComponent<engine::Image>()) face->setSprite(lockClaimSprite);
      }
      if (auto* cost = at(costLabels, i)) cost->setActive(false);
    }
  }
}

void PopupSeasonEvent::FollowBar(float value) {
  for (int i = 0; i < kMilestones; ++i) {
    if (auto* marker = at(progresImages, i)) marker->setSprite(value < Threshold(i) ? lockProgresSprite : progresSprite);
    ShowClaim(i, value >= Threshold(i));
  }
}

// Makes all its checks before the first write, so a refused claim changes nothing. The currency is
// compared directly because the bar may still be moving.
void PopupSeasonEvent::OnClaimButtonPressed(int index) {
  if (index < 0 || index >= kMilestones) return;
  // Only a reached, unclaimed milestone pays; a template binding cannot reach around that.
  if (event_.currency() < milestones_[static_cast<std::size_t>(index)] || event_.claimed(index)) return;
  auto* dc = DataController::instance.get();
  if (!dc) return;
  const bool hero = index < 3;
  // Indexes 3 and 4 fall to the princesses: index 4 reads princesses[1], which is 12 for
  // Valentine.
  const int skin = hero ? event_.heroes[static_cast<std::size_t>(index)] : event_.princesses[static_cast<std::size_t>(index - 3)];
  auto& list = hero ? dc->savehero : dc->savePrincess;
  if (skin < 0 || static_cast<std::size_t>(skin) >= list.size()) {
    engine::log::warn("{} ({} event): milestone {} gives {} {}, which the unlock list does not hold", gameObject().name(),
                      event_.name, index, hero ? "hero" : "princess", skin);
    return;
  }
  auto& record = list[static_cast<std::size_t>(skin)];
  if (record.unlock) return;
  // The flag, the chosen skin and the unlock must all be set before SaveGrant at the end, or the
  // saved profile would hold only part of the claim.
  event_.setClaimed(index, true);
  (hero ? DataParam::currentHero : DataParam::currentPrincess) = skin;
  if (auto* claim = at(btnClaims, index)) claim->gameObject().setActive(false);
  record.unlock = true;
  if (event_.logClaim)
    event_.logClaim(hero ? HeroData::NameWithIndex(skin) : HeroData::NamePrincessWithIndex(skin), Utils::currentCoin,
                    Utils::CurrentLevel() + 1);
  screen_wiring::SaveGrant();
}

void PopupSeasonEvent::ShowRank() { event_ranking::Open(event_.ranking); }

void PopupSeasonEvent::OnCloseButtonPressed() {
  if (_actionClose) _actionClose();
}

void PopupSeasonEvent::OpenTop100() {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  if (event_.ranking == EventRanking::Valentine)
    popups->ShowCollectTop100Valentine();
  else
    popups->ShowCollectTop100LunarNewYear();
}
