#pragma once
// Tweening tests: a fresh engine stepped at 60 fps, a dial component with one float to drive,
// and a log of what callbacks ran.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tweening/tween_runner.h"
#include "support/engine_fixture.h"

namespace tweening_test {

class Dial : public engine::Component {
 public:
  float value = 0;
};

class TweenTest : public testing_support::EngineTest {
 protected:
  static constexpr float kDt = 1.f / 60.f;
  engine::TweenRunner& runner() { return engine::TweenRunner::of(eng()); }
  Dial& dial(const std::string& name = "dial") {
    auto go = engine::GameObject::create(name);
    return go->addComponent<Dial>();
  }
  std::function<float()> getter(Dial& d) {
    return [&d] { return d.value; };
  }
  std::function<void(float)> setter(Dial& d) {
    return [&d](float v) { d.value = v; };
  }
  std::function<void()> note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  std::vector<std::string> events;
};

}  // namespace tweening_test
