#include "engine/physics/backend/sensor_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/backend/body_rules.h"
#include "engine/physics/backend/contact_router.h"
#include "engine/physics/backend/pair_changes.h"
#include "engine/physics/backend/records.h"
#include "engine/physics/collider_2d.h"

namespace engine::physics_backend {
namespace {

// b2TestOverlap calls shapes overlapping below this distance (b2_collision.cpp).
constexpr float kOverlapTolerance = 10.0f * b2_epsilon;

std::uint64_t cellKey(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

}  // namespace

void SensorPass::add(ColliderRecord& rec) {
  rec.sensed = true;
  rec.ringIndex = rings_.size();
  rings_.push_back(&rec);
}

void SensorPass::remove(ColliderRecord& rec, ContactRouter& router) {
  if (!rec.sensed) return;
  std::size_t i = rec.ringIndex;
  rings_[i] = rings_.back();
  rings_[i]->ringIndex = i;
  rings_.pop_back();
  rec.sensed = false;
  endPairsOf(rec, router);
}

void SensorPass::endPairsOf(ColliderRecord& rec, ContactRouter& router) {
  if (rec.sensedPairs == 0) return;
  std::erase_if(previous_, [&](Pair& p) {
    if (p.ra != &rec && p.rb != &rec) return false;
    --p.ra->sensedPairs;
    --p.rb->sensedPairs;
    router.pairEnded(p.key, p.a, p.b, p.ra->rebuilding || p.rb->rebuilding);
    return true;
  });
}

void SensorPass::found(ColliderRecord& a, ColliderRecord& b) {
  Pair& p = current_.emplace_back();
  p.key = PairKey::of(a.id, b.id);
  bool aLow = p.key.low == a.id;
  p.ra = aLow ? &a : &b;
  p.rb = aLow ? &b : &a;
}

void SensorPass::buildGrid() {
  // Cells as wide as the largest ring's diameter: rings that overlap sit in the same or
  // neighbouring cells.
  float largest = 0;
  for (const Placed& p : placed_) largest = std::max(largest, p.radius);
  largest_ = largest;
  cell_ = 2 * largest + kOverlapTolerance;
  if (placed_.empty()) return;
  for (Placed& p : placed_) {
    p.cx = static_cast<std::int32_t>(std::floor(p.center.x / cell_));
    p.cy = static_cast<std::int32_t>(std::floor(p.center.y / cell_));
    p.cell = cellKey(p.cx, p.cy);
  }
  std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.rec->id < b.rec->id;
  });
}

void SensorPass::ringsAgainstRings(ContactRouter& router) {
  if (placed_.size() < 2) return;
  auto byCell = [](const Placed& p, std::uint64_t k) { return p.cell < k; };
  auto test = [&](const Placed& a, const Placed& b) {
    float reach = a.radius + b.radius + kOverlapTolerance;
    if (b2DistanceSquared(a.center, b.center) >= reach * reach) return;
    const b2Body* ba = a.rec->body->body;
    const b2Body* bb = b.rec->body->body;
    if (!bodiesCollide(ba, bb) || !router.pairAllowed(*a.rec, *b.rec)) return;
    found(*a.rec, *b.rec);
  };
  // Each cell looks at itself and at four of its neighbours, so every pair of cells is seen once.
  constexpr int kNeighbours[4][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}};
  for (std::size_t begin = 0; begin < placed_.size();) {
    std::size_t end = begin;
    while (end < placed_.size() && placed_[end].cell == placed_[begin].cell) ++end;
    for (std::size_t i = begin; i < end; ++i)
      for (std::size_t j = i + 1; j < end; ++j) test(placed_[i], placed_[j]);
    for (const auto& d : kNeighbours) {
      std::uint64_t k = cellKey(placed_[begin].cx + d[0], placed_[begin].cy + d[1]);
      auto it = std::lower_bound(placed_.begin(), placed_.end(), k, byCell);
      for (; it != placed_.end() && it->cell == k; ++it)
        for (std::size_t i = begin; i < end; ++i) test(placed_[i], *it);
    }
    begin = end;
  }
}

