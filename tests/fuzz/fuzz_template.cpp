// Templates, levels and scenes: the input is one node (a template or a level) or a scene
// ({"objects": [...]}). Whatever builds is placed in a scene and played for a few frames, so
// values that pass the reader also pass the physics; whatever does not build is a DataError.
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/headless_runner.h"
#include "engine/core/template.h"
#include "engine/core/template_io.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  engine::EngineOptions options;
  options.assetRoot = VELGARD_ASSET_DIR;
  engine::Engine eng(options);
  try {
    engine::DataNode doc = engine::DataNode::parse(fuzz::text(data, size), "fuzz.json");
    engine::TemplateBuilder builder(eng, "fuzz.json");
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    if (doc.isObject() && doc.has("objects")) {
      for (const engine::DataNode& o : doc["objects"].requireArray().elements()) roots.push_back(builder.build(o));
    } else {
      roots.push_back(builder.build(doc));
    }
    builder.resolveReferences();
    std::vector<std::shared_ptr<engine::Template>> templates;
    for (auto& r : roots) templates.push_back(std::make_shared<engine::Template>(std::move(r), "fuzz"));
    for (auto& t : templates) engine::instantiate(*t);
    engine::HeadlessRunner(eng).run(30);
  } catch (const engine::DataError&) {
  }
  return 0;
}
