#pragma once
// Ties a subscription to a scene object: it is disposed when the object is destroyed, or at once
// when the object already is. The object carries a small helper component for this, whose destroy
// callback (or, for an object that never woke, its destructor) disposes what it holds.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/rx/composite_disposable.h"

namespace Flowlet {

class DisposeOnDestroy final : public engine::Component {
 public:
  ~DisposeOnDestroy() override { held_.dispose(); }
  void onDestroy() override { held_.dispose(); }
  void add(Disposable d) { held_.add(std::move(d)); }

 private:
  CompositeDisposable held_;
};

Disposable disposeWith(Disposable d, engine::GameObject& object);
// The component's object.
Disposable disposeWith(Disposable d, engine::Component& component);
Disposable disposeWith(Disposable d, const engine::Ref<engine::GameObject>& object);
Disposable disposeWith(Disposable d, const CompositeDisposable& group);

}  // namespace Flowlet
