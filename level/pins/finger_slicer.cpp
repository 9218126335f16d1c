/*
 * Moves the cutter after the finger and cuts rope on the way. MoveTo chooses between a plain jump
 * and SliceTo, which sweeps a circle from the old position to the new one. Cutting needs both
 * slicing and activation; slicing alone gives just the trail.
 */
#include "level/pins/finger_slicer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "level/ropes/rope_node.h"

VG_REGISTER_COMPONENT(FingerSlicer);

std::array<engine::RaycastHit2D, 16>& FingerSlicer::cachedHits() {
  // The contents hold only until the next cast by any slicer, so use them at once.
  static std::array<engine::RaycastHit2D, 16> hits;
  return hits;
}

void FingerSlicer::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "trail", trail);
  field(v, "ropeLayer", ropeLayer);
  field(v, "fingerRadius", fingerRadius);
}

void FingerSlicer::StartSlicing() {
  isSlicing = true;
  if (trail) {
    // Switching the drawing off and on restarts the trail from here.
    trail->setEnabled(false);
    trail->clear();
    trail->setEnabled(true);
    trail->emitting = true;
  }
}

void FingerSlicer::StopSlicing() {
  isSlicing = false;
  if (trail) trail->emitting = false;
}

void FingerSlicer::MoveTo(engine::Vec3 position, const bool* overrideSlicing) {
  // The override counts for this call alone and leaves isSlicing unchanged.
  const bool slicing = overrideSlicing ? *overrideSlicing : isSlicing;
  if (slicing) {
    engine::log::debug("slice");
    SliceTo(position);
  } else {
    transform().setPosition(position);
  }
}

void FingerSlicer::SliceTo(engine::Vec3 position) {
  engine::Vec3 from = transform().position();
  // A move of no length has no direction to cast along.
  if (position == from) return;
  if (isActivated) {
    engine::Vec2 delta = position.xy() - from.xy();
    auto& hits = cachedHits();
    int n = engine::Physics2D::circleCast(from.xy(), fingerRadius, delta.normalized(), delta.length(), hits, ropeLayer);
    engine::log::debug("hit count :{}", n);
    for (int i = 0; i < n; ++i) {
      auto& hit = hits[static_cast<std::size_t>(i)];
      if (!hit.collider) continue;
      if (auto* node = hit.collider->gameObject().getComponentInParent<RopeNode>()) {
        node->CutAt({hit.point.x, hit.point.y, 0}, false);
        // One move cuts at most one node, even when the sweep crosses several.
        break;
      }
    }
  }
  // Moves even without a cut, so the next sweep starts where this one ended.
  transform().setPosition(position);
}
