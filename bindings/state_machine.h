#pragma once
// A component state machine: one StateMachine and its State components on the same object.
// Exactly one state is current once started. A switch asked for with `Transition<T>` (by the
// state's exact class) is carried out in the machine object's next late update: the current state
// ends, then the requested one begins. Requests between two late updates overwrite each other.
// A request for a class with no registered state is reported and leaves the current state running.
#include <map>
#include <optional>
#include <typeindex>

#include "bindings/state.h"
#include "engine/core/game_object.h"
#include "engine/rx/disposable.h"

namespace ExtraFlowlet::StateMachines {

class StateMachine : public engine::Component {
  VG_COMPONENT(StateMachine)
 public:
  ~StateMachine() override;

  bool autoStart = true;

  State* CurrentState() const { return currentState.get(); }
  // Adds `state` under its own class; a second state of the same class is refused with an
  // argument error.
  void Register(State& state);
  // Sets the current state without beginning it.
  void SetFirstState(State& firstState) { currentState = engine::Ref<State>(&firstState); }
  // Begins the current state and starts switching; without a current state it logs an error.
  void StartFsm();
  template <class T>
  void Transition() {
    _nextState = std::type_index(typeid(T));
  }
  bool started() const { return started_; }

  void awake() override;
  void start() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  void switchState();

  std::map<std::type_index, engine::Ref<State>> _stateMap;
  engine::Ref<State> currentState;
  std::optional<std::type_index> _nextState;
  Flowlet::Disposable switching_;
  bool started_ = false;
};

template <class T>
void State::Transition() {
  if (!machine_) throw engine::InvalidOperationError("The state is not registered with a state machine.");
  machine_->Transition<T>();
}

// `GetOrAddComponent<T>`: the object's T, or a new one when it has none.
struct ObservableTriggerExtensions {
  template <class T>
  static T& GetOrAddComponent(engine::GameObject& gameObject) {
    if (auto* t = gameObject.getComponent<T>()) return *t;
    return gameObject.addComponent<T>();
  }
};

}  // namespace ExtraFlowlet::StateMachines
