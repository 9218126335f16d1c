#pragma once
// Building templates from JSON and copying object trees. Internal to the engine; game code uses
// instantiate() and the asset manager.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"
#include "engine/core/game_object.h"

namespace engine {

class Engine;
class Scene;

class TemplateBuilder {
 public:
  TemplateBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}
  // Builds the tree of one node (and its template instances); references are resolved against
  // ids in this file. Throws DataError naming the file, the place, the object and the field.
  std::unique_ptr<GameObject> build(const DataNode& node);
  // A node built in memory (no line and column in messages).
  std::unique_ptr<GameObject> build(const nlohmann::json& node);
  // Resolves the references collected by build() and runs the components' load checks; call once
  // after the last build of the file.
  void resolveReferences();

 private:
  friend class JsonFieldReader;
  void applyNode(GameObject& obj, const DataNode& node, bool isInstance);
  void applyComponent(GameObject& obj, const DataNode& cj, std::vector<Component*>& claimed);
  void checkTemplateKey(const DataNode& at, const std::string& key) const;

  static constexpr int kMaxChildDepth = 64;

  Engine& engine_;
  std::string file_;
  int depth_ = 0;  // levels of children being built
  std::map<std::string, Object*> ids_;
  struct PendingRef {
    RefSlot* slot;
    std::unique_ptr<RefSlot> owned;
    std::string id;
    DataNode at;
  };
  std::vector<PendingRef> refs_;
  struct Authored {
    Component* component;
    DataNode at;
  };
  std::vector<Authored> authored_;
};

class Instantiator {
 public:
  // A detached deep copy of `src` (not in any scene, no callbacks yet). References into the copied
  // tree are remapped; others are kept.
  static std::unique_ptr<GameObject> copy(const GameObject& src);
  // Copies several trees in one pass, so references between them are remapped too.
  static std::vector<std::unique_ptr<GameObject>> copyMany(const std::vector<const GameObject*>& srcs);
  // A detached copy marked as template (for a template placing another template).
  static std::unique_ptr<GameObject> copyAsTemplate(const GameObject& src);
  // copy() placed under `parent` (or at the active scene's root) and brought to life.
  static Ref<GameObject> place(const GameObject& src, Transform* parent, const Vec3* pos, const float* rot);
};

}  // namespace engine
