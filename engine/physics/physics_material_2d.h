#pragma once
// Surface response of colliders: friction and bounciness. A plain value, authored inline as a
// record ({"friction": 0.2, "bounciness": 0.5}); swapping it at run time re-applies it at once.
#include <optional>

#include "engine/core/fields.h"

namespace engine {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
  void visit(FieldVisitor& v) {
    field(v, "friction", friction);
    field(v, "bounciness", bounciness);
  }
};

namespace detail {
// Authoring form of an optional material: a value left out of the record reads as unset (-1) and
// takes the default; a record with neither value means no material of its own.
struct OptionalMaterialField {
  float friction = -1;
  float bounciness = -1;
  explicit OptionalMaterialField(const std::optional<PhysicsMaterial2D>& m) {
    if (m) {
      friction = m->friction;
      bounciness = m->bounciness;
    }
  }
  void visit(FieldVisitor& v) {
    field(v, "friction", friction);
    field(v, "bounciness", bounciness);
  }
  std::optional<PhysicsMaterial2D> value() const {
    if (friction < 0 && bounciness < 0) return std::nullopt;
    PhysicsMaterial2D m;
    if (friction >= 0) m.friction = friction;
    if (bounciness >= 0) m.bounciness = bounciness;
    return m;
  }
};
}  // namespace detail

}  // namespace engine
