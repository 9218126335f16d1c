#pragma once
// Base of everything drawn in the world: sorting (layer from the project's sorting layers, then
// order, then farther z first), a material and a property block, world bounds for visibility,
// and the became-visible / invisible callbacks, which go to every component of the object.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  const std::string& sortingLayerName() const { return sortingLayer_; }
  // An unknown name is reported and drawn in the first sorting layer.
  void setSortingLayerName(std::string name);
  // Index into ProjectSettings::sortingLayers (0 when unknown).
  int sortingLayerIndex() const;
  int sortingOrder = 0;

  // True while the renderer's bounds meet the view camera's view (updated once a frame).
  bool isVisible() const { return visible_; }

  // The material this renderer shares (its own unless code set another) ...
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> m);
  // ... and, on first use, a copy that is this renderer's alone.
  Material& material();

  void setPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void getPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool hasPropertyBlock() const { return !block_.empty(); }
  // A colour property from the block, else the material's main colour.
  Color tint() const;

  // World-space bounds (z extent 0).
  virtual Bounds bounds() const = 0;
  // Adds this renderer's commands; `view` maps world to screen.
  virtual void draw(DrawList& list, const Affine2& view) = 0;

  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  std::string sortingLayer_ = "Default";
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  MaterialPropertyBlock block_;
  bool visible_ = false;
  std::uint64_t sequence_ = 0;  // registration order, the last sorting key
};

// Bounds of a local rectangle placed by a world matrix.
Bounds boundsOf(const Affine2& world, Rect local);

}  // namespace engine
