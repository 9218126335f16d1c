/*
 * Gathers the children that take part in a group, places a child by its top-left corner, and keeps
 * the group listed with the UI system while it is enabled. Enabling also arranges at once, without
 * waiting for the system's pass.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/engine.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Padding::visit(FieldVisitor& v) {
  field(v, "left", left);
  field(v, "right", right);
  field(v, "top", top);
  field(v, "bottom", bottom);
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    GameObject& c = gameObject().child(i);
    if (!c.alive() || !c.activeSelf()) continue;
    auto* r = RectTransform::of(c);
    if (!r) continue;
    bool ignored = false;
    // A disabled element has no say; one enabled element with ignoreLayout is enough to leave the
    // child out.
    for (auto* e : c.getComponents<LayoutElement>())
      if (e->enabled() && e->ignoreLayout) ignored = true;
    if (!ignored) out.push_back(r);
  }
  return out;
}

void LayoutGroup::place(RectTransform& child, float x, float y, Vec2 size) {
  // With both anchors on one point the parent adds nothing to the size, so the size delta below is
  // the size itself.
  if (child.anchorMin() != Vec2{0, 1} || child.anchorMax() != Vec2{0, 1}) child.setAnchors({0, 1}, {0, 1});
  child.setSizeDelta(size);
  Vec2 pivot = child.pivot();
  // The anchored position is the pivot's, with y growing up: size 100x40 at x 10, y 20 with a
  // centred pivot gives (60, -40).
  Vec2 at{x + pivot.x * size.x, -y - (1 - pivot.y) * size.y};
  if (child.anchoredPosition() != at) child.setAnchoredPosition(at);
}

void LayoutGroup::visit(FieldVisitor& v) {
  field(v, "padding", padding);
  field(v, "childAlignment", childAlignment);
}

void LayoutGroup::onEnable() {
  UiSystem::current().addLayoutGroup(*this);
  arrange();
}

void LayoutGroup::onDisable() {
  if (auto* ui = Engine::current().system<UiSystem>()) ui->removeLayoutGroup(*this);
}

}  // namespace engine
