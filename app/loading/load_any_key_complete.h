#pragma once
// Waits for a tap before switching: the prompt shows timeFade seconds after the load finished and
// the tap button becomes interactable; the first tap switches, later ones do nothing.
//
// Authored on the loader: "loadComplete": {"kind": "AnyKey", "timeFade": 0.25,
//                                          "objectAnyKey": {"ref": "prompt"}, "detect": {"ref": "tap"}}
#include <memory>

#include "app/loading/iload_complete.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace Forgeline::Loading {

class LoadAnyKeyComplete final : public ILoadComplete {
 public:
  float timeFade = 0.25f;
  engine::Ref<engine::GameObject> objectAnyKey;
  engine::Ref<engine::Button> detect;

  // Without a tap button nothing could ever switch, so such a handler switches at once.
  void OnFinish(ILoading& iLoad) override;
  // Hides the prompt.
  void Setup() override;
  void visit(engine::FieldVisitor& v);

 private:
  // Gone with the handler (and so with its loader): a tap after that does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Forgeline::Loading
