#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

VG_REGISTER_COMPONENT(RectTransform);

namespace {
ObjectId parentId(const GameObject& o) { return o.parent() ? o.parent()->id() : 0; }
}  // namespace

RectTransform* RectTransform::of(const GameObject& o) { return o.getComponent<RectTransform>(); }

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* p = gameObject().parent();
  return p ? of(*p) : nullptr;
}

Rect RectTransform::parentRect() const {
  RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  Rect parent = parentRect();
  Vec2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point of the parent's rectangle that the pivot sits on at anchored position (0, 0): the
// anchors' box, interpolated by the pivot (so stretched anchors keep the pivot inside the box).
Vec2 RectTransform::anchorReference(Rect parent) const {
  Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

void RectTransform::sync() {
  const Transform& t = transform();
  if (!applied_) {
    // No anchored position and no position either: the pivot sits on its anchor reference (a
    // stretched child fills its parent), as in any anchored layout.
    if (std::isnan(anchoredPosition_.x) && t.localPosition().xy() == Vec2{}) anchoredPosition_ = {0, 0};
    if (std::isnan(anchoredPosition_.x)) {
      anchoredPosition_ = t.localPosition().xy() - anchorReference(parentRect());
      applied_ = true;
      appliedLocal_ = t.localPosition();
      appliedParent_ = parentId(gameObject());
    } else {
      apply();
    }
    return;
  }
  if (t.localPosition() != appliedLocal_ || parentId(gameObject()) != appliedParent_) {
    anchoredPosition_ = t.localPosition().xy() - anchorReference(parentRect());
    appliedLocal_ = t.localPosition();
    appliedParent_ = parentId(gameObject());
  }
}

void RectTransform::apply() {
  Transform& t = transform();
  if (std::isnan(anchoredPosition_.x))
    anchoredPosition_ = t.localPosition().xy() == Vec2{} ? Vec2{} : t.localPosition().xy() - anchorReference(parentRect());
  Vec2 p = anchorReference(parentRect()) + anchoredPosition_;
  Vec3 local{p.x, p.y, t.localPosition().z};
  if (t.localPosition() != local) t.setLocalPosition(local);
  applied_ = true;
  appliedLocal_ = local;
  appliedParent_ = parentId(gameObject());
}

void RectTransform::syncDescendants() {
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (auto* r = of(gameObject().child(i))) {
      r->sync();
      r->syncDescendants();
    }
}

void RectTransform::applyDescendants() {
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (auto* r = of(gameObject().child(i))) {
      r->apply();
      r->applyDescendants();
    }
}

// Anchored positions are the authored truth: the children's are read before this rectangle
// changes and written again afterwards, relative to the new size.
template <class F>
void RectTransform::resize(F&& change) {
  sync();
  syncDescendants();
  change();
  apply();
  applyDescendants();
}

Vec2 RectTransform::anchoredPosition() {
  sync();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  sync();
  anchoredPosition_ = v;
  apply();
}

void RectTransform::setAnchorMin(Vec2 v) {
  resize([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vec2 v) {
  resize([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(Vec2 mn, Vec2 mx) {
  resize([&] {
    anchorMin_ = mn;
    anchorMax_ = mx;
  });
}
void RectTransform::setPivot(Vec2 v) {
  resize([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(Vec2 v) {
  if (v == sizeDelta_ && applied_) return;
  resize([&] { sizeDelta_ = v; });
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
  Rect parent = parentRect();
  Vec2 d = sizeDelta_;
  if (axis == RectAxis::Horizontal)
    d.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  setSizeDelta(d);
}

std::array<Vec3, 4> RectTransform::localCorners() const {
  Rect r = rect();
  return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
          Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::worldCorners() {
  // Placement up the chain must be current before the world matrix is read.
  for (RectTransform* r = this; r; r = r->parentRectTransform()) r->sync();
  auto c = localCorners();
  Affine2 m = transform().worldMatrix();
  for (auto& p : c) p = m.apply(p);
  return c;
}

Canvas* RectTransform::canvas() const {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) {
  Canvas* c = canvas();
  if (!c) return false;
  Vec3 world;
  if (!c->screenToWorld(screen, world)) return false;
  for (RectTransform* r = this; r; r = r->parentRectTransform()) r->sync();
  local = transform().inverseTransformPoint(world).xy();
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) {
  Vec2 local;
  if (!screenPointToLocal(screen, local)) return false;
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::visit(FieldVisitor& v) {
  if (v.reading()) {
    sync();
  } else {
    applied_ = false;  // written fields are applied on the next access (or awake)
  }
  field(v, "anchorMin", anchorMin_);
  field(v, "anchorMax", anchorMax_);
  field(v, "pivot", pivot_);
  field(v, "sizeDelta", sizeDelta_);
  // Written out only once known; an object placed by "position" alone derives it.
  if (!v.reading() || !std::isnan(anchoredPosition_.x)) field(v, "anchoredPosition", anchoredPosition_);
}

void RectTransform::awake() { sync(); }

}  // namespace engine
