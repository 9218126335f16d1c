/*
 * Runs the loading screen around an asynchronous scene load. Every Load overload ends in begin,
 * which prepares the screen, starts the operation with activation held back and passes the waited
 * work to Finish. Finish calls the completion handler, and the handler calls LoadNextScene, whose
 * routine allows activation and fades the screen away. The visual steps are per-frame routines
 * held in disposable slots, where a new one cancels its predecessor. `loadSerial_` ties coroutines
 * to their load, and `_lerpValue` feeds both the bar and the percentage.
 */
#include "app/loading/loader.h"

#include <algorithm>
#include <cmath>

#include "app/loading/load_any_key_complete.h"
#include "app/loading/load_instant_complete.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/rx/cancellation.h"
#include "engine/rx/frame_loop.h"
#include "engine/rx/frame_streams.h"
#include "foundation/random_faster.h"

namespace Forgeline::Loading {

VG_REGISTER_COMPONENT(Loader);

namespace {

// Kinds of the authored completion handler.
enum class HandlerKind : int { None = 0, Instant = 1, AnyKey = 2 };
constexpr engine::EnumEntry kHandlerKinds[] = {{"None", 0}, {"Instant", 1}, {"AnyKey", 2}};

// A failed action is reported here and counts as finished.
// A task that has already finished, for a load that waits for nothing.
engine::Task<void> finished() { co_return; }

// The action is taken by value so that the coroutine frame owns it while it runs.
engine::Task<void> runAction(Loader::Action action) {
  try {
    co_await engine::async::run(std::move(action));
  } catch (const std::exception& e) {
    engine::log::error("loading: a waited action failed: {}", e.what());
  }
}

}  // namespace

// `any` is kept apart from the lists because a caller may pass an empty list; such a load still
// goes through WaitAll, which finds nothing to wait for and clears the pause.
struct Loader::Waits {
  bool any = false;  // false: the variant without actions or tasks
  std::vector<Action> actions;
  std::vector<engine::Task<void>> tasks;
};

// The overloads differ only in what they fill in: Single is the default mode, an empty sub-scene
// means none, and a list of actions or tasks sets `any`.
void Loader::Load(std::string_view scene, SceneLoadedHandler h) { begin(scene, Mode::Single, {}, h, {}); }
void Loader::Load(std::string_view scene, SceneLoadedHandler h, std::vector<Action> actions) {
  begin(scene, Mode::Single, {}, h, {true, std::move(actions), {}});
}
void Loader::Load(std::string_view scene, SceneLoadedHandler h, std::vector<engine::Task<void>> tasks) {
  begin(scene, Mode::Single, {}, h, {true, {}, std::move(tasks)});
}
void Loader::Load(std::string_view scene, Mode mode, SceneLoadedHandler h) { begin(scene, mode, {}, h, {}); }
void Loader::Load(std::string_view scene, Mode mode, SceneLoadedHandler h, std::vector<Action> actions) {
  begin(scene, mode, {}, h, {true, std::move(actions), {}});
}
void Loader::Load(std::string_view scene, Mode mode, SceneLoadedHandler h, std::vector<engine::Task<void>> tasks) {
  begin(scene, mode, {}, h, {true, {}, std::move(tasks)});
}
void Loader::Load(std::string_view scene, std::string_view subScene, SceneLoadedHandler h) {
  begin(scene, Mode::Single, subScene, h, {});
}
void Loader::Load(std::string_view scene, std::string_view subScene, SceneLoadedHandler h, std::vector<Action> actions) {
  begin(scene, Mode::Single, subScene, h, {true, std::move(actions), {}});
}
void Loader::Load(std::string_view scene, std::string_view subScene, SceneLoadedHandler h,
                  std::vector<engine::Task<void>> tasks) {
  begin(scene, Mode::Single, subScene, h, {true, {}, std::move(tasks)});
}
void Loader::Load(std::string_view scene, Mode mode, std::string_view subScene, SceneLoadedHandler h,
                  std::vector<Action> actions) {
  begin(scene, mode, subScene, h, {true, std::move(actions), {}});
}
void Loader::Load(std::string_view scene, Mode mode, std::string_view subScene, SceneLoadedHandler h,
                  std::vector<engine::Task<void>> tasks) {
  begin(scene, mode, subScene, h, {true, {}, std::move(tasks)});
}

void Loader::begin(std::string_view scene, Mode mode, std::string_view subScene,
                   const SceneLoadedHandler& onSceneLoaded, Waits waits) {
  // Registered before the operation exists, so the handler cannot miss the load it was passed for.
  if (onSceneLoaded) LoaderUtility::RegisterOnLoaded(onSceneLoaded);
  setupScreen();
  _finishLoad = false;
  _operation = LoaderUtility::LoadAsync(scene, mode);
  // Activation stays off until SwitchRoutine allows it; otherwise the new scene could replace this
  // one before the waits and the completion handler are through.
  _operation->setAllowSceneActivation(false);
  _isOperationStarted = true;
  _subOperation.reset();
  if (!subScene.empty()) {
    // The sub-scene is loaded additively so that it joins the main scene and does not replace it.
    _subOperation = LoaderUtility::LoadAsync(subScene, Mode::Additive);
    _subOperation->setAllowSceneActivation(false);
  }
  // While set, the simulated bar only creeps. It is cleared below when there is nothing to wait
  // for, otherwise by WaitAll.
  _pause = true;
  // A newer load raises the serial, so coroutines of an older one see a mismatch when they resume
  // and leave the shared state alone.
  const std::uint64_t load = ++loadSerial_;
  engine::log::info("loading screen up for \"{}\"", scene);

  engine::Task<void> waited = finished();
  if (waits.any) {
    std::vector<engine::Task<void>> tasks = std::move(waits.tasks);
    for (auto& a : waits.actions) tasks.push_back(runAction(std::move(a)));
    waited = WaitAll(std::move(tasks), load, true);
  } else {
    _pause = false;
  }
  Finish(std::move(waited), load);
}

// Awaits the tasks in list order. A failed task is logged and the rest are still awaited, so one
// failure cannot hold up the loading screen.
engine::Task<void> Loader::WaitAll(std::vector<engine::Task<void>> tasks, std::uint64_t load, bool clearsPause) {
  engine::Ref<Loader> self(this);
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (const std::exception& e) {
      engine::log::error("loading: a waited task failed: {}", e.what());
    }
  }
  // The Ref is tested before the member is read, because the loader may have been destroyed during
  // the waits.
  if (clearsPause && self && load == loadSerial_) _pause = false;
}

