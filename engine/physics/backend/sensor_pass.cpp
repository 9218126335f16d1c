#include "engine/physics/backend/sensor_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/backend/body_rules.h"
#include "engine/physics/backend/contact_router.h"
#include "engine/physics/backend/records.h"
#include "engine/physics/collider_2d.h"

namespace engine::physics_backend {
namespace {

// b2TestOverlap calls shapes overlapping below this distance (b2_collision.cpp).
constexpr float kOverlapTolerance = 10.0f * b2_epsilon;

std::uint64_t cellKey(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

}  // namespace

void SensorPass::add(ColliderRecord& rec) {
  rec.sensed = true;
  rec.ringIndex = rings_.size();
  touch(rec);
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
  touch(rec);
  if (rec.sensedPartners.empty()) return;
  // Found through the record's partners; ended in key order, as a run would end them.
  ending_.clear();
  for (ColliderRecord* other : rec.sensedPartners) {
    const PairKey key = PairKey::of(rec.id, other->id);
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key, [](const Pair& p, const PairKey& k) { return p.key < k; });
    if (it != previous_.end() && it->key == key && !it->ended) ending_.push_back(static_cast<std::size_t>(it - previous_.begin()));
  }
  std::sort(ending_.begin(), ending_.end());
  for (std::size_t i : ending_) {
    Pair& p = previous_[i];
    p.ended = true;
    ++endedEarly_;
    part(*p.ra, *p.rb);
    router.pairEnded(p.key, p.a, p.b, p.ra->rebuilding || p.rb->rebuilding);
  }
}

void SensorPass::pairUp(ColliderRecord& a, ColliderRecord& b) {
  a.sensedPartners.push_back(&b);
  b.sensedPartners.push_back(&a);
}

void SensorPass::part(ColliderRecord& a, ColliderRecord& b) {
  auto drop = [](std::vector<ColliderRecord*>& v, ColliderRecord* r) {
    auto it = std::find(v.begin(), v.end(), r);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
  };
  drop(a.sensedPartners, &b);
  drop(b.sensedPartners, &a);
}

void SensorPass::touch(ColliderRecord& rec) {
  rec.restRun = 0;
  changed_ = true;
}

bool SensorPass::still(ColliderRecord& rec, const b2Body& body) {
  if (rec.visitRun != run_) {
    rec.visitRun = run_;
    const bool resting = body.GetType() == b2_staticBody || !body.IsAwake();
    // Resting at the last run too: nothing moved it in the step between.
    rec.still = resting && rec.restRun + 1 == run_;
    rec.restRun = resting ? run_ : 0;
    ++visited_;
    allStill_ = allStill_ && rec.still;
  }
  return rec.still;
}

void SensorPass::found(ColliderRecord& a, ColliderRecord& b) {
  const PairKey key = PairKey::of(a.id, b.id);
  const bool aLow = key.low == a.id;
  found_.push_back({key, aLow ? &a : &b, aLow ? &b : &a});
}

void SensorPass::Grid::build() {
  largest = 0;
  for (const Placed& p : placed) largest = std::max(largest, p.radius);
  // Rings that overlap sit in the same or neighbouring cells.
  cell = 2 * largest + kOverlapTolerance;
  for (Placed& p : placed) {
    p.cx = static_cast<std::int32_t>(std::floor(p.center.x / cell));
    p.cy = static_cast<std::int32_t>(std::floor(p.center.y / cell));
    p.cell = cellKey(p.cx, p.cy);
  }
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.rec->id < b.rec->id;
  });
  std::size_t capacity = 16;
  while (capacity < 2 * placed.size()) capacity *= 2;
  slots.assign(capacity, Slot{0, 0, 0});  // an empty slot ends at 0
  mask = capacity - 1;
  for (std::size_t begin = 0; begin < placed.size();) {
    std::size_t end = begin;
    while (end < placed.size() && placed[end].cell == placed[begin].cell) ++end;
    std::uint64_t i = mix(placed[begin].cell) & mask;
    while (slots[i].end != 0) i = (i + 1) & mask;
    slots[i] = {placed[begin].cell, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
    begin = end;
  }
}

