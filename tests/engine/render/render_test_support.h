#pragma once
// A fresh engine with a recording back-end, helpers to find draw commands.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/recording_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "support/engine_fixture.h"

namespace render_testing {

class RenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::setSize(720, 1280);
    backend = std::make_shared<engine::RecordingBackend>();
    engine::RenderSystem::of(eng()).setBackend(backend);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::setSize(720, 1280);
  }
  const std::vector<engine::DrawCommand>& drawn() const { return backend->lastFrame().commands(); }
  // A camera tagged MainCamera at (x, y, -10) with the given half height.
  engine::Ref<engine::GameObject> camera(float x = 0, float y = 0, float size = 5) {
    return spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [)" + std::to_string(x) + "," +
                 std::to_string(y) + R"(, -10], "components": [{"type": "Camera", "orthographicSize": )" +
                 std::to_string(size) + "}]}");
  }
  std::shared_ptr<engine::RecordingBackend> backend;
};

}  // namespace render_testing
