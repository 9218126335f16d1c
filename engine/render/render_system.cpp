/*
 * Keeps the registered cameras, renderers and draw sources, and turns them into visibility changes
 * and a sorted draw list. The visibility pass settles each active renderer's visible_ flag and
 * buildFrame draws only those whose flag is set, so a newly enabled renderer stays undrawn until a
 * pass has run. Both take their view from Camera::viewCamera(), not from cameras_. The camera and
 * renderer lists hold raw pointers, so an entry must be removed before its object dies.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// Depth is ignored and touching edges count: bounds ending at x = 5 overlap a view starting at x =
// 5.
bool overlaps(const Bounds& b, const Rect& r) {
  Vec3 mn = b.min(), mx = b.max();
  return mx.x >= r.xMin() && mn.x <= r.xMax() && mx.y >= r.yMin() && mn.y <= r.yMax();
}

void notify(GameObject& go, bool visible) {
  // Handles are gathered before the first callback, since a callback may change the component list
  // or destroy a component still waiting its turn.
  std::vector<Ref<Component>> comps;
  for (auto& c : go.components())
    if (c->alive()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    // Caught per component, so one that throws does not keep the rest from being told.
    try {
      visible ? c->onBecameVisible() : c->onBecameInvisible();
    } catch (const std::exception& e) {
      log::error("{} on {}: {}", c->typeName(), go.name(), e.what());
    }
  }
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { registerSpriteAssets(engine.assets()); }
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::of(Engine& engine) { return engine.ensureSystem<RenderSystem>(engine); }

DrawSourceToken RenderSystem::addDrawSource(int order, std::function<void(DrawList&)> draw) {
  // The counter is raised first, so tokens start at 1 and 0 is never handed out by the first
  // calls.
  sources_.push_back({++nextToken_, order, std::move(draw)});
  std::stable_sort(sources_.begin(), sources_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return nextToken_;
}

void RenderSystem::removeDrawSource(DrawSourceToken token) {
  std::erase_if(sources_, [&](auto& s) { return s.token == token; });
}

void RenderSystem::addCamera(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::removeCamera(Camera& c) { std::erase(cameras_, &c); }

void RenderSystem::addRenderer(Renderer& r) {
  if (std::find(renderers_.begin(), renderers_.end(), &r) != renderers_.end()) return;
  // A renderer removed and added again gets a higher number, so it moves behind its equals in draw
  // order and ends up on top of them.
  r.sequence_ = ++nextSequence_;
  renderers_.push_back(&r);
}
void RenderSystem::removeRenderer(Renderer& r) { std::erase(renderers_, &r); }

void RenderSystem::updateVisibility() {
  Camera* cam = Camera::viewCamera();
  // With no camera nothing counts as visible, so renderers seen until now are told they became
  // invisible.
  Rect view = cam ? cam->viewRect() : Rect{};
  // Callbacks may enable, disable or destroy renderers: the few that change are told after the
  // walk, through handles.
  std::vector<Ref<Renderer>> changed;
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || !r->gameObject().live()) continue;
    if ((cam && overlaps(r->bounds(), view)) != r->visible_) changed.emplace_back(r);
  }
  for (auto& ref : changed) {
    Renderer* r = ref.get();
    if (!r || !r->isActiveAndEnabled() || !r->gameObject().live()) continue;
    // Tested again because an earlier callback may have moved this renderer; the view itself stays
    // the one read at the start.
    bool now = cam && overlaps(r->bounds(), view);
    if (now == r->visible_) continue;
    // Set before the callbacks, so isVisible() already gives the new answer inside them.
    r->visible_ = now;
    notify(r->gameObject(), now);
  }
}

void RenderSystem::buildFrame(DrawList& out) {
  Camera* cam = Camera::viewCamera();
  out.reset(Screen::width(), Screen::height(), cam ? cam->backgroundColor : Color::black());
  if (cam) {
    std::vector<Renderer*> list;
    for (Renderer* r : renderers_)
      if (r->isActiveAndEnabled() && r->visible_) list.push_back(r);
    struct Key {
      int layer, order;
      float z;
      std::uint64_t seq;
    };
    // Keys are computed once per renderer, which spares the comparator repeated layer lookups.
    std::vector<std::pair<Key, Renderer*>> keyed;
    keyed.reserve(list.size());
    for (Renderer* r : list)
      keyed.push_back({{r->sortingLayerIndex(), r->sortingOrder, r->transform().position().z, r->sequence_}, r});
    // With equal layer and order, z = 5 is drawn before z = 2, which then covers it. The sequence
    // number settles full ties, so the unstable sort still gives the same order every frame.
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) {
      if (a.first.layer != b.first.layer) return a.first.layer < b.first.layer;
      if (a.first.order != b.first.order) return a.first.order < b.first.order;
      if (a.first.z != b.first.z) return a.first.z > b.first.z;  // farther from the camera first
      return a.first.seq < b.first.seq;
    });
    Affine2 view = cam->worldToScreenMatrix();
    for (auto& [k, r] : keyed) {
      if (r->sortingLayerName() == kOverCanvasLayer) continue;
      drawOne(*r, out, view);
    }
    // Iterates over a copy, so a callback may add or remove sources; the change takes effect from
    // the next frame built.
    auto sources = sources_;
    for (auto& s : sources) s.draw(out);
    // World figures that walk over a canvas (a story scene over a menu view) come last.
    for (auto& [k, r] : keyed)
      if (r->sortingLayerName() == kOverCanvasLayer) drawOne(*r, out, view);
    return;
  }
  auto sources = sources_;
  for (auto& s : sources) s.draw(out);
}

void RenderSystem::drawOne(Renderer& r, DrawList& out, const Affine2& view) {
  // A renderer that throws is logged and the frame goes on, keeping commands it had already added.
  try {
    r.draw(out, view);
  } catch (const std::exception& e) {
    log::error("{} on {}: {}", r.typeName(), r.gameObject().name(), e.what());
  }
}

void RenderSystem::onPhase(FramePhase phase, Engine&) {
  if (phase == FramePhase::Visibility) {
    updateVisibility();
  } else if (phase == FramePhase::Render && backend_) {
    buildFrame(frame_);
    backend_->renderFrame(frame_);
  }
}

}  // namespace engine
