#pragma once
// The on-screen presenter of the desktop's simulated ads: a full-screen overlay canvas above
// everything (sorting order 32000) that blocks the game below it, names the ad and its placement,
// counts down its seconds and offers a Skip button; a press on the ad itself counts as a click.
// The overlay is kept across scene loads while it shows and destroyed when the ad ends.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/sdk/ad_presenter.h"

namespace engine {

class UiAdPresenter final : public AdPresenter {
 public:
  static constexpr int kSortingOrder = 32000;

  void show(const AdView& view) override;
  AdAction update(const AdView& view) override;
  void hide() override;
  bool instant() const override { return false; }

  // The overlay while an ad shows (tests press its buttons).
  GameObject* overlay() const { return overlay_.get(); }

 private:
  Ref<GameObject> overlay_;
  std::shared_ptr<AdAction> pressed_ = std::make_shared<AdAction>(AdAction::None);
};

}  // namespace engine
