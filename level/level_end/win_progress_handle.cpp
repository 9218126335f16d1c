/*
 * Advances the saved gift progress and shows it on the bar. The argument-free UpdateProcess draws
 * a random step for the other form, which stores the new value, picks the character or the gift
 * look by whether heroes remain to collect, and at 100 % schedules the matching offer. The timer
 * callback opens that offer, then resets the progress to 0.
 */
#include "level/level_end/win_progress_handle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/profile/data.h"
#include "app/profile/hero_data.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/core/timer_service.h"
#include "foundation/random_faster.h"
#include "level/controller/game_manager.h"

VG_REGISTER_COMPONENT(WinProgressHandle);

void WinProgressHandle::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "progressBar", progressBar);
  field(v, "characterEmpty", characterEmpty);
  field(v, "giftEmpty", giftEmpty);
  field(v, "characterEmptySprite", characterEmptySprite);
  field(v, "characterFullSprite", characterFullSprite);
  field(v, "giftEmptySprite", giftEmptySprite);
  field(v, "giftFullSprite", giftFullSprite);
  field(v, "valueIncreaseMin", valueIncreaseMin);
  field(v, "valueIncreaseMax", valueIncreaseMax);
}

std::string WinProgressHandle::PercentText(float progress) {
  // Rounded, not truncated: 0.58 is 57.999... in single precision and the bar shows 58 %.
  return engine::format("{}%", std::lround(progress * 100.f));
}

// Pads to four digits, so 500 gives "0,500" and 0 gives "0,000".
std::string WinProgressHandle::PriceText(int price) {
  std::string digits = std::to_string(std::abs(price));
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of 3: in 12500 that is before index 2,
    // with 3 left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return price < 0 ? "-" + out : out;
}

void WinProgressHandle::UpdateProcess() {
  auto& rng = Forgeline::Utility::RandomInstance::This();
  UpdateProcess(valueIncreaseMin + static_cast<float>(rng.NextDouble()) * (valueIncreaseMax - valueIncreaseMin));
}

void WinProgressHandle::UpdateProcess(float increment) {
  // 0.237 becomes 0.24, so each step is a whole percent.
  increment = std::round(increment * 100.f) / 100.f;
  const float before = Data::WinProgress();
  if (progressBar) {
    progressBar->Initialized(0, 1);
    // The bar is put at the old value here and given the step at the end through IncreaseGuard.
    progressBar->current = before;
    if (auto* fg = progressBar->foregroundBar.get())
      if (auto* img = fg->gameObject().getComponent<engine::Image>()) img->setFillAmount(before);
  }
  // Label and offer read one value, the progress in whole hundredths: in floats 0.20 + 0.24 +
  // 0.35 + 0.21 is 0.99999994, which the label would round to "100%" while "full" stayed false.
  const long percent = std::min(100L, std::lround((before + increment) * 100.f));
  // From 0.90 a step of 0.24 makes 114, capped to 100 and stored as 1.
  const float progress = static_cast<float>(percent) / 100.f;
  // Stored before the offer and left at 1 until its callback runs; if that didn't run, the next
  // call would reach 100 again and repeat the offer.
  Data::WinProgress(progress);

  const auto candidates = HeroData::HeroCanCollect();
  if (characterEmpty) characterEmpty->gameObject().setActive(!candidates.empty());
  if (giftEmpty) giftEmpty->gameObject().setActive(candidates.empty());
  const bool full = percent >= 100;
  engine::Object& owner = progressBar ? static_cast<engine::Object&>(progressBar->gameObject()) : gameObject();
  if (candidates.empty()) {
    if (giftEmpty) giftEmpty->setSprite(full ? giftFullSprite : giftEmptySprite);
    if (full)
      engine::Engine::current().timers().after(owner, kOfferDelay, [] {
        if (auto* gm = GameManager::instance.get()) gm->DisplayPopupGift();
        Data::WinProgress(0);
      });
  } else {
    if (characterEmpty) characterEmpty->setSprite(full ? characterFullSprite : characterEmptySprite);
    if (full) {
      // Walks to a random entry; id and cost are copied out because candidates ends with this
      // call, before the timer fires.
      auto it = candidates.begin();
      std::advance(it, Forgeline::Utility::RandomInstance::This().Next(static_cast<int>(candidates.size())));
      const int id = it->first;
      const std::string cost = PriceText(it->second.price);
      engine::Engine::current().timers().after(owner, kOfferDelay, [id, cost] {
        if (auto* gm = GameManager::instance.get()) gm->DisplayPopupNewSkin(id, HeroData::BossSkinWithIndex(id), cost);
        Data::WinProgress(0);
      });
    }
  }
  if (progressBar) {
    progressBar->IncreaseGuard(increment);
    if (auto* label = progressBar->Text()) label->setText(PercentText(progress));
  }
}