engine::Task<void> Loader::Finish(engine::Task<void> waits, std::uint64_t load) {
  engine::Ref<Loader> self(this);
  // Started before the first await so that the bar already moves while the waited work runs.
  engine::Task<void> simulated = loadingType == ELoadingType::Fake ? Simulate(load) : finished();
  co_await waits;
  co_await simulated;
  // Both awaits may span many frames, in which the loader can die or begin another load;
  // `_finishLoad` then keeps the handler to one call per load.
  if (!self || load != loadSerial_ || _finishLoad) co_return;
  _finishLoad = true;
  LoadComplete().OnFinish(*this);
  // The handler goes first: an instant one has already queued the main scene's switch when the
  // sub-scene is allowed to activate.
  if (_subOperation) _subOperation->setAllowSceneActivation(true);
}

// Here the speed acts as a duration: unpaused, a value of 2 fills the bar in about two seconds.
// Paused at a value of 1, the bar needs about 2.1 seconds to reach 0.42, 4.6 more to 0.8 and 3
// more to 0.95, where it holds until the pause is cleared.
engine::Task<void> Loader::Simulate(std::uint64_t load) {
  engine::Ref<Loader> self(this);
  _lerpValue = 0;
  while (_lerpValue < 1) {
    const float step = frameTime() / speed();
    if (!_pause)
      _lerpValue += step;
    else if (_lerpValue < 0.42f)
      _lerpValue += step / 5;
    else if (_lerpValue < 0.8f)
      _lerpValue += step / 12;
    else if (_lerpValue < 0.95f)
      _lerpValue += step / 20;
    co_await engine::async::NextFrame{};
    // Checked right after each resume, before the loop condition reads a member.
    if (!self || load != loadSerial_) co_return;
  }
}

void Loader::UnLoad(std::string_view scene, std::vector<Action> actions) {
  auto op = LoaderUtility::UnloadAsync(scene);
  // The lambda captures nothing on purpose: captures live in the lambda object, which is gone
  // after this statement, whereas parameters are copied into the coroutine frame.
  [](std::shared_ptr<engine::SceneLoadOperation> op, std::vector<Action> actions) -> engine::Task<void> {
    engine::async::WaitUntil unloaded{[op] { return op->isDone(); }};  // named: see bridge_data.cpp
    co_await unloaded;
    // The actions run one after another, each starting when the one before has ended, and not
    // before the unload is done.
    for (auto& a : actions) co_await runAction(std::move(a));
  }(std::move(op), std::move(actions));
}

