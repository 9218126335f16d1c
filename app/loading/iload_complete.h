#pragma once
// What a loader calls when its load has finished: the handler decides when the new scene may
// activate.
namespace Forgeline::Loading {

class ILoading;

class ILoadComplete {
 public:
  virtual ~ILoadComplete() = default;
  virtual void OnFinish(ILoading& iLoad) = 0;
  // Called at the start of every load.
  virtual void Setup() = 0;
};

}  // namespace Forgeline::Loading
