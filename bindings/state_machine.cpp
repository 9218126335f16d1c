/*
 * Keeps one state of the object running at a time and switches between them at late update. awake
 * files the found states in _stateMap by class and gives each its back-reference, without which a
 * state cannot ask for a transition. A request only fills _nextState; the subscription made in
 * StartFsm sees it and calls switchState, which signals the change through the states' begin and
 * end subjects.
 */
#include "bindings/state_machine.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/rx/operators/where.h"

namespace ExtraFlowlet::StateMachines {

VG_REGISTER_COMPONENT(State);
VG_REGISTER_COMPONENT(StateMachine);

State::~State() {
  _begin.onCompleted();
  _end.onCompleted();
}

// The late-update subscription captures a bare this, so it has to stop before the machine goes.
StateMachine::~StateMachine() { switching_.dispose(); }

void StateMachine::Register(State& state) {
  // typeid on this reference gives the state's most derived class, so a request for a base class
  // does not match a derived state.
  const std::type_index type(typeid(state));
  if (_stateMap.count(type))
    throw engine::ArgumentError("An item with the same key has already been added. Key: " + std::string(type.name()));
  _stateMap.emplace(type, engine::Ref<State>(&state));
  state.machine_ = engine::Ref<StateMachine>(this);
}

void StateMachine::awake() {
  for (State* s : gameObject().getComponents<State>()) {
    try {
      Register(*s);
    } catch (const engine::ArgumentError& e) {
      // Authored data: report it and keep the states registered so far.
      engine::log::error("StateMachine on '{}': {}; later states not registered", gameObject().name(), e.what());
      return;
    }
  }
}

void StateMachine::start() {
  if (autoStart) StartFsm();
}

void StateMachine::StartFsm() {
  if (!currentState) {
    engine::log::error("Plese assign Current State via Hierachy or call SetFirstState");
    return;
  }
  started_ = true;
  currentState->StateBegin();
  switching_ = (Flowlet::lateUpdateAsObservable(*this) | Flowlet::where([this](Flowlet::Unit) {
                  return _nextState.has_value();
                })).subscribe([this](Flowlet::Unit) { switchState(); });
}

void StateMachine::switchState() {
  const std::type_index next = *_nextState;
  // Emptied before any handler runs, so a request made during the end or begin below survives
  // until a later late update.
  _nextState.reset();
  auto found = _stateMap.find(next);
  if (found == _stateMap.end() || !found->second) {
    engine::log::error("StateMachine on '{}': no state of type {} is registered; the current state goes on",
                       gameObject().name(), next.name());
    return;
  }
  // Ending first closes the old state's gated streams before the new one's open. A request for the
  // class already current ends and begins that same state again.
  if (currentState) currentState->StateEnd();
  currentState = found->second;
  currentState->StateBegin();
}

void StateMachine::visit(engine::FieldVisitor& v) {
  engine::field(v, "autoStart", autoStart);
  engine::field(v, "currentState", currentState);
}

}  // namespace ExtraFlowlet::StateMachines