// The same scheme for tasks: they are awaited in order after the unload, and a failure is logged
// without skipping those behind it.
void Loader::UnLoad(std::string_view scene, std::vector<engine::Task<void>> tasks) {
  auto op = LoaderUtility::UnloadAsync(scene);
  [](std::shared_ptr<engine::SceneLoadOperation> op, std::vector<engine::Task<void>> tasks) -> engine::Task<void> {
    engine::async::WaitUntil unloaded{[op] { return op->isDone(); }};
    co_await unloaded;
    for (auto& t : tasks) {
      try {
        co_await t;
      } catch (const std::exception& e) {
        engine::log::error("loading: a waited task failed: {}", e.what());
      }
    }
  }(std::move(op), std::move(tasks));
}

void Loader::setupScreen() {
  if (fadeImageCanvas) {
    fadeImageCanvas->setAlpha(1);
    // Alpha is set to full first, so the picture starts opaque and then fades out to show the
    // loading screen.
    replace(disposableFadeOut_, FadeOutCanvas(fadeImageCanvas, 0));
  }
  if (isProcessBar) {
    if (processBar) processBar->setFillAmount(0);
    if (canvasGroupProcessBar) canvasGroupProcessBar->setAlpha(1);
  }
  LoadComplete().Setup();
  if (isDisplayTextProcess && processText) writePercent(std::min(_lerpValue, 1.f));
  if (isTip && tipText) replace(disposableTips_, TipRoutine());
  // The root is switched on last, once the bar, the prompt and the text have been set for this
  // load.
  if (rootUi) rootUi->setActive(true);
}

void Loader::everyFrame() {
  if (!_isOperationStarted || !_operation) return;
  // The test for an active root makes this happen once per failure, since the branch itself
  // switches the root off.
  if (!_operation->error().empty() && rootUi && rootUi->activeSelf()) {
    // The scene cannot be loaded: take the screen down and stay where we are.
    engine::log::error("loading screen: {}; staying in this scene", _operation->error());
    rootUi->setActive(false);
    disposableTips_.dispose();
    disposableWaitTips_.dispose();
    disposableFadeOut_.dispose();
    return;
  }
  if (loadingType == ELoadingType::Async) {
    // The offset lets the bar fill while activation is held back: a progress of 0.9 aims at 1. A
    // progress of 1 aims at 1.1, which is why the percentage is clamped.
    const float target = _operation->progress() + 0.1f;
    // Closes a share of the gap each frame. With a frame of 0.02 seconds and a speed of 5 the
    // share is a tenth, so 0.5 moves to 0.55 on its way to 1; the cap stops a long frame from
    // overshooting.
    _lerpValue += (target - _lerpValue) * std::min(1.f, frameTime() * speed());
  }
  if (isProcessBar && processBar) processBar->setFillAmount(_lerpValue);
  if (!_finishLoad && isDisplayTextProcess && processText) writePercent(std::min(_lerpValue, 1.f));
}

void Loader::writePercent(float fraction) {
  // Rounds to the nearest whole number, so 0.426 is shown as 43.
  processText->setText(engine::format(processTemplate, static_cast<long>(std::lround(fraction * 100))));
}

float Loader::frameTime() const {
  auto* e = engine::Engine::currentOrNull();
  // Unscaled time keeps the screen moving when the game's time scale is zero. Without an engine
  // the time is 0 and nothing advances.
  return e ? e->unscaledDeltaTime() : 0.f;
}

// A speed of 0 from bad scene data would divide by zero; the editor's range holds.
float Loader::speed() const { return std::clamp(value, 0.5f, 10.f); }

Flowlet::Disposable Loader::run(LoadingRoutine routine) {
  if (!routine) return {};
  Flowlet::CancellationSource cancel;
  // The token is tested ahead of the routine, so a cancelled routine does not take another step.
  // That matters because the routines hold a bare `this`.
  Flowlet::FrameLoop::main().start([token = cancel.token(), routine = std::move(routine)]() mutable {
    return !token.isCancellationRequested() && routine();
  });
  return cancel;
}

void Loader::replace(Flowlet::Disposable& slot, LoadingRoutine routine) {
  // The old routine is cancelled before the new one is started, so two never drive the same slot's
  // target together.
  slot.dispose();
  slot = run(std::move(routine));
}