void SensorPass::ringsAgainstFixtures(b2World& world, ContactRouter& router) {
  if (placed_.empty()) return;
  // Only fixtures on a layer some ring sees are looked at; each looks up the rings in the grid
  // cells its box covers (a box wider than the rings are many just walks them all).
  std::uint32_t ringLayers = 0;
  for (const Placed& p : placed_) ringLayers |= 1u << (p.rec->layer & 31);
  std::uint32_t seen = 0;
  for (int layer = 0; layer < 32; ++layer)
    for (int r = 0; r < 32; ++r)
      if ((ringLayers >> r & 1u) && router.layersCollide(r, layer)) {
        seen |= 1u << layer;
        break;
      }
  if (!seen) return;
  auto byCell = [](const Placed& p, std::uint64_t k) { return p.cell < k; };
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      ColliderRecord* r = recordOf(f);
      if (!r || !(seen >> (r->layer & 31) & 1u)) continue;
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      auto test = [&](const Placed& p) {
        if (p.center.x + p.radius < box.lowerBound.x || p.center.x - p.radius > box.upperBound.x ||
            p.center.y + p.radius < box.lowerBound.y || p.center.y - p.radius > box.upperBound.y)
          return;
        const b2Body* ringBody = p.rec->body->body;
        if (!bodiesCollide(ringBody, body) || !router.pairAllowed(*p.rec, *r)) return;
        if (b2TestOverlap(&p.rec->sensedShape, 0, f->GetShape(), 0, ringBody->GetTransform(), body->GetTransform()))
          found(*p.rec, *r);
      };
      auto x0 = static_cast<std::int64_t>(std::floor((box.lowerBound.x - largest_) / cell_));
      auto x1 = static_cast<std::int64_t>(std::floor((box.upperBound.x + largest_) / cell_));
      auto y0 = static_cast<std::int64_t>(std::floor((box.lowerBound.y - largest_) / cell_));
      auto y1 = static_cast<std::int64_t>(std::floor((box.upperBound.y + largest_) / cell_));
      if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<std::int64_t>(placed_.size())) {
        for (const Placed& p : placed_) test(p);
        continue;
      }
      for (auto x = x0; x <= x1; ++x)
        for (auto y = y0; y <= y1; ++y) {
          std::uint64_t k = cellKey(x, y);
          for (auto it = std::lower_bound(placed_.begin(), placed_.end(), k, byCell); it != placed_.end() && it->cell == k;
               ++it)
            test(*it);
        }
    }
  }
}

void SensorPass::run(b2World& world, ContactRouter& router) {
  current_.clear();
  placed_.clear();
  for (ColliderRecord* rec : rings_) {
    const b2Body* body = rec->body->body;
    if (!body->IsEnabled()) continue;
    placed_.push_back({0, 0, 0, b2Mul(body->GetTransform(), rec->sensedShape.m_p), rec->sensedShape.m_radius, rec});
  }
  buildGrid();
  ringsAgainstRings(router);
  ringsAgainstFixtures(world, router);
  // Every record in `previous_` is alive: a record ends its pairs before it goes.
  ApplyPairChanges(
      current_, previous_,
      [&](Pair& p) {
        p.a = Ref<Collider2D>(p.ra->collider);
        p.b = Ref<Collider2D>(p.rb->collider);
        ++p.ra->sensedPairs;
        ++p.rb->sensedPairs;
        router.pairBegan(*p.ra, *p.rb, true, nullptr, 0);
      },
      [&](Pair& p) {
        --p.ra->sensedPairs;
        --p.rb->sensedPairs;
        router.pairEnded(p.key, p.a, p.b, false);
      },
      [](Pair& now, Pair& before) {
        now.a = std::move(before.a);
        now.b = std::move(before.b);
      });
}

}  // namespace engine::physics_backend
