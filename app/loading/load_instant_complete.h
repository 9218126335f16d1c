#pragma once
// Switches to the new scene as soon as the load has finished.
#include "app/loading/iload_complete.h"

namespace Forgeline::Loading {

class LoadInstantComplete final : public ILoadComplete {
 public:
  // Hides the tip, stops the tip routines, fades the bar out and starts the switch.
  void OnFinish(ILoading& iLoad) override;
  void Setup() override {}
};

}  // namespace Forgeline::Loading
