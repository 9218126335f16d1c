#pragma once
// A holder of a line drawer and the nodes under it; no behaviour of its own in play.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/line_renderer.h"

class RopeNode;

class Chain : public engine::Component {
  VG_COMPONENT(Chain)
 public:
  engine::Ref<engine::LineRenderer> lr;

  void visit(engine::FieldVisitor& v) override { engine::field(v, "lr", lr); }
  void awake() override {
    if (!lr) lr = gameObject().getComponent<engine::LineRenderer>();
  }
  std::vector<RopeNode*> GetNodes() const;
};
