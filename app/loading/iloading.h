#pragma once
// The loader as its completion handlers see it.
#include <functional>

#include "engine/core/object.h"
#include "engine/rx/disposable.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace Forgeline::Loading {

class ILoadComplete;

// A frame-by-frame routine: one step per frame until it answers false.
using LoadingRoutine = std::function<bool()>;

class ILoading {
 public:
  virtual ~ILoading() = default;
  virtual bool IsTip() const = 0;
  virtual void SetActiveTip(bool state) = 0;
  virtual bool IsProcessBar() const = 0;
  virtual engine::Label* TipText() const = 0;
  virtual engine::CanvasGroup* CanvasGroupProcessBar() const = 0;
  virtual float TimeFadeProcessBar() const = 0;
  // Made first when there is none.
  virtual ILoadComplete& LoadComplete() = 0;
  virtual void LoadNextScene() = 0;
  // The fade of `group` to transparent after `delay` seconds, not yet started.
  virtual LoadingRoutine FadeOutCanvas(engine::Ref<engine::CanvasGroup> group, float delay) = 0;
  virtual void FadeOutProcessBar() = 0;
  virtual Flowlet::Disposable DisposableTips() const = 0;
  virtual Flowlet::Disposable DisposableWaitTips() const = 0;
  virtual Flowlet::Disposable DisposableNextScene() const = 0;
};

}  // namespace Forgeline::Loading
