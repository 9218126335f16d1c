/*
 * Simulates ads as two slots, one per ad kind, that move forward only in pump. A load call starts
 * a countdown, pump turns it into a ready ad, a show call uses that ad up and puts it on the
 * presenter, and pump closes it later. Outcomes are queued in outbox_ and handed to the listener
 * at the end of pump, directly or through CallbackThread. Without engine frames or direct pump
 * calls nothing loads, closes or is reported. Analytics calls skip all this and go straight to the
 * log.
 */
#include "engine/sdk/sdk_simulator.h"

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/headless_ad_presenter.h"

namespace engine {
namespace {

// Drives the simulator from the frames of the engine that made the latest ad call.
class SdkSimulatorDriver final : public FrameSystem {
 public:
  // Weak, so the frame system does not keep the simulator alive; once it is gone, onPhase does
  // nothing.
  std::weak_ptr<SdkSimulator> simulator;
  void onPhase(FramePhase phase, Engine& engine) override {
    if (phase != FramePhase::Update) return;
    if (auto s = simulator.lock()) s->pump(engine.unscaledDeltaTime());
  }
};

float readSeconds(const PropertiesFile& p, std::string_view key, float fallback) {
  if (!p.has(key)) return fallback;
  std::string text = p.get(key);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: from_chars reads "2.5s" as 2.5 but stops at the "s", so the
  // fallback is used. Writing !(v >= 0) also rejects NaN, which v < 0 would let through.
  if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0)) {
    log::warn("sdk simulator: {} = \"{}\" is not a number of seconds; using {}", key, text, fallback);
    return fallback;
  }
  return v;
}

// Only the exact lower-case words count; "True" or "1" gives a warning and the fallback.
bool readFlag(const PropertiesFile& p, std::string_view key, bool fallback) {
  if (!p.has(key)) return fallback;
  std::string text = p.get(key);
  if (text == "true") return true;
  if (text == "false") return false;
  log::warn("sdk simulator: {} = \"{}\" is not true or false; using {}", key, text, fallback);
  return fallback;
}

std::string_view kindName(AdKind k) { return k == AdKind::RewardedVideo ? "rewarded video" : "interstitial"; }

}  // namespace

// One thread that makes the listener calls in order, as an SDK's own callback thread would.
class SdkSimulator::CallbackThread {
 public:
  CallbackThread() : thread_([this] { run(); }) {}
  // The join waits for calls already queued, because run returns only when the queue is empty.
  ~CallbackThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void post(std::function<void()> fn) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(fn));
    }
    wake_.notify_all();
  }
  void flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: run removes a call before making it, so busy_ covers the one
    // still running.
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping with nothing left
      auto fn = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      // Unlocked during the call, so post does not block behind a slow listener and the call
      // itself may post more.
      lock.unlock();
      fn();
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false, busy_ = false;
  // Declared last so that the mutex, conditions, queue and flags exist before run starts using
  // them.
  std::thread thread_;
};

SimulatorSettings SimulatorSettings::fromProperties(const PropertiesFile& p) {
  // The struct's own defaults serve as the fallbacks below, so a default is changed in one place.
  SimulatorSettings s;
  s.loadDelaySeconds = readSeconds(p, "simulator.load_delay_seconds", s.loadDelaySeconds);
  s.adSeconds = readSeconds(p, "simulator.ad_seconds", s.adSeconds);
  s.neverFill = readFlag(p, "simulator.never_fill", s.neverFill);
  s.failShow = readFlag(p, "simulator.fail_show", s.failShow);
  s.interstitialAutoload = readFlag(p, "simulator.interstitial_autoload", s.interstitialAutoload);
  if (p.has("simulator.callback_thread")) {
    std::string t = p.get("simulator.callback_thread");
    if (t == "worker")
      s.callbackThread = true;
    else if (t != "main")
      log::warn("sdk simulator: simulator.callback_thread = \"{}\" is not main or worker; using main", t);
  }
  return s;
}

// Members are initialised in declaration order, so settings_ can read properties_, which is
// already filled; the parameter has been moved from by then.
SdkSimulator::SdkSimulator(PropertiesFile properties, std::filesystem::path profileDir,
                           std::shared_ptr<AdPresenter> presenter, std::shared_ptr<const WallClock> clock)
    : properties_(std::move(properties)),
      settings_(SimulatorSettings::fromProperties(properties_)),
      presenter_(presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>()),
      analytics_(std::move(profileDir), std::move(clock)) {}

// Defined here because destroying the unique_ptr needs the complete CallbackThread type.
SdkSimulator::~SdkSimulator() = default;

