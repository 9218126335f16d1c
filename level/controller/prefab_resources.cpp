#include "level/controller/prefab_resources.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/template.h"

namespace {
[[maybe_unused]] const bool registered = ResourceAsset<PrefabResources>::RegisterLoader();
constexpr const char* kDefaultRoot = "LevelRoot";
}  // namespace

std::shared_ptr<PrefabResources> PrefabResources::FromJson(const nlohmann::json& doc, const std::string& file) {
  if (!doc.is_object()) throw engine::DataError(file + ": a JSON object is expected");
  auto p = std::make_shared<PrefabResources>();
  auto it = doc.find("root");
  if (it == doc.end() || !it->is_string() || it->get<std::string>().empty())
    throw engine::DataError(file + ": at /root: the key of the level-root template is expected");
  p->root.key = it->get<std::string>();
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
