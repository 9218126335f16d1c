#pragma once
// A fresh engine per test: fixed clock, project settings from assets/, helpers to build objects
// from inline JSON and to step frames with a fixed dt.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::Engine& eng() { return *engine_; }
  // Plain frames: worker actions may still be running after them (tests that hold one back).
  void frames(int n, float dt = 1.f / 60.f) { engine_->run(n, dt); }
  // Headless frames that let worker actions return, until `done` holds (asked before each frame
  // and after the last) or `bound` frames have run; answers `done`.
  bool stepUntil(const std::function<bool()>& done, int bound, float dt = 1.f / 60.f);
  // Frames run by the last stepUntil().
  int steppedFrames() const { return steppedFrames_; }
  // Builds a template from inline JSON (a node as in assets/*.json).
  std::shared_ptr<engine::Template> templateFrom(const std::string& jsonText);
  // Builds and instantiates a node into the active scene.
  engine::Ref<engine::GameObject> spawn(const std::string& jsonText);

  std::unique_ptr<engine::Engine> engine_;
  int steppedFrames_ = 0;
};

// A temporary directory removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to a file below the directory, making its folders (asset folders in tests).
  void write(const std::string& relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

// Captures log lines for the lifetime of the object.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // How many lines of `level` contain `needle`.
  int count(engine::LogLevel level, std::string_view needle) const;

 private:
  std::vector<Line> lines_;
};

// An engine over an asset folder the test writes: write() files first, then startEngine().
class AssetFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { engine_.reset(); }
  void write(const std::string& relative, std::string_view text) { dir_.write(relative, text); }
  void startEngine();
  // Loads a scene by name and steps until it is active; fails the test on an error.
  void load(const std::string& scene, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
  // A root object by name in the loaded scenes or among the survivors of scene loads.
  engine::GameObject* findRoot(const std::string& name);

  TempDir dir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