std::shared_ptr<SdkSimulator> SdkSimulator::fromAssets(const std::filesystem::path& assetRoot,
                                                       const std::filesystem::path& profileDir,
                                                       std::shared_ptr<AdPresenter> presenter) {
  std::string error;
  auto props = PropertiesFile::read(assetRoot / kPropertiesResource, &error);
  if (!props) {
    log::warn("sdk simulator: {}; running with built-in timings and no ids", error);
    props = PropertiesFile{};
  }
  return std::make_shared<SdkSimulator>(std::move(*props), profileDir, std::move(presenter));
}

// Null brings back the headless presenter, so presenter_ is never null and its users need no
// check.
void SdkSimulator::setPresenter(std::shared_ptr<AdPresenter> presenter) {
  presenter_ = presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>();
}

// Repeated on init, load and show calls, so an engine that did not exist at the first call is
// still picked up by a later one.
void SdkSimulator::attachToEngine() {
  auto* e = Engine::currentOrNull();
  if (!e) return;
  auto self = weak_from_this();
  if (self.expired()) return;  // not owned by a shared_ptr: the owner pumps by hand
  e->ensureSystem<SdkSimulatorDriver>().simulator = self;
}

void SdkSimulator::setAndroidListener(std::shared_ptr<PublisherListener> listener) { listener_ = std::move(listener); }

void SdkSimulator::initSDK(std::string_view appId, std::string_view appKey) {
  initialized_ = true;
  log::info("sdk simulator: initialised for app \"{}\" (key of {} characters)", appId, appKey.size());
  attachToEngine();
}

void SdkSimulator::setSplashPlacementId(std::string_view placementId) { splash_ = std::string(placementId); }

// Counts ignored requests too. A request is accepted while an ad is on screen, since showing
// cleared ready, so the next ad can load behind it.
void SdkSimulator::requestLoad(Slot& s) {
  ++s.loadRequests;
  attachToEngine();
  if (s.loading || s.ready) return;  // one ad of each kind at a time
  s.loading = true;
  s.loadLeft = settings_.loadDelaySeconds;
}

// The caller gets no return value: success and refusal alike are posted and reach the listener at
// the next pump. A refused show leaves the slot as it was.
void SdkSimulator::requestShow(Slot& s, std::string_view placementKey) {
  attachToEngine();
  if (s.showing) {
    post(s.flag, kCodeShowFailed, "an ad is already showing");
    return;
  }
  if (!s.ready) {
    post(s.flag, kCodeShowFailed, "no ad ready");
    return;
  }
  // Cleared before the simulated failure, so the game must load again after it; interstitial
  // autoload runs only from finishShow.
  s.ready = false;
  if (settings_.failShow) {
    post(s.flag, kCodeShowFailed, "simulated show failure");
    return;
  }
  s.showing = true;
  s.shownFor = 0;
  s.placement = std::string(placementKey);
  log::info("sdk simulator: showing {} \"{}\"", kindName(s.kind), s.placement);
  presenter_->show({s.kind, s.placement, settings_.adSeconds});
  post(s.flag, kCodeShown);
}

// Only a rewarded video makes use of `watched`; an interstitial closes with the same code either
// way.
void SdkSimulator::finishShow(Slot& s, bool watched) {
  s.showing = false;
  presenter_->hide();
  bool rewarded = s.kind == AdKind::RewardedVideo && watched;
  log::info("sdk simulator: {} \"{}\" closed{}", kindName(s.kind), s.placement, rewarded ? " with the reward" : "");
  post(s.flag, rewarded ? kCodeClosedRewarded : kCodeClosed);
  if (s.kind == AdKind::Interstitial && settings_.interstitialAutoload) requestLoad(s);
}

void SdkSimulator::pump(float seconds) {
  for (Slot* s : {&video_, &interstitial_}) {
    if (s->loading) {
      // With a delay of 1 s and frames of 0.25 s the ad is ready on the fourth pump. A delay of 0
      // still waits for the next pump. This step comes before the show step, so an autoload
      // started by finishShow begins counting one pump later.
      s->loadLeft -= seconds;
      if (s->loadLeft <= 0) {
        s->loading = false;
        if (settings_.neverFill) {
          post(s->flag, kCodeLoadFailed, "no fill");
        } else {
          s->ready = true;
          post(s->flag, kCodeLoaded);
        }
      }
    }
    if (s->showing) {
      // Such a presenter gets no update call, and the ad counts as watched whatever its length.
      if (presenter_->instant()) {
        finishShow(*s, true);
        continue;
      }
      s->shownFor += seconds;
      AdView view{s->kind, s->placement, std::max(0.f, settings_.adSeconds - s->shownFor)};
      AdAction action = presenter_->update(view);
      if (action == AdAction::Click) post(s->flag, kCodeClicked);
      // A skip counts as watched only once the full time has passed: with a 5 s ad, skipping at 3
      // s closes it without the reward, but a skip in the frame that reaches 5 s still earns it.
      if (action == AdAction::Skip)
        finishShow(*s, s->shownFor >= settings_.adSeconds);
      else if (s->shownFor >= settings_.adSeconds)
        finishShow(*s, true);
    }
  }
  // Runs after both slots have moved on, so the listener sees their new state, such as
  // videoIsReady being true when the loaded code arrives.
  deliver();
}

