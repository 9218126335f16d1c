#pragma once
// A fresh engine with a 720 x 1280 screen, labels measured by fixed metrics, and helpers to build
// canvases from inline JSON and to play pointer scripts.
#include <string>

#include "engine/input/input_system.h"
#include "engine/render/font_metrics.h"
#include "engine/render/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::setSize(720, 1280);
    engine::Label::setFont(&metrics_);
  }
  void TearDown() override {
    engine::Label::setFont(nullptr);
    EngineTest::TearDown();
  }
  engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
  engine::UiSystem& ui() { return engine::UiSystem::of(eng()); }
  // Plays the script and steps until it has run (plus `extra` frames).
  void play(const engine::InputScript& s, int extra = 1) {
    input().play(s);
    frames(s.lastFrame() + 1 + extra);
  }
  // An overlay canvas at the screen's pixel size (no scaler) holding `children` (JSON nodes).
  engine::Ref<engine::GameObject> canvas(const std::string& children, int sortingOrder = 0,
                                         const std::string& extraComponents = "") {
    return spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": )" +
                 std::to_string(sortingOrder) + "}" + extraComponents + R"(], "children": [)" + children + "]}");
  }
  // A node with a rectangle `w` x `h` centred at (x, y) from the canvas centre.
  static std::string box(const std::string& name, float x, float y, float w, float h, const std::string& components,
                         const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + "," +
           std::to_string(h) + "]}" + (components.empty() ? "" : ", " + components) + R"(], "children": [)" + children +
           "]}";
  }

  engine::FixedFontMetrics metrics_;
};

// Screen position of the canvas centre plus an offset (the canvas is screen-sized, so 1:1).
inline engine::Vec2 at(float x, float y) { return {360 + x, 640 + y}; }

}  // namespace ui_testing
