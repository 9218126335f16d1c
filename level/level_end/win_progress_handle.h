#pragma once
// The gift-progress bar of the win panel: each won level moves it by a random step toward the
// next reward; at 100 % it offers a hero skin that can still be earned, or, with none left, the
// coin gift, 1.2 s later. The progress is Data::WinProgress and outlives levels and restarts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "ui/uni_progress_bar.h"

class WinProgressHandle : public engine::Component {
  VG_COMPONENT(WinProgressHandle)
 public:
  static constexpr float kOfferDelay = 1.2f;

  engine::Ref<Forgeline::UniUI::UniProgressBarTMP> progressBar;
  engine::Ref<engine::Image> characterEmpty, giftEmpty;
  engine::AssetKey characterEmptySprite, characterFullSprite, giftEmptySprite, giftFullSprite;
  float valueIncreaseMin = 0.1f, valueIncreaseMax = 0.3f;

  void visit(engine::FieldVisitor& v) override;

  // One won level's step of the bar.
  void UpdateProcess();
  // The same step with a given increment (rounded to two decimals), for callers that draw it.
  void UpdateProcess(float increment);

  // The label for a stored progress: the percentage rounded as the bar shows it ("58%" for 0.58).
  static std::string PercentText(float progress);
  // A catalogue price as the offer shows it: at least four digits, grouped by thousands
  // ("0,500" for 500, "12,000" for 12000).
  static std::string PriceText(int price);
};
