/*
 * Creates and tears down the engine for a test, turns inline JSON into live objects, and redirects
 * log lines or asset files to where a test can inspect them. EngineTest has an engine from SetUp()
 * on, while AssetFolderTest has none until startEngine(), because the engine takes its asset root
 * at construction. Both step frames through HeadlessRunner with a bound, so a condition that stays
 * false ends the wait.
 */
#include "support/engine_fixture.h"

#include <fstream>
#include <random>

#include "engine/core/headless_runner.h"
#include "engine/core/template_io.h"

namespace testing_support {

void EngineTest::SetUp() { engine_ = std::make_unique<engine::Engine>(); }
void EngineTest::TearDown() { engine_.reset(); }

std::shared_ptr<engine::Template> EngineTest::templateFrom(const std::string& jsonText) {
  engine::TemplateBuilder b(*engine_, "inline.json");
  auto root = b.build(engine::DataNode::parse(jsonText, "inline.json"));
  // References are resolved while the builder is still at hand, before the root moves into the
  // template.
  b.resolveReferences();
  return std::make_shared<engine::Template>(std::move(root), "inline");
}

engine::Ref<engine::GameObject> EngineTest::spawn(const std::string& jsonText) {
  auto t = templateFrom(jsonText);
  return engine::instantiate(*t);
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("velgard-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}
void TempDir::write(const std::string& relative, std::string_view text) const {
  auto p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

LogCapture::LogCapture() {
  engine::log::setSink([this](engine::LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
// The sink captures this object, so it has to be unset before lines_ is destroyed.
LogCapture::~LogCapture() { engine::log::setSink(nullptr); }

int LogCapture::count(engine::LogLevel level, std::string_view needle) const {
  int n = 0;
  for (const auto& l : lines_) n += l.level == level && l.text.find(needle) != std::string::npos;
  return n;
}

bool EngineTest::stepUntil(const std::function<bool()>& done, int bound, float dt) {
  auto run = engine::HeadlessRunner(*engine_, dt).runUntil(done, bound);
  steppedFrames_ = run.frames;
  // A condition that becomes true in the last allowed frame still counts.
  return run.stoppedByCondition() || done();
}

void AssetFolderTest::startEngine() {
  engine::EngineOptions o;
  o.assetRoot = dir_.path();
  engine_ = std::make_unique<engine::Engine>(o);
}

void AssetFolderTest::load(const std::string& scene, engine::LoadSceneMode mode) {
  auto op = engine_->scenes().loadSceneAsync(scene, mode);
  engine::HeadlessRunner(*engine_).runUntil([&] { return op->isDone(); }, 10);
  // A failed assertion returns from load() alone; the calling test keeps running.
  ASSERT_TRUE(op->isDone()) << scene;
  ASSERT_TRUE(op->error().empty()) << op->error();
}

engine::GameObject* AssetFolderTest::findRoot(const std::string& name) {
  auto& sm = engine_->scenes();
  std::vector<engine::Scene*> scenes = sm.loadedScenes();
  // Appended last, so a loaded scene wins when names repeat.
  scenes.push_back(&sm.persistentScene());
  for (engine::Scene* s : scenes)
    for (engine::GameObject* r : s->rootObjects())
      if (r->name() == name) return r;
  return nullptr;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
