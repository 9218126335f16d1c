/*
 * Turns JSON files below the asset root into typed assets through one loader per type, and caches
 * them by type and file. A key is resolved to a file through the overrides and then the catalogue;
 * loadKey and loadFile do the rest for synchronous and asynchronous loads alike. startAsync only
 * queues a request, so a handle completes only if step() is run. The first key lookup reads the
 * catalogue if initialize() has not been called.
 */
#include "engine/core/assets.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_asset.h"
#include "engine/core/template.h"
#include "engine/core/template_io.h"

namespace engine {

namespace {
// Guards against a template that (indirectly) places itself.
thread_local std::set<std::string> g_building;

// Filled by static initialisers, before any engine exists; read-only afterwards.
std::vector<AssetManager::TypeInstaller>& typeInstallers() {
  // A local static is built on first use, so installers can be added from static initialisers of
  // other source files in whatever order those run.
  static std::vector<AssetManager::TypeInstaller> installers;
  return installers;
}
}  // namespace

void AssetManager::addTypeInstaller(TypeInstaller installer) { typeInstallers().push_back(installer); }

// Lists the catalogue's keys only; a key known just through overrideKey is not included.
std::vector<std::string> AssetManager::keys() const {
  if (!initialized_) const_cast<AssetManager*>(this)->initialize();
  std::vector<std::string> out;
  for (auto& [k, f] : catalogue_) out.push_back(k);
  return out;
}

AssetManager::AssetManager(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {
  registerType<JsonAsset>([](const DataNode& doc) { return std::make_shared<JsonAsset>(JsonAsset{doc}); });
  registerType<Template>([this](const DataNode& doc) {
    const std::string& file = doc.file();
    // If a.json places b.json and that places a.json, the second insert of a.json fails here. The
    // cache cannot end such a loop, since an asset enters it only after its loader returns.
    if (!g_building.insert(file).second) doc.fail("the template places itself");
    // Removes the name even when the build throws; otherwise the next try at this file would be
    // reported as placing itself. It is created after the insert test, so a refused inner build
    // does not erase the outer build's entry.
    struct Guard {
      std::string f;
      ~Guard() { g_building.erase(f); }
    } guard{file};
    TemplateBuilder b(engine_, file);
    auto root = b.build(doc);
    b.resolveReferences();
    return std::make_shared<Template>(std::move(root), file);
  });
  registerType<SceneAsset>([this](const DataNode& doc) {
    const std::string& file = doc.file();
    doc.allowOnly({"name", "objects"});
    auto scene = std::make_shared<SceneAsset>();
    scene->name = doc.stringOr("name", "");
    TemplateBuilder b(engine_, file);
    DataNode objects = doc.require("objects");
    objects.requireArray();
    for (const DataNode& o : objects.elements())
      scene->roots.push_back(std::make_unique<Template>(b.build(o), file));
    // One builder serves all roots, and references are resolved once, when every root has been
    // built.
    b.resolveReferences();
    return scene;
  });
  // The installers run last, so one that registers a type already set above replaces its loader.
  for (auto install : typeInstallers()) install(*this);
}

AssetManager::~AssetManager() {
  // Tasks still waiting on a load are destroyed by the async scheduler; drop the handles here.
  for (auto& p : pending_) p.state->waiters.clear();
}

void AssetManager::initialize() {
  // Set before reading, so a missing or malformed catalogue is not read again at every lookup.
  // Overrides and cached assets survive a repeated call; only the catalogue is rebuilt, and
  // entries read before an error stay.
  initialized_ = true;
  catalogue_.clear();
  auto file = root_ / "catalogue.json";
  if (!std::filesystem::exists(file)) {
    log::warn("no asset catalogue at {}", file.string());
    return;
  }
  try {
    DataNode doc = DataNode::readFile(file, "catalogue.json");
    doc.allowOnly({"keys"});
    DataNode keys = doc.require("keys");
    keys.requireObject();
    for (auto& [k, v] : keys.members()) catalogue_[k] = v.asString();
  } catch (const std::exception& e) {
    log::error("{}", e.what());
  }
}

bool AssetManager::hasKey(std::string_view key) const {
  if (!initialized_) const_cast<AssetManager*>(this)->initialize();
  return overrides_.count(key) || catalogue_.find(key) != catalogue_.end();
}

// An empty string means the key is unknown; loadKey relies on that.
std::string AssetManager::fileOfKey(std::string_view key) const {
  if (!initialized_) const_cast<AssetManager*>(this)->initialize();
  if (auto o = overrides_.find(key); o != overrides_.end()) return o->second;
  auto it = catalogue_.find(key);
  return it == catalogue_.end() ? std::string() : it->second;
}

// "menus/main" becomes "resources/menus/main.json".
std::string AssetManager::resourceFile(std::string_view path) const {
  std::string f = "resources/" + std::string(path);
  if (!f.ends_with(".json")) f += ".json";
  return f;
}

// Exceptions from reading or from the loader end here as a null result, with the text put in
// *error or logged. Failures are not cached, so a later call tries again. `what` serves only the
// messages.
std::shared_ptr<void> AssetManager::loadFile(std::type_index type, const std::string& file, const std::string& what,
                                             std::string* error) {
  auto cacheKey = std::make_pair(type, file);
  if (auto it = cache_.find(cacheKey); it != cache_.end()) return it->second;
  auto lit = loaders_.find(type);
  try {
    if (lit == loaders_.end()) throw DataError(what + ": no loader for this asset type");
    // Refuses ".." anywhere in the name, even inside a file name. An absolute path passes, and
    // root_ / file then yields that path itself, which is how overrideKey reaches other folders.
    if (file.find("..") != std::string::npos) throw DataError(what + ": path leaves the asset folder");
    DataNode doc = DataNode::readFile(root_ / file, file);
    auto asset = lit->second(doc);
    cache_[cacheKey] = asset;
    return asset;
  } catch (const std::exception& e) {
    std::string msg = e.what();
    if (error)
      *error = msg;
    else
      log::error("asset \"{}\": {}", what, msg);
    return nullptr;
  }
}

std::shared_ptr<void> AssetManager::loadKey(std::type_index type, std::string_view key, std::string* error) {
  std::string file = fileOfKey(key);
  if (file.empty()) {
    std::string msg = "unknown asset key \"" + std::string(key) + "\"";
    if (error)
      *error = msg;
    else
      log::error("{}", msg);
    return nullptr;
  }
  // Passing a local string keeps loadFile from logging, so the failure is reported once, with key
  // and file added.
  std::string err;
  auto asset = loadFile(type, file, std::string(key), &err);
  if (!asset) {
    std::string msg = "key \"" + std::string(key) + "\" (" + file + "): " + err;
    if (error)
      *error = msg;
    else
      log::error("{}", msg);
  }
  return asset;
}

// An unknown key is not noticed here; it fails in step(). The delay is read now, so a later
// delayKey does not affect this request.
std::shared_ptr<AssetLoadState> AssetManager::startAsync(std::type_index type, std::string_view key) {
  auto state = std::make_shared<AssetLoadState>();
  state->key = std::string(key);
  int frames = 0;
  if (auto it = delays_.find(key); it != delays_.end()) frames = it->second;
  pending_.push_back({type, state, frames});
  return state;
}

void AssetManager::step() {
  // Loads complete on the main thread at an update step, never inside the call that asked.
  auto batch = std::move(pending_);
  // With the batch taken out, loads requested by handlers or resumed tasks below join pending_ and
  // wait for the next step.
  pending_.clear();
  for (auto& p : batch) {
    // With 2 frames left the load is held for two steps and completes in the third; with 0 it
    // completes in this one.
    if (p.framesLeft-- > 0) {
      pending_.push_back(std::move(p));
      continue;
    }
    auto& s = *p.state;
    if (auto f = failures_.find(s.key); f != failures_.end()) {
      s.status = AsyncStatus::Failed;
      s.error = "key \"" + s.key + "\": " + f->second;
    } else {
      std::string err;
      s.result = loadKey(p.type, s.key, &err);
      s.status = s.result ? AsyncStatus::Succeeded : AsyncStatus::Failed;
      s.error = err;
    }
    if (s.status == AsyncStatus::Failed) log::warn("load failed: {}", s.error);
    // Status, result and error are final by now, as handlers and resumed tasks read them. Handlers
    // run before the waiting tasks, and the batch keeps the state alive throughout.
    auto waiters = std::move(s.waiters);
    s.waiters.clear();
    s.completed.invoke();
    for (auto h : waiters) h.resume();
  }
}

}  // namespace engine