// Waits `delay` seconds of unscaled time, then moves the group's alpha a frame's worth of the
// speed each frame until it is fully out (or in).
LoadingRoutine Loader::fade(engine::Ref<engine::CanvasGroup> group, float delay, bool in) {
  return [this, group, delay, in, waited = 0.f]() mutable {
    if (!group) return false;
    if (waited < delay) {
      waited += frameTime();
      return true;
    }
    const float target = in ? 1.f : 0.f;
    // Exact comparison works because the clamp below lands on 0 or 1 precisely. From alpha 1 with
    // a speed of 2 and frames of 0.25 seconds, the values are 0.5 and then 0.
    if (group->getAlpha() == target) return false;
    const float step = frameTime() * (in ? fadeInSpeed : fadeOutSpeed);
    group->setAlpha(in ? std::min(1.f, group->getAlpha() + step) : std::max(0.f, group->getAlpha() - step));
    return group->getAlpha() != target;
  };
}

LoadingRoutine Loader::FadeOutCanvas(engine::Ref<engine::CanvasGroup> group, float delay) {
  return fade(std::move(group), delay, false);
}

LoadingRoutine Loader::FadeInCanvas(engine::Ref<engine::CanvasGroup> group, float delay) {
  return fade(std::move(group), delay, true);
}

void Loader::FadeOutProcessBar() {
  // Uses the same slot as the picture's fade from setupScreen, so a picture fade still under way
  // is cancelled here.
  if (isProcessBar && canvasGroupProcessBar) replace(disposableFadeOut_, FadeOutCanvas(canvasGroupProcessBar, timeFadeProcessBar));
}

void Loader::SetActiveTip(bool state) {
  if (isTip && tipText) tipText->gameObject().setActive(state);
}

LoadingRoutine Loader::TipRoutine() {
  if (!tipText || !isTip || _tips.empty()) return nullptr;
  // The direction is copied when the routine is made, and despite its name a true `_isTipFadeOut`
  // selects the fade-in. Fades and waits start each other in turn: fade in, wait `timePerTip`,
  // fade out, wait 0.75 seconds, then a new tip.
  return [this, fadingIn = _isTipFadeOut, written = false]() mutable {
    if (!tipText) return false;
    engine::Color c = tipText->getColor();
    const float step = frameTime() * tipFadeSpeed;
    if (fadingIn) {
      // The text is chosen once per fade-in; without this flag the tip would change on every
      // frame.
      if (!written) {
        written = true;
        auto& rng = Forgeline::Utility::RandomInstance::This();
        tipText->setText(_tips[static_cast<std::size_t>(rng.Next(0, static_cast<int>(_tips.size())))]);
      }
      if (c.a < 1) {
        c.a += step;
        tipText->setColor(c);
        return true;
      }
      replace(disposableWaitTips_, WaitTipRoutine(timePerTip));
      return false;
    }
    if (c.a > 0) {
      c.a -= step;
      tipText->setColor(c);
      return true;
    }
    // Reached once the text is fully transparent, so the player does not see it being emptied.
    tipText->setText("");
    replace(disposableWaitTips_, WaitTipRoutine(0.75f));
    return false;
  };
}

LoadingRoutine Loader::WaitTipRoutine(float seconds) {
  return [this, seconds, first = true, waited = 0.f]() mutable {
    if (first) {
      first = false;
      // The direction flips on the wait's first step and not when it is created, so a wait
      // cancelled before it runs leaves the order of fades as it was.
      _isTipFadeOut = !_isTipFadeOut;
    }
    if (waited < seconds) {
      waited += frameTime();
      return true;
    }
    replace(disposableTips_, TipRoutine());
    return false;
  };
}

void Loader::LoadNextScene() { replace(disposableNextScene_, SwitchRoutine()); }

LoadingRoutine Loader::SwitchRoutine() {
  // The first step allows activation and covers the view with the picture, the following steps
  // fade the picture, and the last one takes the screen down. Cutting the bar's alpha to 0 hides
  // it even if its own fade is unfinished.
  return [this, first = true]() mutable {
    if (first) {
      first = false;
      if (_operation) {
        _operation->setAllowSceneActivation(true);
        engine::log::info("loading screen: switching to \"{}\"", _operation->sceneName());
      }
      if (fadeImageCanvas) fadeImageCanvas->setAlpha(1);
      if (isProcessBar && canvasGroupProcessBar) canvasGroupProcessBar->setAlpha(0);
      return true;
    }
    if (fadeImageCanvas && fadeImageCanvas->getAlpha() > 0) {
      // Removing the picture reveals the new scene, hence `fadeInSpeed`: at a speed of 2 it takes
      // half a second.
      fadeImageCanvas->setAlpha(std::max(0.f, fadeImageCanvas->getAlpha() - frameTime() * fadeInSpeed));
      return true;
    }
    if (rootUi) rootUi->setActive(false);
    // All four slots are released, this routine's own included, so nothing goes on animating a
    // hidden screen.
    disposableTips_.dispose();
    disposableWaitTips_.dispose();
    disposableFadeOut_.dispose();
    disposableNextScene_.dispose();
    return false;
  };
}

