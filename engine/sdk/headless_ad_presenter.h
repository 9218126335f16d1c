#pragma once
// The presenter of headless runs and tests: nothing is drawn and every ad ends at the next frame,
// watched to its end or skipped at once as configured. Counts what it was asked to show.
#include <vector>

#include "engine/sdk/ad_presenter.h"

namespace engine {

class HeadlessAdPresenter final : public AdPresenter {
 public:
  // false: the player skips every ad, so rewarded videos close without their reward.
  bool watchToEnd = true;

  void show(const AdView& view) override { shown_.push_back(view); }
  AdAction update(const AdView&) override { return watchToEnd ? AdAction::None : AdAction::Skip; }
  void hide() override { ++hidden_; }
  bool instant() const override { return watchToEnd; }

  const std::vector<AdView>& shown() const { return shown_; }
  int hidden() const { return hidden_; }

 private:
  std::vector<AdView> shown_;
  int hidden_ = 0;
};

}  // namespace engine
