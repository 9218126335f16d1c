#pragma once
// Forgeline.Loading.Loader: loads the next scene asynchronously behind a loading screen. It starts
// the engine's load with activation held back, moves a progress bar by the real load progress
// (Async) or a simulated one (Fake), optionally writes a percentage and rotating tips, fades a
// full-screen cover, waits until the progress has run out and every action or task handed over
// has finished, and then lets its completion handler switch to the new scene.
//
// Every screen element is optional. The progress moves by each frame's real (unscaled) frame time.
// An action or task that fails is logged and counts as finished, so a load never hangs on it.
//
//   {"type": "Loader", "loadingType": "Fake", "isProcessBar": true, "processBar": {"ref": "fill"},
//    "rootUi": {"ref": "root"}, "fadeImageCanvas": {"ref": "cover"}}
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/loading/iload_complete.h"
#include "app/loading/iloading.h"
#include "app/loading/loader_utility.h"
#include "app/loading/loading_types.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Forgeline::Loading {

class Loader : public engine::Component, public ILoading {
  VG_COMPONENT(Loader)
 public:
  using Action = std::function<void()>;
  using Mode = engine::LoadSceneMode;

  // Settings (scene data).
  ELoadingType loadingType = ELoadingType::Fake;
  ECompleteType completeType = ECompleteType::Instant;
  float value = 3;         // 0.5 to 10: divisor of the fake step, factor of the real-progress smoothing
  float fadeInSpeed = 2;   // 0.5 to 7: alpha per second with which the cover clears at the switch
  float fadeOutSpeed = 2;  // 0.5 to 7: the cover at load start and the bar at the end
  bool isTip = false;
  float timePerTip = 1.5f;  // 1 to 60 seconds
  float tipFadeSpeed = 2;   // 0.5 to 5
  engine::Ref<engine::Label> tipText;
  bool isProcessBar = false;
  engine::Ref<engine::Image> processBar;
  bool isDisplayTextProcess = false;
  engine::Ref<engine::Label> processText;
  std::string processTemplate = "Loading {0}%";
  engine::Ref<engine::CanvasGroup> canvasGroupProcessBar;
  float timeFadeProcessBar = 0.2f;
  engine::Ref<engine::GameObject> rootUi;
  engine::Ref<engine::CanvasGroup> fadeImageCanvas;
  engine::Ref<engine::Canvas> canvasLoading;  // "Canvas contains loading bar!"; not read

  // Loads; each returns at once and goes on at the frame's update steps.
  void Load(std::string_view scene, SceneLoadedHandler onSceneLoaded);
  void Load(std::string_view scene, SceneLoadedHandler onSceneLoaded, std::vector<Action> actions);
  void Load(std::string_view scene, SceneLoadedHandler onSceneLoaded, std::vector<engine::Task<void>> tasks);
  void Load(std::string_view scene, Mode mode, SceneLoadedHandler onSceneLoaded);
  void Load(std::string_view scene, Mode mode, SceneLoadedHandler onSceneLoaded, std::vector<Action> actions);
  void Load(std::string_view scene, Mode mode, SceneLoadedHandler onSceneLoaded, std::vector<engine::Task<void>> tasks);
  void Load(std::string_view scene, std::string_view subScene, SceneLoadedHandler onSceneLoaded);
  void Load(std::string_view scene, std::string_view subScene, SceneLoadedHandler onSceneLoaded,
            std::vector<Action> actions);
  void Load(std::string_view scene, std::string_view subScene, SceneLoadedHandler onSceneLoaded,
            std::vector<engine::Task<void>> tasks);
  void Load(std::string_view scene, Mode mode, std::string_view subScene, SceneLoadedHandler onSceneLoaded,
            std::vector<Action> actions);
  void Load(std::string_view scene, Mode mode, std::string_view subScene, SceneLoadedHandler onSceneLoaded,
            std::vector<engine::Task<void>> tasks);
  // Unloads the scene, then waits for the actions (or tasks); touches no screen element.
  void UnLoad(std::string_view scene, std::vector<Action> actions);
  void UnLoad(std::string_view scene, std::vector<engine::Task<void>> tasks);

  void InitializeTips(std::vector<std::string> tips) { _tips = std::move(tips); }
  // The fade of `group` to opaque at fadeInSpeed after `delay` seconds, not yet started.
  LoadingRoutine FadeInCanvas(engine::Ref<engine::CanvasGroup> group, float delay);

  // ILoading
  bool IsTip() const override { return isTip; }
  void SetActiveTip(bool state) override;
  bool IsProcessBar() const override { return isProcessBar; }
  engine::Label* TipText() const override { return tipText.get(); }
  engine::CanvasGroup* CanvasGroupProcessBar() const override { return canvasGroupProcessBar.get(); }
  float TimeFadeProcessBar() const override { return timeFadeProcessBar; }
  ILoadComplete& LoadComplete() override;
  void LoadNextScene() override;
  LoadingRoutine FadeOutCanvas(engine::Ref<engine::CanvasGroup> group, float delay) override;
  void FadeOutProcessBar() override;
  Flowlet::Disposable DisposableTips() const override { return disposableTips_; }
  Flowlet::Disposable DisposableWaitTips() const override { return disposableWaitTips_; }
  Flowlet::Disposable DisposableNextScene() const override { return disposableNextScene_; }
  Flowlet::Disposable DisposableFadeOut() const { return disposableFadeOut_; }
  // Replaces the completion handler (a configured one is authored as "loadComplete").
  void SetLoadComplete(std::shared_ptr<ILoadComplete> handler) { _loadComplete = std::move(handler); }

  // State, for the screen and tests.
  float Progress() const { return _lerpValue; }
  bool Paused() const { return _pause; }
  bool Finished() const { return _finishLoad; }
  const std::shared_ptr<engine::SceneLoadOperation>& Operation() const { return _operation; }

  void start() override;
  void onDestroy() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  struct Waits;
  void begin(std::string_view scene, Mode mode, std::string_view subScene, const SceneLoadedHandler& onSceneLoaded,
             Waits waits);
  void InitializeLoadComplete();
  void setupScreen();
  void everyFrame();
  void writePercent(float fraction);
  float frameTime() const;
  float speed() const;
  Flowlet::Disposable run(LoadingRoutine routine);
  LoadingRoutine fade(engine::Ref<engine::CanvasGroup> group, float delay, bool in);
  void replace(Flowlet::Disposable& slot, LoadingRoutine routine);
  LoadingRoutine TipRoutine();
  LoadingRoutine WaitTipRoutine(float seconds);
  LoadingRoutine SwitchRoutine();
  engine::Task<void> Finish(engine::Task<void> waits, std::uint64_t load);
  engine::Task<void> WaitAll(std::vector<engine::Task<void>> tasks, std::uint64_t load, bool clearsPause);
  engine::Task<void> Simulate(std::uint64_t load);

  std::shared_ptr<ILoadComplete> _loadComplete;
  Flowlet::Disposable disposableTips_, disposableWaitTips_, disposableNextScene_, disposableFadeOut_;
  Flowlet::Disposable _disposeUpdatePerFrame;
  std::shared_ptr<engine::SceneLoadOperation> _operation, _subOperation;
  bool _isOperationStarted = false;
  bool _finishLoad = false;
  bool _isTipFadeOut = true;
  std::vector<std::string> _tips;
  float _lerpValue = 0;
  bool _pause = false;
  std::uint64_t loadSerial_ = 0;  // a newer load's waits take over from an older one's
};

}  // namespace Forgeline::Loading
