#pragma once
// A rope: a chain of node bodies (its child objects, first end to last) joined by hinges, drawn as
// one line through the nodes or as the nodes' own sprites. A cut splits the rope object into two
// between neighbouring nodes; a piece cut off from a world-fixed end fades out and is removed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"

class RopeNode;

class Rope : public engine::Component {
  VG_COMPONENT(Rope)
 public:
  // A cut piece that fades: how long, and after how long.
  static constexpr float kFadeDuration = 1.5f;
  static constexpr float kFadeDelay = 4.f;

  engine::Ref<engine::LineRenderer> lr;
  bool generateStrechBridgeColliders = false;
  bool useLineRenderer = true;
  float lineWidthMultiplier = 0.5f;
  // The fewest nodes each piece of a cut keeps.
  int shortestNodeCount = 1;
  float nodeLineLengthFactor = 0.5f;
  bool isFadingOut = false;

  // One property block shared by every rope for the "_RopeLength" value.
  static engine::MaterialPropertyBlock& MPB();

  bool isLineRendering() const { return lr && useLineRenderer; }

  void visit(engine::FieldVisitor& v) override;
  void start() override;
  void lateUpdate() override;

  // The nodes in order: the cached list while none of it is gone, else rebuilt from the active
  // nodes under the rope.
  const std::vector<engine::Ref<RopeNode>>& GetNodes();
  void RefreshVisuals();
  void UpdateLineRenderer();
  void SetLineWidth(float factor);
  void OnNodesCreated() { RefreshVisuals(); }
  void CopyInstanceData(const Rope& other) { isFadingOut = other.isFadingOut; }

  // Splits between `node` and its next node (before: its previous one). Returns the new rope (the
  // piece that keeps the first end), or null when the cut is refused.
  Rope* SplitRopeAt(RopeNode& node, bool before, bool isLastElement);
  // Removes the nodes up to and including index (leftside) or after it.
  void TrimRope(int index, bool leftside);
  // Fades the rope out and then removes it.
  void FadeOut(float duration, float delay);
  void GenerateStrechBridgeColliders();

 private:
  int IndexOf(const RopeNode& node);
  std::vector<engine::Ref<RopeNode>> _cachedNodes;
};
