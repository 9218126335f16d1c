#pragma once
// One of a linked pair of portals. A character, item, stone, bomb, meat, arrow or fireball that
// touches it shrinks into its centre, vanishes and `durationTelePort` later comes out of
// `linkedPortal`, growing back and facing or flying the exit's `direction`. An object passes
// once per level: it stays in GameManager::targetCollects, which only a stopped arrow leaves.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

class PortalItem : public engine::Component {
  VG_COMPONENT(PortalItem)
 public:
  enum class PortalDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };
  // Exit speeds: arrows (a moment after they come out) and fireballs (at once).
  static constexpr float kArrowSpeed = 6;
  static constexpr float kBulletSpeed = 5;

  engine::Ref<PortalItem> linkedPortal;
  float durationTelePort = 0.5f;
  float durationMagnet = 0.3f;
  PortalDirection direction = PortalDirection::Right;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  // The arrival at this portal. `switchedOff` is the collider the entry portal switched off, which
  // is switched back on here.
  void Recive(const engine::Ref<engine::GameObject>& target, engine::Vec3 position,
              const engine::Ref<engine::Collider2D>& switchedOff = {});

  // The unit vector of a direction; false for a value outside the four.
  static bool ExitVector(PortalDirection d, engine::Vec2& out);
  // The object a collider entering a portal moves, or null when the portal does not take it.
  static engine::GameObject* Traveller(engine::Collider2D& other);
};

VG_ENUM_NAMES(PortalItem::PortalDirection, {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3});
