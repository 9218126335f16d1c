/*
 * Finds the trigger for one frame phase on a component's game object, or adds it, and returns its
 * stream, so later calls for that object and phase share the trigger.
 */
#include "engine/rx/object_triggers.h"

#include "engine/core/game_object.h"

namespace Flowlet {

VG_REGISTER_COMPONENT(ObservableUpdateTrigger);
VG_REGISTER_COMPONENT(ObservableFixedUpdateTrigger);
VG_REGISTER_COMPONENT(ObservableLateUpdateTrigger);

namespace {
template <class Trigger>
Observable<Unit> streamOf(engine::Component& component) {
  // The component is checked before its object is asked for. An object waiting to be destroyed
  // gets no new trigger.
  if (!component.alive() || !component.gameObject().alive() || component.gameObject().destroyPending())
    return empty<Unit>();
  engine::GameObject& o = component.gameObject();
  auto* t = o.getComponent<Trigger>();
  if (!t) t = &o.addComponent<Trigger>();
  return t->stream();
}
}  // namespace

Observable<Unit> updateAsObservable(engine::Component& c) { return streamOf<ObservableUpdateTrigger>(c); }
Observable<Unit> fixedUpdateAsObservable(engine::Component& c) { return streamOf<ObservableFixedUpdateTrigger>(c); }
Observable<Unit> lateUpdateAsObservable(engine::Component& c) { return streamOf<ObservableLateUpdateTrigger>(c); }

}  // namespace Flowlet
