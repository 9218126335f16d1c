#include "support/engine_fixture.h"

#include <random>

#include "engine/core/template_io.h"

namespace testing_support {

void EngineTest::SetUp() { engine_ = std::make_unique<engine::Engine>(); }
void EngineTest::TearDown() { engine_.reset(); }

std::shared_ptr<engine::Template> EngineTest::templateFrom(const std::string& jsonText) {
  engine::TemplateBuilder b(*engine_, "inline.json");
  auto root = b.build(nlohmann::json::parse(jsonText));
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
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
