/*
 * Supplies the level-root template that the game manager instantiates at a level start. FromData()
 * checks the key while the asset is read, Fallback() provides a default key, and RootTemplate()
 * loads the template when it is asked for.
 */
#include "level/controller/prefab_resources.h"

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/template.h"

namespace {
// The initializer is run for its effect: it registers the loader during static initialization, and
// the value itself is not read.
[[maybe_unused]] const bool registered = ResourceAsset<PrefabResources>::RegisterLoader();
constexpr const char* kDefaultRoot = "LevelRoot";
}  // namespace

std::shared_ptr<PrefabResources> PrefabResources::FromData(const engine::DataNode& doc) {
  doc.requireObject();
  doc.allowOnly({"root"});
  auto p = std::make_shared<PrefabResources>();
  engine::DataNode root = doc.require("root");
  p->root.key = root.asString();
  if (p->root.key.empty()) root.fail("expected the key of the level-root template");
  // The key can be checked against the catalogue only while an engine is running; without one, an
  // unknown key shows up first in RootTemplate().
  if (auto* e = engine::Engine::currentOrNull(); e && !e->assets().hasKey(p->root.key))
    root.fail("unknown template \"" + p->root.key + "\"");
  return p;
}

std::shared_ptr<PrefabResources> PrefabResources::Fallback() {
  auto p = std::make_shared<PrefabResources>();
  p->root.key = kDefaultRoot;
  return p;
}

std::shared_ptr<engine::Template> PrefabResources::RootTemplate() const {
  std::string error;
  auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(root.key, &error);
  if (!t) engine::log::error("level root \"{}\": {}", root.key, error);
  return t;
}