std::pair<const SensorPass::Placed*, const SensorPass::Placed*> SensorPass::Grid::at(std::uint64_t key) const {
  if (placed.empty()) return {nullptr, nullptr};
  for (std::uint64_t i = mix(key) & mask;; i = (i + 1) & mask) {
    const Slot& s = slots[i];
    if (s.end == 0) return {nullptr, nullptr};
    if (s.cell == key) return {placed.data() + s.begin, placed.data() + s.end};
  }
}

// Calls `fn` for every ring whose centre may lie within `box` grown by the largest ring.
template <class Fn>
void SensorPass::Grid::near(const b2AABB& box, Fn&& fn) const {
  if (placed.empty()) return;
  auto x0 = static_cast<std::int64_t>(std::floor((box.lowerBound.x - largest) / cell));
  auto x1 = static_cast<std::int64_t>(std::floor((box.upperBound.x + largest) / cell));
  auto y0 = static_cast<std::int64_t>(std::floor((box.lowerBound.y - largest) / cell));
  auto y1 = static_cast<std::int64_t>(std::floor((box.upperBound.y + largest) / cell));
  // A box wider than the rings are many just walks them all.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<std::int64_t>(placed.size())) {
    for (const Placed& p : placed) fn(p);
    return;
  }
  for (auto x = x0; x <= x1; ++x)
    for (auto y = y0; y <= y1; ++y)
      for (auto [it, end] = at(cellKey(x, y)); it != end; ++it) fn(*it);
}

void SensorPass::ringsAgainstRings(ContactRouter& router) {
  auto test = [&](const Placed& a, const Placed& b) {
    float reach = a.radius + b.radius + kOverlapTolerance;
    if (b2DistanceSquared(a.center, b.center) >= reach * reach) return;
    const b2Body* ba = a.rec->body->body;
    const b2Body* bb = b.rec->body->body;
    if (!bodiesCollide(ba, bb) || !router.pairAllowed(*a.rec, *b.rec)) return;
    found(*a.rec, *b.rec);
  };
  const std::vector<Placed>& moving = moving_.placed;
  // Each cell looks at itself and at four of its neighbours, so every pair of cells is seen once.
  constexpr int kNeighbours[4][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}};
  for (std::size_t begin = 0; begin < moving.size();) {
    std::size_t end = begin;
    while (end < moving.size() && moving[end].cell == moving[begin].cell) ++end;
    for (std::size_t i = begin; i < end; ++i)
      for (std::size_t j = i + 1; j < end; ++j) test(moving[i], moving[j]);
    for (const auto& d : kNeighbours) {
      for (auto [it, last] = moving_.at(cellKey(moving[begin].cx + d[0], moving[begin].cy + d[1])); it != last; ++it)
        for (std::size_t i = begin; i < end; ++i) test(moving[i], *it);
    }
    begin = end;
  }
  if (resting_.placed.empty()) return;
  for (const Placed& m : moving) {
    b2AABB box{{m.center.x - m.radius, m.center.y - m.radius}, {m.center.x + m.radius, m.center.y + m.radius}};
    resting_.near(box, [&](const Placed& r) { test(m, r); });
  }
}

void SensorPass::ringsAgainstFixtures(b2World& world, ContactRouter& router) {
  if (moving_.placed.empty() && resting_.placed.empty()) return;
  // Only fixtures on a layer some ring sees are looked at; each looks up the rings in the grid
  // cells its box covers.
  std::uint32_t ringLayers = 0;
  for (const Grid* g : {&moving_, &resting_})
    for (const Placed& p : g->placed) ringLayers |= 1u << (p.rec->layer & 31);
  std::uint32_t seen = 0;
  for (int layer = 0; layer < 32; ++layer)
    for (int r = 0; r < 32; ++r)
      if ((ringLayers >> r & 1u) && router.layersCollide(r, layer)) {
        seen |= 1u << layer;
        break;
      }
  if (!seen) return;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      ColliderRecord* r = recordOf(f);
      if (!r || !(seen >> (r->layer & 31) & 1u)) continue;
      const bool fixtureStill = still(*r, *body);
      if (fixtureStill && moving_.placed.empty()) continue;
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
      moving_.near(box, test);
      if (!fixtureStill) resting_.near(box, test);
    }
  }
}