// A handler of the right kind is kept, because it may carry fields read from the scene data; a new
// one would lose its prompt and tap button.
void Loader::InitializeLoadComplete() {
  if (completeType == ECompleteType::Instant) {
    if (!dynamic_cast<LoadInstantComplete*>(_loadComplete.get())) _loadComplete = std::make_shared<LoadInstantComplete>();
  } else {
    if (!dynamic_cast<LoadAnyKeyComplete*>(_loadComplete.get())) _loadComplete = std::make_shared<LoadAnyKeyComplete>();
  }
}

ILoadComplete& Loader::LoadComplete() {
  // Covers a Load that arrives before start has run; both branches of the call leave a handler in
  // place.
  if (!_loadComplete) InitializeLoadComplete();
  return *_loadComplete;
}

void Loader::start() {
  if (tipText) tipText->gameObject().setActive(isTip);
  transform().setAsLastSibling();
  InitializeLoadComplete();
  // The subscription is stored because its callback uses `this` and has to be ended in onDestroy.
  _disposeUpdatePerFrame = Flowlet::everyUpdate().subscribe([this](std::int64_t) { everyFrame(); });
}

void Loader::onDestroy() {
  // Each of these refers back to this component through a bare pointer and would otherwise be
  // called after it is gone.
  for (auto* d : {&disposableTips_, &disposableWaitTips_, &disposableNextScene_, &disposableFadeOut_,
                  &_disposeUpdatePerFrame})
    d->dispose();
}

void Loader::visit(engine::FieldVisitor& v) {
  engine::field(v, "loadingType", loadingType);
  engine::field(v, "completeType", completeType);
  engine::field(v, "value", value);
  engine::field(v, "fadeInSpeed", fadeInSpeed);
  engine::field(v, "fadeOutSpeed", fadeOutSpeed);
  engine::field(v, "isTip", isTip);
  engine::field(v, "timePerTip", timePerTip);
  engine::field(v, "tipFadeSpeed", tipFadeSpeed);
  engine::field(v, "tipText", tipText);
  engine::field(v, "isProcessBar", isProcessBar);
  engine::field(v, "processBar", processBar);
  engine::field(v, "isDisplayTextProcess", isDisplayTextProcess);
  engine::field(v, "processText", processText);
  engine::field(v, "processTemplate", processTemplate);
  engine::field(v, "canvasGroupProcessBar", canvasGroupProcessBar);
  engine::field(v, "timeFadeProcessBar", timeFadeProcessBar);
  engine::field(v, "rootUi", rootUi);
  engine::field(v, "fadeImageCanvas", fadeImageCanvas);
  engine::field(v, "canvasLoading", canvasLoading);
  // The configured completion handler with its own fields.
  if (v.beginRecord("loadComplete")) {
    // The kind is derived from the handler at hand, so the visitor is first shown the present
    // state and may then change it.
    int kind = static_cast<int>(HandlerKind::None);
    if (dynamic_cast<LoadInstantComplete*>(_loadComplete.get())) kind = static_cast<int>(HandlerKind::Instant);
    if (dynamic_cast<LoadAnyKeyComplete*>(_loadComplete.get())) kind = static_cast<int>(HandlerKind::AnyKey);
    v.enumeration("kind", kind, kHandlerKinds);
    // The handler is replaced only when its kind differs, so fields already set on a matching one
    // survive another visit.
    if (!v.reading()) {
      if (kind == static_cast<int>(HandlerKind::None))
        _loadComplete.reset();
      else if (kind == static_cast<int>(HandlerKind::Instant) && !dynamic_cast<LoadInstantComplete*>(_loadComplete.get()))
        _loadComplete = std::make_shared<LoadInstantComplete>();
      else if (kind == static_cast<int>(HandlerKind::AnyKey) && !dynamic_cast<LoadAnyKeyComplete*>(_loadComplete.get()))
        _loadComplete = std::make_shared<LoadAnyKeyComplete>();
    }
    // Comes after the exchange so that the prompt, button and delay land on the handler that
    // stays.
    if (auto* anyKey = dynamic_cast<LoadAnyKeyComplete*>(_loadComplete.get())) anyKey->visit(v);
    v.endRecord();
  }
}

}  // namespace Forgeline::Loading
