/*
 * Averages points, builds boxes around points or objects, and lays items out in rows.
 * DistributeObjects measures through GetRendererBounds, inactive renderers included: first to
 * choose a row limit, then to place each item, and last to shift the block.
 */
#include "foundation/object_utils.h"

#include <algorithm>
#include <cmath>

namespace ObjectUtils {

engine::Vec3 AverageVectors(const std::vector<engine::Vec3>* vs) {
  if (!vs || vs->empty()) return {};
  engine::Vec3 sum;
  for (const auto& v : *vs) sum += v;
  return sum / static_cast<float>(vs->size());
}

engine::Bounds GetBounds(std::span<const engine::Vec3> vs) {
  if (vs.empty()) return {};
  engine::Vec3 mn = vs.front(), mx = vs.front();
  for (const auto& v : vs) {
    mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
    mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
  }
  return engine::Bounds::fromMinMax(mn, mx);
}

engine::Bounds GetBounds(bool includeInactive, const std::function<engine::Bounds(const engine::Component&)>& getBounds,
                         const std::vector<engine::Ref<engine::GameObject>>& gos) {
  engine::Bounds box;
  bool first = true;
  for (const auto& ref : gos) {
    engine::GameObject* go = ref.get();
    if (!go) continue;
    engine::Bounds b = GetBounds(*go, includeInactive, getBounds);
    // The first live object sets the box; enclosing into the default box would keep that box's own
    // extent.
    if (first)
      box = b;
    else
      box.encapsulate(b);
    first = false;
  }
  return box;
}

void DistributeObjects(const std::vector<engine::Component*>& items, engine::GameObject& parent, engine::Vec2 spacing,
                       float minRowX) {
  auto width = [&](engine::Component* c) { return GetRendererBounds(c->gameObject(), true).size().x + spacing.x; };
  float total = 0;
  for (engine::Component* c : items) total += width(c);
  // Nine items of width 1, spacing included, total 9, so the limit is 3 and they form three rows
  // of three, unless minRowX is larger.
  float limit = std::max(minRowX, std::sqrt(total));
  float x = 0, y = 0, rowHeight = 0;
  for (engine::Component* c : items) {
    float w = width(c);
    if (x + w > limit) {
      y += rowHeight + spacing.y;
      x = 0;
      rowHeight = 0;
    }
    engine::Transform& t = c->transform();
    engine::Bounds box = GetRendererBounds(c->gameObject(), true);
    // Brings the box's minimum corner, not the object's position, to (x, y, 0), so pivots need not
    // match.
    t.setPosition(t.position() + (engine::Vec3{x, y, 0} - box.min()));
    rowHeight = std::max(rowHeight, box.size().y);
    x += w;
  }
  // Measured once, after placing, from the renderers on parent and below.
  engine::Vec3 shift = parent.transform().position() - GetRendererBounds(parent, true).center;
  for (engine::Component* c : items) c->transform().setPosition(c->transform().position() + shift);
}

}  // namespace ObjectUtils
