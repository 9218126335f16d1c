#pragma once
// Building templates from JSON and copying object trees. Internal to the engine; game code uses
// instantiate() and the asset manager.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace engine {

class Engine;
class Scene;

// A colour as authored: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1. Throws DataError
// "<what>: ..." otherwise.
Color readColor(const nlohmann::json& j, const std::string& what);

class TemplateBuilder {
 public:
  TemplateBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}
  // Builds the tree of one node (and its template instances); references are resolved against
  // ids in this file. Throws DataError naming the file and the JSON path of the fault.
  std::unique_ptr<GameObject> build(const nlohmann::json& node, const std::string& path = "");
  // Resolves the references collected by build(); call once after the last build of the file.
  void resolveReferences();

 private:
  friend class JsonFieldReader;
  void applyNode(GameObject& obj, const nlohmann::json& node, const std::string& path, bool isInstance);
  void applyComponent(GameObject& obj, const nlohmann::json& cj, const std::string& path, std::vector<Component*>& claimed);
  [[noreturn]] void fail(const std::string& path, const std::string& message) const;

  Engine& engine_;
  std::string file_;
  std::map<std::string, Object*> ids_;
  struct PendingRef {
    RefSlot* slot;
    std::unique_ptr<RefSlot> owned;
    std::string id;
    std::string path;
  };
  std::vector<PendingRef> refs_;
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
