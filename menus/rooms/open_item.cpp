/*
 * Presents one unlocked item and carries it to its slot. Initialized stores the item, target and
 * callback; the open button hides everything but the piece and starts the flight; arrival hides
 * the card and runs the callback. Disabling the card undoes what the flight changed, so the same
 * card can serve item after item.
 */
#include "menus/rooms/open_item.h"

#include <array>
#include <utility>

#include "app/publisher/quorvel_analytics.h"
#include "engine/core/log.h"
#include "engine/tweening/transform_tweens.h"
#include "engine/ui/image.h"
#include "foundation/util_ex.h"

VG_REGISTER_COMPONENT(OpenItem);

void OpenItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "spin", spin);
  field(v, "message", message);
  field(v, "btnOpen", btnOpen);
  field(v, "skeleton", skeleton);
}

std::string OpenItem::GuideStep(const std::string& id) {
  // The first room's pieces mark the player's way through the first-run guide.
  static const std::array<std::pair<const char*, const char*>, 9> kSteps = {{
      {"I1", "8_sofa_open"},
      {"I2", "5_carpet_open"},
      {"I3", "7_cupboard_open"},
      {"I4", "4_floor_open"},
      {"I5", "2_wallpaper_open"},
      {"I6", "6_photo_open"},
      {"I7", "3_window_open"},
      {"I8", "9_lamp_open"},
      {"I9", "10_kitchen_finish"},
  }};
  for (const auto& [item, step] : kSteps)
    if (id == item) return step;
  // An empty step tells the caller that there is nothing to report for this item.
  return {};
}

void OpenItem::Initialized(std::function<void()> action, const std::string& id, engine::Vec3 position) {
  _action = std::move(action);
  _id = id;
  _position = position;
  if (btnOpen) {
    btnOpen->onClick.removeAllListeners();
    btnOpen->onClick.addListener(*this, [this] { OnOpenButtonPressed(); });
  }
  if (skeleton && skeleton->valid()) {
    try {
      UtilEx::ChangeSkin(*skeleton, id);
    } catch (const std::exception& e) {
      // Card art that lacks this piece shows the card's own look.
      engine::log::error("{}: {}", gameObject().name(), e.what());
    }
  }
}

void OpenItem::OnOpenButtonPressed() {
  if (auto step = GuideStep(_id); !step.empty()) Quorvel::Analytics::QuorvelAnalytics::SetUserGuideByStep(step);
  if (spin) spin->setActive(false);
  if (message) message->setActive(false);
  if (btnOpen) btnOpen->gameObject().setActive(false);
  // Only the card's own image is disabled, since switching off its object would take the flying
  // piece with it.
  if (auto* image = gameObject().getComponent<engine::Image>()) image->setEnabled(false);
  // With no piece to fly, the card counts as arrived at once, so the room still furnishes the
  // slot.
  if (!skeleton) {
    gameObject().setActive(false);
    if (auto action = _action) action();
    return;
  }
  // Shrinks from the rest scale of 3 to 1 in the same half second as the move, so the piece lands
  // at normal size.
  engine::scaleTo(skeleton->transform(), engine::Vec3{1, 1, 1}, kFlight);
  if (skeleton->valid()) {
    try {
      skeleton->state().setAnimation(0, "animation", false);
    } catch (const std::exception& e) {
      engine::log::error("{}: {}", gameObject().name(), e.what());
    }
  }
  engine::Ref<OpenItem> self(this);
  engine::moveTo(skeleton->transform(), _position, kFlight).linkTo(*this).onComplete([self] {
    OpenItem* card = self.get();
    if (!card) return;
    // Copied out first, so the callback can set the card up again without destroying the function
    // it runs in. The card is hidden before the call.
    auto action = card->_action;
    card->gameObject().setActive(false);
    if (action) action();
  });
}

// The flight leaves the skeleton at scale 1 over the slot, so its rest scale and position are put
// back here along with the parts the press had hidden.
void OpenItem::onDisable() {
  if (skeleton) {
    skeleton->transform().setLocalScale(kRestScale);
    skeleton->transform().setLocalPosition(kRestPosition);
  }
  if (message) message->setActive(true);
  if (btnOpen) btnOpen->gameObject().setActive(true);
  if (auto* image = gameObject().getComponent<engine::Image>()) image->setEnabled(true);
  if (spin) spin->setActive(true);
}
