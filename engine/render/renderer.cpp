/*
 * Holds the state that drawn components share and ties registration to enabling: only between
 * onEnable and onDisable is a renderer in the render system's list. The material is copied on
 * first private use, and ownMaterial_ records whether that has happened.
 */
#include "engine/render/renderer.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {

// Starts with a material of its own, so material() copies nothing until setSharedMaterial is
// called.
Renderer::Renderer() : material_(std::make_shared<Material>()), ownMaterial_(true) {}
Renderer::~Renderer() = default;

void Renderer::setSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }

int Renderer::sortingLayerIndex() const {
  auto* e = Engine::currentOrNull();
  // Without a running engine there are no settings to search, so the first index is used.
  if (!e) return 0;
  int i = e->settings().sortingLayerIndex(sortingLayer_);
  if (i < 0) {
    // Reported once per name, not every frame.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(sortingLayer_).second)
      log::warn("renderer on \"{}\": unknown sorting layer \"{}\"", gameObject().name(), sortingLayer_);
    return 0;
  }
  return i;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  // Null is replaced by a default material, so material_ can be dereferenced without a check
  // elsewhere.
  material_ = m ? std::move(m) : std::make_shared<Material>();
  ownMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownMaterial_) {
    // Copies the current values and lets go of the shared object, so later edits do not reach its
    // other holders.
    material_ = std::make_shared<Material>(*material_);
    ownMaterial_ = true;
  }
  return *material_;
}

Color Renderer::tint() const {
  // The block's colour replaces the material's outright, alpha included; the two are not
  // multiplied.
  if (auto c = block_.findColor("_Color")) return *c;
  return material_->color;
}

void Renderer::visit(FieldVisitor& v) {
  field(v, "sortingLayer", sortingLayer_);
  field(v, "sortingOrder", sortingOrder);
  field(v, "material", *material_);
}

void Renderer::onEnable() { RenderSystem::of(Engine::current()).addRenderer(*this); }

void Renderer::onDisable() {
  // Disabling is not leaving the view: no callback, the renderer simply starts invisible again.
  visible_ = false;
  // Looks the system up instead of calling of(), which would create one merely to unregister from
  // it.
  if (auto* s = Engine::current().system<RenderSystem>()) s->removeRenderer(*this);
}

Bounds boundsOf(const Affine2& world, Rect local) {
  Rect r = transformedBounds(world, local);
  return Bounds::fromMinMax({r.xMin(), r.yMin(), world.tz}, {r.xMax(), r.yMax(), world.tz});
}

}  // namespace engine