void SensorPass::merge(ContactRouter& router) {
  std::sort(found_.begin(), found_.end());
  // A collider of several fixtures meets another once.
  found_.erase(std::unique(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
               found_.end());
  // A pair between two sides that stood still was not looked for: it stays as it was, unless
  // the pair rules now keep its sides apart.
  auto keeps = [&](const Pair& p) {
    return p.ra->visitRun == run_ && p.ra->still && p.rb->visitRun == run_ && p.rb->still &&
           bodiesCollide(p.ra->body->body, p.rb->body->body) && router.pairAllowed(*p.ra, *p.rb);
  };
  next_.clear();
  std::size_t i = 0, j = 0;
  while (i < found_.size() || j < previous_.size()) {
    const bool takeNew = j == previous_.size() || (i < found_.size() && found_[i].key < previous_[j].key);
    const bool takeOld = i == found_.size() || (j < previous_.size() && previous_[j].key < found_[i].key);
    if (takeNew) {
      const Found& f = found_[i++];
      Pair& p = next_.emplace_back();
      p.key = f.key;
      p.ra = f.ra;
      p.rb = f.rb;
      p.a = Ref<Collider2D>(p.ra->collider);
      p.b = Ref<Collider2D>(p.rb->collider);
      pairUp(*p.ra, *p.rb);
      router.pairBegan(*p.ra, *p.rb, true, nullptr, 0);
    } else if (takeOld) {
      Pair& p = previous_[j++];
      if (p.ended) continue;
      if (keeps(p)) {
        next_.push_back(std::move(p));
        continue;
      }
      part(*p.ra, *p.rb);
      router.pairEnded(p.key, p.a, p.b, false);
    } else if (previous_[j].ended) {
      // Ended early and found again: it begins anew.
      ++j;
    } else {
      ++i;
      next_.push_back(std::move(previous_[j++]));
    }
  }
  previous_.swap(next_);
  endedEarly_ = 0;
}

void SensorPass::run(b2World& world, ContactRouter& router) {
  ++run_;
  visited_ = 0;
  allStill_ = true;
  found_.clear();
  moving_.placed.clear();
  // Rings that stood still since the last run keep their grid when none of them changed.
  std::vector<Placed>& resting = resting_.placed;
  std::uint64_t hash = 0;
  std::size_t restingCount = 0;
  for (ColliderRecord* rec : rings_) {
    const b2Body* body = rec->body->body;
    if (!body->IsEnabled()) continue;
    const Placed p{0, 0, 0, b2Mul(body->GetTransform(), rec->sensedShape.m_p), rec->sensedShape.m_radius, rec};
    if (!still(*rec, *body)) {
      moving_.placed.push_back(p);
      continue;
    }
    hash += mix(rec->id ^ mix(std::bit_cast<std::uint32_t>(p.center.x) | std::uint64_t{std::bit_cast<std::uint32_t>(p.center.y)} << 32));
    ++restingCount;
  }
  if (restingCount != resting.size() || hash != restingHash_) {
    resting.clear();
    for (ColliderRecord* rec : rings_) {
      const b2Body* body = rec->body->body;
      if (rec->visitRun != run_ || !rec->still) continue;
      resting.push_back({0, 0, 0, b2Mul(body->GetTransform(), rec->sensedShape.m_p), rec->sensedShape.m_radius, rec});
    }
    resting_.build();
    restingHash_ = hash;
  }
  moving_.build();
  ringsAgainstRings(router);
  ringsAgainstFixtures(world, router);
  // Every side of every pair stood still and the same sides were looked at as last time (a
  // side that went is not still, one that came is not): every pair stays as it was.
  const bool unchanged = !changed_ && allStill_ && visited_ == lastVisited_;
  changed_ = false;
  lastVisited_ = visited_;
  if (unchanged) return;
  // Every record in `previous_` is alive: a record ends its pairs before it goes.
  merge(router);
}

}  // namespace engine::physics_backend
