#pragma once
// Places the children in a grid of equal cells: cellSize, spacing, filled from startCorner along
// startAxis (rows first or columns first). The number of columns (or rows) is fixed by the
// constraint, or as many as fit in the rectangle when flexible. The whole block is aligned by
// childAlignment inside the padded rectangle.
#include "engine/core/registry.h"
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
  VG_COMPONENT(GridLayoutGroup)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  // Columns and rows the current children take.
  struct Shape {
    int columns = 0, rows = 0;
  };
  Shape shape() const;
  // Width and height the grid needs for its children, padding included.
  Vec2 preferredSize() const;

  void arrange() override;
  void visit(FieldVisitor& v) override;

 private:
  Shape shapeFor(int count) const;
};

}  // namespace engine

VG_ENUM_NAMES(engine::GridCorner, {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3});
VG_ENUM_NAMES(engine::GridAxis, {"Horizontal", 0}, {"Vertical", 1});
VG_ENUM_NAMES(engine::GridConstraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2});
