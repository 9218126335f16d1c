#pragma once
// Base of the components that place their children: padding, the alignment of the arranged
// block inside the padded rectangle, and the list of children taking part (active, with a
// RectTransform, not marked ignoreLayout). The UI system arranges every enabled group once a
// frame after update; arrange() may also be called at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  void visit(FieldVisitor& v);
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  virtual void arrange() = 0;
  std::vector<RectTransform*> layoutChildren() const;

  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

 protected:
  // Fractions of the free space before the block: 0 left / top, 0.5 centre, 1 right / bottom.
  float alignX() const { return static_cast<int>(childAlignment) % 3 * 0.5f; }
  float alignY() const { return static_cast<int>(childAlignment) / 3 * 0.5f; }
  // Puts a child's top-left corner at (x, y) from the group's top-left (y grows down), size `size`.
  void place(RectTransform& child, float x, float y, Vec2 size);
};

}  // namespace engine

VG_ENUM_NAMES(engine::ChildAlignment, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
              {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
