#pragma once
// A state of a component state machine (state_machine.h). Its streams of the object's frame steps
// flow only while it is current: from a begin that comes after the subscription to the following
// end, again from each later begin, and they complete when the object is destroyed. A subclass
// writes its behaviour as subscriptions to them and asks for the next state with `Transition<T>`.
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/object_triggers.h"
#include "engine/rx/operators/publish.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace ExtraFlowlet::StateMachines {

class StateMachine;

class State : public engine::Component {
  VG_COMPONENT(State)
 public:
  ~State() override;

  void StateBegin() { _begin.onNext(Flowlet::Unit{}); }
  void StateEnd() { _end.onNext(Flowlet::Unit{}); }
  Flowlet::Observable<Flowlet::Unit> BeginStream() const { return _begin.asObservable(); }
  Flowlet::Observable<Flowlet::Unit> EndStream() const { return _end.asObservable(); }

  // Each read builds a new gated stream.
  Flowlet::Observable<Flowlet::Unit> UpdateStream() { return StateStream(Flowlet::updateAsObservable(*this)); }
  Flowlet::Observable<Flowlet::Unit> FixedUpdateStream() { return StateStream(Flowlet::fixedUpdateAsObservable(*this)); }
  Flowlet::Observable<Flowlet::Unit> LateUpdateStream() { return StateStream(Flowlet::lateUpdateAsObservable(*this)); }

  // `source` gated to this state's active periods, with one shared subscription to it while anyone
  // listens; it completes when `source` does.
  template <class T>
  Flowlet::Observable<T> StateStream(const Flowlet::Observable<T>& source);

  // Asks this state's machine to switch to the state of type T at its next late update.
  template <class T>
  void Transition();

  StateMachine* GetStateMachine() const { return machine_.get(); }

 private:
  friend class StateMachine;
  engine::Ref<StateMachine> machine_;
  Flowlet::Subject<Flowlet::Unit> _begin;
  Flowlet::Subject<Flowlet::Unit> _end;
};

template <class T>
Flowlet::Observable<T> State::StateStream(const Flowlet::Observable<T>& source) {
  auto begin = BeginStream(), end = EndStream();
  auto gated = Flowlet::create<T>([source, begin, end](const Flowlet::ObserverPtr<T>& o) {
    auto open = std::make_shared<bool>(false);
    Flowlet::CompositeDisposable subs;
    subs.add(begin.subscribe([open](Flowlet::Unit) { *open = true; }));
    subs.add(end.subscribe([open](Flowlet::Unit) { *open = false; }));
    subs.add(source.subscribe([o, open](const T& v) { if (*open) o->onNext(v); },
                              [o, subs](std::exception_ptr e) { subs.dispose(), o->onError(e); },
                              [o, subs] { subs.dispose(), o->onCompleted(); }));
    return Flowlet::Disposable(subs);
  });
  return gated | Flowlet::share();
}

}  // namespace ExtraFlowlet::StateMachines
