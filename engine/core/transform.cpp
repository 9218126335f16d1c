/*
 * Works out placements on demand by walking the owner's parent chain. No world matrix is cached,
 * so every world query costs one step per ancestor. The hierarchy itself lives in the GameObjects,
 * and the methods here read or reorder their child lists. World setters convert into the parent's
 * space and go through the local setters, which store the value and then stamp a new version
 * through changed().
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// One counter shared by all transforms, so stamps from different objects can be compared. It is a
// plain integer: transforms must not be changed from two threads at once.
std::uint64_t g_placementVersion = 0;

}  // namespace

// The result applies o first, then this, so a parent goes on the left. With this = scale 2 and tx
// 10, and o = tx 3, tx becomes 2*3 + 10 = 16.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  Affine2 r;
  // The determinant is the area factor, so a zero scale on one axis is enough to land here.
  if (std::fabs(det) < 1e-12f) {
    // A collapsed scale has no inverse; keep translation so points stay finite.
    r.a = r.d = 1;
    r.b = r.c = 0;
    r.tx = -tx;
    r.ty = -ty;
    r.tz = -tz;
    return r;
  }
  float inv = 1.f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Uses the inverted 2x2 in r, which must be filled in first. For scale 2 and tx 10, r.a is 0.5
  // and r.tx is -5, so 16 maps back to 3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

Transform* Transform::parent() const { return owner_.parent() ? &owner_.parent()->transform() : nullptr; }

std::size_t Transform::childCount() const { return owner_.childCount(); }
Transform& Transform::child(std::size_t index) const {
  if (index >= owner_.childCount()) throw IndexOutOfRangeError("Transform child out of bounds");
  return owner_.child(index).transform();
}

// Descends one level per path part, taking the first living child of that name. There is no
// backtracking into a later sibling with the same name. An empty path gives this transform, and
// "a/" finds the same as "a".
Transform* Transform::find(std::string_view path) const {
  const GameObject* cur = &owner_;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (std::size_t i = 0; i < cur->childCount(); ++i) {
      GameObject& ch = cur->child(i);
      if (ch.alive() && ch.name() == part) {
        next = &ch;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    // The npos test matters: npos + 1 wraps to 0, which would keep the whole last part and search
    // for it again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return &const_cast<GameObject*>(cur)->transform();
}

// Also gives 0 when the owner is in no list, so 0 alone does not prove it is first.
int Transform::siblingIndex() const {
  const auto& list = owner_.parent() ? owner_.parent()->childrenList()
                                     : (owner_.scene() ? owner_.scene()->roots_ : owner_.childrenList());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &owner_) return static_cast<int>(i);
  return 0;
}

void Transform::setSiblingIndex(int index) {
  auto* list = owner_.parent() ? &const_cast<std::vector<std::unique_ptr<GameObject>>&>(owner_.parent()->childrenList())
                               : (owner_.scene() ? &owner_.scene()->roots_ : nullptr);
  if (!list) return;
  int cur = siblingIndex();
  int n = static_cast<int>(list->size());
  // Out-of-range requests land on the nearest end, which setAsLastSibling() relies on.
  index = std::clamp(index, 0, n - 1);
  if (cur == index) return;
  // The pointer is held in item while the list shifts, so the object is not destroyed. The index
  // counts positions after removal: moving A to 2 in [A, B, C, D] gives [B, C, A, D].
  auto item = std::move((*list)[cur]);
  list->erase(list->begin() + cur);
  list->insert(list->begin() + index, std::move(item));
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return *t;
}

void Transform::changed() { version_ = ++g_placementVersion; }

std::uint64_t Transform::latestVersion() { return g_placementVersion; }

// New stamps exceed all earlier ones, so taking the maximum exposes a change anywhere up the
// chain: own 3 and parent 7 give 7.
std::uint64_t Transform::version() const {
  std::uint64_t v = version_;
  for (const Transform* t = parent(); t; t = t->parent()) v = std::max(v, t->version_);
  return v;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  changed();
}
void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  changed();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  changed();
}

// Scales first, then rotates, then moves. At 90 degrees with scale (2, 1), the point (1, 0) goes
// to (0, 2) before the translation. The z scale has no place in the matrix.
Affine2 Transform::localMatrix() const {
  float r = localRotation_ * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  Affine2 m;
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.tz = localPosition_.z;
  return m;
}

Affine2 Transform::worldMatrix() const {
  Affine2 m = localMatrix();
  for (const Transform* t = parent(); t; t = t->parent()) m = t->localMatrix() * m;
  return m;
}

// The local position is already in the parent's space, so the parent's matrix applies, not this
// one's.
Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 pos) {
  const Transform* p = parent();
  setLocalPosition(p ? p->inverseTransformPoint(pos) : pos);
}

// A plain sum, not wrapped to one turn: 350 under a parent at 20 gives 370. Mirroring by a
// negative scale does not affect it.
float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* t = parent(); t; t = t->parent()) r += t->localRotation_;
  return r;
}

void Transform::setRotation(float degrees) {
  const Transform* p = parent();
  setLocalRotation(p ? degrees - p->rotation() : degrees);
}

// Multiplies per axis and ignores rotations between levels, so it is inexact when a rotated child
// sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent(); t; t = t->parent()) s = Vec3::scale(s, t->localScale_);
  return s;
}

Vec3 Transform::transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
Vec3 Transform::inverseTransformPoint(Vec3 world) const { return worldMatrix().inverse().apply(world); }
Vec2 Transform::transformDirection(Vec2 local) const { return engine::rotate(local, rotation()); }
Vec2 Transform::inverseTransformDirection(Vec2 world) const { return engine::rotate(world, -rotation()); }
Vec2 Transform::transformVector(Vec2 local) const { return worldMatrix().applyDir(local); }

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  owner_.reparent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

}  // namespace engine
