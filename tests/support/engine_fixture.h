#pragma once
// A fresh engine per test: fixed clock, project settings from assets/, helpers to build objects
// from inline JSON and to step frames with a fixed dt.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/template.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::Engine& eng() { return *engine_; }
  void frames(int n, float dt = 1.f / 60.f) { engine_->run(n, dt); }
  // Builds a template from inline JSON (a node as in assets/*.json).
  std::shared_ptr<engine::Template> templateFrom(const std::string& jsonText);
  // Builds and instantiates a node into the active scene.
  engine::Ref<engine::GameObject> spawn(const std::string& jsonText);

  std::unique_ptr<engine::Engine> engine_;
};

// A temporary directory removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
