/*
 * Hands a subscription to whatever will dispose it: a group, or the object's DisposeOnDestroy
 * component, which is added on first use. If the target is already gone, the subscription is
 * disposed at once; the handle is returned either way.
 */
#include "engine/rx/dispose_with.h"

namespace Flowlet {

Disposable disposeWith(Disposable d, engine::GameObject& object) {
  if (!object.alive()) {
    d.dispose();
    return d;
  }
  auto* holder = object.getComponent<DisposeOnDestroy>();
  if (!holder) holder = &object.addComponent<DisposeOnDestroy>();
  holder->add(d);
  return d;
}

Disposable disposeWith(Disposable d, engine::Component& component) {
  if (!component.alive()) {
    d.dispose();
    return d;
  }
  return disposeWith(std::move(d), component.gameObject());
}

Disposable disposeWith(Disposable d, const engine::Ref<engine::GameObject>& object) {
  if (auto* go = object.get()) return disposeWith(std::move(d), *go);
  d.dispose();
  return d;
}

Disposable disposeWith(Disposable d, const CompositeDisposable& group) {
  group.add(d);
  return d;
}

}  // namespace Flowlet
