#pragma once
// The rope builder: turns a path (two ends with optional middle points, in the builder's local
// space) into the nodes of the Rope on the same object, placed along a smoothed copy of the path,
// joined by limited hinges, with optional joints fixing either end to the world. A level authors
// a rope as a path: when the builder's object is created and the rope has no nodes yet, the
// rope is built.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class Rope;

class RopeMaker : public engine::Component {
  VG_COMPONENT(RopeMaker)
 public:
  enum class FixEndType : int { Free = 0, Fixed = 1, Pivotable = 2 };
  // A rope longer than this many nodes is cut short with an error (the game's ropes have about ten).
  static constexpr int kMaxNodes = 256;

  engine::Vec3 end1{-1, 0, 0};
  engine::Vec3 end2{1, 0, 0};
  FixEndType fixEnd1 = FixEndType::Pivotable;
  FixEndType fixEnd2 = FixEndType::Pivotable;
  std::vector<engine::Vec3> midPoints;
  float smoothness = 0;   // 0..1
  float scale = 1;        // at least 0.001
  float spacing = 0;      // at least -1; extra gap between nodes as a fraction of a node's length
  engine::Vec2 jointAngleLimits{-10, 10};
  // Catalogue keys of the node templates, used in turn.
  std::vector<engine::AssetKey> nodeTemplates;
  // Build when the object is created and the rope has no nodes yet.
  bool buildOnCreate = true;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;

  void CreateRope();
  std::vector<engine::Vec3> CalculateSmoothedLocalPoints() const;
  // The smoothing of one path (exposed for the builder's tests).
  static std::vector<engine::Vec3> Smooth(std::vector<engine::Vec3> points, float smoothness);

  std::vector<engine::Vec3> AllLocalPoints() const;
  std::vector<engine::Vec3> AllWorldPoints() const;
  ::Rope* Rope() const;
};

VG_ENUM_NAMES(RopeMaker::FixEndType, {"Free", 0}, {"Fixed", 1}, {"Pivotable", 2});
