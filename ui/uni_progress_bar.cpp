/*
 * Sets up a progress bar and turns value changes into steps on its stream. Initialized settles the
 * range, the motions and the mode, then lets the mode subscribe; Increase and Decrease just send
 * steps and do not write current themselves. Call Initialized before subscribing to the stream,
 * since it replaces the one made by the constructor.
 */
#include "ui/uni_progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/tense_observer_extensions.h"

namespace Forgeline::UniUI {

VG_REGISTER_COMPONENT(UniProgressBar);
VG_REGISTER_COMPONENT(UniProgressBarTMP);

namespace {
// Keeps a motion of exactly the wanted class, else puts a new one with the defaults.
template <class M>
void settle(ProgressMotionPtr& slot) {
  // A motion of the right class is kept with its loaded values; after a change of the curve flag
  // the names differ and the old motion is dropped.
  if (!slot || slot->ClassName() != M::kClassName) slot = std::make_shared<M>();
}
void settle(ProgressMotionPtr& slot, bool curve) {
  if (curve)
    settle<ProgressCurve>(slot);
  else
    settle<ProgressEase>(slot);
}
}  // namespace

UniProgressBar::UniProgressBar()
    : _foregroundMotion(std::make_shared<ProgressEase>()),
      _delaybarMotion(std::make_shared<ProgressEase>()),
      Progress_(std::make_shared<ExtraFlowlet::TenseSubject<float>>()) {}

UniProgressBar::~UniProgressBar() { EndChannels(); }

void UniProgressBar::onDestroy() { EndChannels(); }

void UniProgressBar::EndChannels() {
  // Each handle is swapped for an empty one before disposal, so onDestroy followed by the
  // destructor does not dispose the same subscription twice.
  for (auto* d : {&_foregroundDo, &_delayedDo, &_foregroundDid, &_delayedDid})
    std::exchange(*d, Flowlet::Disposable()).dispose();
}

void UniProgressBar::Initialized(float min, float maxValue) {
  if (_isInitialized) return;
  _isInitialized = true;
  Progress_ = std::make_shared<ExtraFlowlet::TenseSubject<float>>();
  EndChannels();
  Min_ = min;
  // The bar starts full; a saved value has to be set after this call.
  current = maxValue;
  max = maxValue;
  const int m = static_cast<int>(mode);
  // mode can come from loaded fields, so its range is checked; outside 0 to 2 no mode is built
  // here.
  if (m >= 0 && m <= 2 && (!_progressMode || _progressMode->Kind() != mode)) _progressMode = MakeProgressMode(mode);
  settle(_foregroundMotion, curveForegroundBar);
  if (!hasDelayBar)
    _delaybarMotion.reset();
  else
    settle(_delaybarMotion, curveDelayBar);
  if (hasDelayBar && !delayedBar)
    engine::log::warn("progress bar '{}': hasDelayBar without a delayed bar; increases move the foreground",
                      gameObject().name());
  if (!_progressMode) return;
  // Runs last because the mode receives this bar and can reach its new stream, range and motions
  // through it.
  auto subs = _progressMode->Initialized(*this);
  _foregroundDid = subs[0];
  _foregroundDo = subs[1];
  _delayedDid = subs[2];
  _delayedDo = subs[3];
}

// Keeps the range but refills the bar: with a range of 0 to 100, a current of 30 goes back to 100.
void UniProgressBar::ResetProgress() { ResetProgress(Min_, max); }

void UniProgressBar::ResetProgress(float min, float maxValue) {
  EndChannels();
  _isInitialized = false;
  _progressMode.reset();
  Initialized(min, maxValue);
}

void UniProgressBar::Increase(float value) {
  if (LeadsWithDelayedBar())
    ExtraFlowlet::Did(*Progress_, value);
  else
    ExtraFlowlet::Do(*Progress_, value);
}

void UniProgressBar::IncreaseGuard(float value) {
  if (current + value > max) {
    // With current 90, max 100 and value 30, the sum 120 passes the maximum and the step becomes
    // 10.
    value = max - current;
    if (value <= 0) return;
  }
  Increase(value);
}

void UniProgressBar::Decrease(float value) { ExtraFlowlet::Do(*Progress_, -value); }

void UniProgressBar::DecreaseGuard(float value) {
  if (current - value < Min_) {
    value = current - Min_;
    if (value <= 0) return;
  }
  Decrease(value);
}

void UniProgressBar::visit(engine::FieldVisitor& v) {
  // Min_ is not visited, so a minimum other than 0 has to come from code; Initialized overwrites
  // the loaded current and max.
  engine::field(v, "current", current);
  engine::field(v, "max", max);
  engine::field(v, "direction", direction);
  engine::field(v, "mode", mode);
  engine::field(v, "foregroundBar", foregroundBar);
  engine::field(v, "delayedBar", delayedBar);
  engine::field(v, "curveForegroundBar", curveForegroundBar);
  engine::field(v, "curveDelayBar", curveDelayBar);
  engine::field(v, "hasDelayBar", hasDelayBar);
  VisitProgressMotion(v, "_foregroundMotion", _foregroundMotion);
  VisitProgressMotion(v, "_delaybarMotion", _delaybarMotion);
}

void UniProgressBarTMP::visit(engine::FieldVisitor& v) {
  UniProgressBar::visit(v);
  engine::field(v, "text", text);
}

}  // namespace Forgeline::UniUI