void SdkSimulator::post(int flag, int code, std::optional<std::string> message) {
  outbox_.push_back({flag, code, std::move(message)});
}

void SdkSimulator::deliver() {
  if (outbox_.empty()) return;
  // Taken out before any call: a listener that shows an ad on hearing it is loaded posts into the
  // emptied outbox_, and that result goes out at the next pump instead of growing the list being
  // looped over.
  auto results = std::move(outbox_);
  outbox_.clear();
  // The local copy keeps the listener alive if it replaces itself during a call.
  auto listener = listener_;
  if (!listener) return;  // nobody registered: the results are lost, as with the SDK
  if (settings_.callbackThread) {
    // Started on first need. The queued calls hold copies of the listener and the result, so they
    // do not touch the simulator's state from the other thread.
    if (!thread_) thread_ = std::make_unique<CallbackThread>();
    for (auto& r : results)
      thread_->post([listener, r] { listener->onCallbackAdToOrlet(r.flag, r.code, r.message); });
  } else {
    for (auto& r : results) listener->onCallbackAdToOrlet(r.flag, r.code, r.message);
  }
}

// Covers only results that pump has already handed over; those still in outbox_ need a pump first.
void SdkSimulator::flushCallbacks() {
  if (thread_) thread_->flush();
}

// The placement id is ignored, as there is one slot per kind: loads for two ids share one ad.
void SdkSimulator::loadVideoAd(std::string_view) { requestLoad(video_); }
void SdkSimulator::showVideo(std::string_view placementKey) { requestShow(video_, placementKey); }
bool SdkSimulator::videoIsReady() { return video_.ready; }
void SdkSimulator::loadInterstitialAd(std::string_view) { requestLoad(interstitial_); }
void SdkSimulator::showInterstitialAd(std::string_view placementKey) { requestShow(interstitial_, placementKey); }
bool SdkSimulator::interstitialIsReady() { return interstitial_.ready; }
bool SdkSimulator::canShowInterstitial(const std::optional<std::string>&) {
  // Both checks are needed, because the next ad can become ready while one is still on screen, and
  // showing it then would fail.
  return interstitial_.ready && !interstitial_.showing;
}
void SdkSimulator::showPolicyPage() { log::info("sdk simulator: privacy policy page requested"); }
void SdkSimulator::closeSplashAd(bool close) { log::debug("sdk simulator: closeSplashAd({})", close); }
std::string SdkSimulator::getBasicConfigValueFromAssets(std::string_view key) { return properties_.get(key); }

void SdkSimulator::setLogEnabled(bool enabled) {
  logEnabled_ = enabled;
  analytics_.append("setLogEnabled", {{"enabled", enabled}});
}
// Cloud values are properties named "cloud.<key>".
std::string SdkSimulator::getCloudConfig(std::string_view key, std::string_view defaultValue) {
  return properties_.get("cloud." + std::string(key), defaultValue);
}
void SdkSimulator::onEnterGame() { analytics_.append("onEnterGame"); }
void SdkSimulator::onEnterLaunchLoading() { analytics_.append("onEnterLaunchLoading"); }
void SdkSimulator::onUserGuideStep(std::string_view step) { analytics_.append("onUserGuideStep", {{"step", step}}); }
// Stored as a JSON number, while the level calls below store their level as text.
void SdkSimulator::setUserLevel(std::int32_t level) { analytics_.append("setUserLevel", {{"level", level}}); }
void SdkSimulator::startLevel(std::string_view level) { analytics_.append("startLevel", {{"level", level}}); }
void SdkSimulator::finishLevel(std::string_view level) { analytics_.append("finishLevel", {{"level", level}}); }
void SdkSimulator::failLevel(std::string_view level) { analytics_.append("failLevel", {{"level", level}}); }
void SdkSimulator::event(std::string_view eventId) { analytics_.append("event", {{"event", eventId}}); }

void SdkSimulator::eventMap(std::string_view eventId, std::string_view attributes) {
  // With exceptions turned off, bad JSON comes back as a discarded value. That, or valid JSON such
  // as "[1]" that is not an object, is kept as plain text under another key, so the event is still
  // recorded.
  auto parsed = nlohmann::ordered_json::parse(attributes.begin(), attributes.end(), nullptr, false);
  nlohmann::ordered_json fields = {{"event", eventId}};
  if (!parsed.is_discarded() && parsed.is_object()) {
    fields["attributes"] = std::move(parsed);
  } else {
    log::warn("sdk simulator: attributes of event \"{}\" are not a JSON object: {}", eventId, attributes);
    fields["attributesText"] = attributes;
  }
  analytics_.append("eventMap", fields);
}

}  // namespace engine
