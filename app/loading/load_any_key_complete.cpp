/*
 * Ends a load in two stages. OnFinish stops the tips, fades the bar and arms the tap button; the
 * tap then hides the prompt and asks the loader to switch. Setup also runs at the start of a load,
 * so a prompt left from an earlier one is hidden.
 */
#include "app/loading/load_any_key_complete.h"

#include "app/loading/iloading.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/timer_service.h"

namespace Forgeline::Loading {

void LoadAnyKeyComplete::OnFinish(ILoading& iLoad) {
  if (objectAnyKey) {
    engine::Ref<engine::GameObject> prompt = objectAnyKey;
    engine::Engine::current().timers().after(*objectAnyKey, timeFade, [prompt] {
      if (prompt) prompt->setActive(true);
    });
  }
  iLoad.SetActiveTip(false);
  iLoad.DisposableTips().dispose();
  iLoad.DisposableWaitTips().dispose();
  iLoad.FadeOutProcessBar();
  if (!detect) {
    engine::log::warn("loading: the tap-to-continue handler has no tap button; switching at once");
    iLoad.LoadNextScene();
    return;
  }
  engine::Ref<engine::Button> button = detect;
  ILoading* loading = &iLoad;
  // The listener keeps bare pointers to the handler and the loader, so this token has to be tested
  // before either is touched.
  std::weak_ptr<bool> alive = alive_;
  button->onClick.addListener(*button, [this, button, loading, alive] {
    if (alive.expired()) return;
    Setup();
    loading->LoadNextScene();
    if (button) {
      // Removing the listener makes the tap count once and keeps listeners from piling up over
      // several loads.
      button->onClick.removeAllListeners();
      button->setInteractable(false);
    }
  });
  button->setInteractable(true);
}

void LoadAnyKeyComplete::Setup() {
  if (objectAnyKey) objectAnyKey->setActive(false);
}

void LoadAnyKeyComplete::visit(engine::FieldVisitor& v) {
  engine::field(v, "timeFade", timeFade);
  engine::field(v, "objectAnyKey", objectAnyKey);
  engine::field(v, "detect", detect);
}

}  // namespace Forgeline::Loading
