/*
 * Drives a state machine whose states are components on the same object, and checks when states
 * begin, end and let their update streams flow. A transition only records a request; the switch is
 * carried out in the late update of the next stepped frame. Begin and end events are written to a
 * shared text log, so a single string comparison checks both which events happened and their
 * order. States are registered by class when the machine wakes, so they must be added before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "bindings/state_machine.h"
#include "bindings_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace ExtraFlowlet::StateMachines;

namespace {

// States are looked up by class, so empty types are enough. Swim is never added to an object and
// serves as the unknown state.
struct Walk final : State {};
struct Jump final : State {};
struct Swim final : State {};

// Builds the common two-state object and logs each event as a sign and a letter: "-W+J" means that
// Walk ended and then Jump began.
class StateMachineTest : public bindings_test::BindingTest {
 protected:
  // Walk and Jump on one object, then the machine (which registers them when it wakes).
  void build(bool autoStart = true) {
    object = engine::GameObject::create("fsm");
    walk = &object->addComponent<Walk>();
    jump = &object->addComponent<Jump>();
    for (State* s : {static_cast<State*>(walk), static_cast<State*>(jump)}) {
      // The tag is captured by value, so each subscription keeps its own letter after the loop
      // ends.
      const char tag = s == walk ? 'W' : 'J';
      s->BeginStream().subscribe([this, tag](Flowlet::Unit) { log += std::string("+") + tag; });
      s->EndStream().subscribe([this, tag](Flowlet::Unit) { log += std::string("-") + tag; });
    }
    machine = &object->addComponent<StateMachine>();
    // The flag is set after the component has woken, so the machine must read it later than that
    // for a build without auto start to stay idle.
    machine->autoStart = autoStart;
    machine->SetFirstState(*walk);
  }
  engine::Ref<engine::GameObject> object;
  Walk* walk = nullptr;
  Jump* jump = nullptr;
  StateMachine* machine = nullptr;
  std::string log;
};

TEST_F(StateMachineTest, WithoutAutoStartNothingBeginsUntilStartFsm) {
  build(false);
  step(3);
  EXPECT_EQ(log, "");
  // The first state begins inside this call; no frame is needed.
  machine->StartFsm();
  EXPECT_EQ(log, "+W");
}

TEST_F(StateMachineTest, SwitchHappensAtTheNextLateUpdateAndTheLastRequestWins) {
  build();
  step(1);
  EXPECT_EQ(log, "+W");
  // One scripted frame: the requests to make, the log text expected after it, and the state
  // expected to be current, where null skips that check.
  struct Frame {
    std::function<void()> requests;
    std::string log;
    State* current;
  };
  // The rows build on each other, so their order matters: each starts in the state the previous
  // one left. In the third row Jump is current and the later request, for Walk, replaces the
  // earlier one, giving "-J+W".
  const Frame script[] = {
      {[] {}, "", nullptr},
      {[&] { machine->Transition<Jump>(); }, "-W+J", jump},
      {[&] { walk->Transition<Jump>(), jump->Transition<Walk>(); }, "-J+W", walk},
      {[&] { walk->Transition<Walk>(); }, "-W+W", walk},  // the current state's own class ends and begins it again
  };
  for (const auto& f : script) {
    log.clear();
    f.requests();
    EXPECT_EQ(log, "") << "nothing switches before the late update";
    step(1);
    EXPECT_EQ(log, f.log);
    if (f.current) {
      EXPECT_EQ(machine->CurrentState(), f.current);
    }
  }
}

TEST_F(StateMachineTest, GatedStreamsFlowOnlyWhileTheirStateIsCurrent) {
  build();
  int before = 0, late = 0;
  jump->UpdateStream().subscribe([&](Flowlet::Unit) { ++before; });
  step(2);
  EXPECT_EQ(before, 0);
  machine->Transition<Jump>();
  step(1);  // Jump begins in this frame's late update
  walk->UpdateStream().subscribe([&](Flowlet::Unit) { ++late; });
  jump->UpdateStream().subscribe([&](Flowlet::Unit) { ++late; });  // joins while Jump is active
  step(3);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(late, 0) << "a begin before the subscription does not count";
  machine->Transition<Walk>();
  // Updates run before the late update switches states, so Jump gets one more update in this frame
  // and the early count rises from 3 to 4. The late Jump subscriber gets nothing, since it has not
  // yet seen Jump begin.
  step(1);
  machine->Transition<Jump>();
  step(1);
  step(2);
  EXPECT_EQ(before, 3 + 1 + 2) << "one update while Jump was still current, then its next period";
  EXPECT_EQ(late, 1 + 2) << "the walk subscriber's one frame, the late Jump subscriber's next period";
}

TEST_F(StateMachineTest, MissingFirstStateAndUnknownStatesAreReported) {
  testing_support::LogCapture logs;
  auto o = engine::GameObject::create("empty");
  auto& m = o->addComponent<StateMachine>();
  m.StartFsm();
  EXPECT_EQ(logs.count(engine::LogLevel::Error, "Plese assign Current State via Hierachy or call SetFirstState"), 1);
  EXPECT_FALSE(m.started());

  build();
  step(1);
  machine->Transition<Swim>();
  step(1);
  EXPECT_EQ(machine->CurrentState(), walk) << "the running state goes on";
  // There is no "-W" in the log: the unknown class is rejected before the current state is ended.
  EXPECT_EQ(log, "+W");
  EXPECT_EQ(logs.count(engine::LogLevel::Error, "is registered"), 1);
}

TEST_F(StateMachineTest, SecondStateOfAClassIsRefusedAndReported) {
  testing_support::LogCapture logs;
  auto o = engine::GameObject::create("twins");
  auto& a = o->addComponent<Walk>();
  auto& b = o->addComponent<Walk>();
  auto& j = o->addComponent<Jump>();
  // Registration happens here and stops at the second Walk, so Jump, which comes after it, is left
  // without a machine.
  o->addComponent<StateMachine>();
  EXPECT_NE(a.GetStateMachine(), nullptr);
  EXPECT_EQ(b.GetStateMachine(), nullptr);
  EXPECT_EQ(j.GetStateMachine(), nullptr) << "states after the duplicate are not registered";
  EXPECT_EQ(logs.count(engine::LogLevel::Error, "same key"), 1);
  // A state that was not registered has no machine to pass the request to, so asking it for a
  // transition throws.
  EXPECT_THROW(b.Transition<Walk>(), engine::InvalidOperationError);
}

TEST_F(StateMachineTest, GatedStreamsCompleteWhenTheObjectIsDestroyed) {
  build();
  bool completed = false;
  walk->UpdateStream().subscribe([](Flowlet::Unit) {}, [&] { completed = true; });
  step(1);
  // The subscription is never disposed by the test; destroying the object is what completes the
  // stream.
  engine::destroy(*object);
  step(1);
  EXPECT_TRUE(completed);
}

TEST_F(StateMachineTest, GetOrAddComponentKeepsAnExistingComponent) {
  auto o = engine::GameObject::create("o");
  auto& first = ObservableTriggerExtensions::GetOrAddComponent<Walk>(*o);
  EXPECT_EQ(&ObservableTriggerExtensions::GetOrAddComponent<Walk>(*o), &first);
  EXPECT_EQ(o->getComponents<Walk>().size(), 1u);
}

}  // namespace
