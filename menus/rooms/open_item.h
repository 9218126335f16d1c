#pragma once
// The reveal card of a house-room item: shows the piece (its skin in the card's skeleton) until
// the player opens it, then flies the piece to its slot and, on arrival, hides itself and runs the
// room's reveal-done step. Disabling the card resets it for the next item.
#include <functional>
#include <string>

#include "engine/anim/ui_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "ui/uni_button.h"

class OpenItem : public engine::Component {
  VG_COMPONENT(OpenItem)
 public:
  static constexpr float kFlight = 0.5f;
  static inline const engine::Vec3 kRestScale{3, 3, 3};
  static inline const engine::Vec3 kRestPosition{0, -106, 0};

  engine::Ref<engine::GameObject> spin, message;
  engine::Ref<Forgeline::UniUI::UniButton> btnOpen;
  engine::Ref<engine::UiSkeleton> skeleton;

  void visit(engine::FieldVisitor& v) override;
  void onDisable() override;

  void Initialized(std::function<void()> action, const std::string& id, engine::Vec3 position);
  void OnOpenButtonPressed();

  const std::string& Id() const { return _id; }
  // The first-run guide step of the items "I1" to "I9"; empty for the others.
  static std::string GuideStep(const std::string& id);

 private:
  std::function<void()> _action;
  engine::Vec3 _position{};
  std::string _id;
};
