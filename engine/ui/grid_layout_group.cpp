/*
 * Turns a child count into columns and rows, then places each child by its index. shapeFor makes
 * that choice for both arrange and preferredSize, so the two agree on the grid. In the Flexible
 * case it reads the current rectangle, so the preferred size then depends on the size the object
 * already has.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

VG_REGISTER_COMPONENT(GridLayoutGroup);

namespace {
// Rounds up so that a partly filled line counts: 7 children in lines of 3 take (7 + 2) / 3 = 3
// lines.
int ceilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

GridLayoutGroup::Shape GridLayoutGroup::shapeFor(int n) const {
  if (n <= 0) return {};
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      // Fewer children than the constraint shrink the grid: 2 children with a count of 4 give 2
      // columns and 1 row.
      return {std::min(count, n), ceilDiv(n, count)};
    case GridConstraint::FixedRowCount:
      return {ceilDiv(n, count), std::min(count, n)};
    case GridConstraint::Flexible: {
      auto* r = RectTransform::of(gameObject());
      Vec2 size = r ? r->size() : Vec2{};
      // How many cells fit across the padded width (or down the height for column-first filling).
      auto fit = [](float length, float cell, float gap) {
        // k cells need only k - 1 gaps, so one gap is added to the length: 320 wide with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps rounding from losing a cell
        // that fits exactly.
        return cell + gap <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((length + gap + 1e-3f) / (cell + gap))));
      };
      if (startAxis == GridAxis::Horizontal) {
        int cols = std::min(n, fit(size.x - padding.left - padding.right, cellSize.x, spacing.x));
        return {cols, ceilDiv(n, cols)};
      }
      int rows = std::min(n, fit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y));
      return {ceilDiv(n, rows), rows};
    }
  }
  return {};
}

GridLayoutGroup::Shape GridLayoutGroup::shape() const { return shapeFor(static_cast<int>(layoutChildren().size())); }

Vec2 GridLayoutGroup::preferredSize() const {
  Shape s = shape();
  auto span = [](int k, float cell, float gap) { return k <= 0 ? 0.f : k * cell + (k - 1) * gap; };
  return {padding.left + padding.right + span(s.columns, cellSize.x, spacing.x),
          padding.top + padding.bottom + span(s.rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::arrange() {
  auto children = layoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  auto* self = RectTransform::of(gameObject());
  if (!self) return;
  Shape s = shapeFor(n);
  Vec2 size = self->size();
  Vec2 block{s.columns * cellSize.x + (s.columns - 1) * spacing.x, s.rows * cellSize.y + (s.rows - 1) * spacing.y};
  float x0 = padding.left + (size.x - padding.left - padding.right - block.x) * alignX();
  float y0 = padding.top + (size.y - padding.top - padding.bottom - block.y) * alignY();
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col, row;
    if (startAxis == GridAxis::Horizontal) {
      // With n at least 1, every constraint case of shapeFor gives at least one column and one
      // row, so these divisors are not zero.
      col = i % s.columns;
      row = i / s.columns;
    } else {
      row = i % s.rows;
      col = i / s.rows;
    }
    // Mirroring the index makes an incomplete line start at the chosen corner: with 3 columns from
    // the right, child 0 goes to column 2 and child 1 to column 1.
    if (fromRight) col = s.columns - 1 - col;
    if (fromBottom) row = s.rows - 1 - row;
    place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize);
  }
}

void GridLayoutGroup::visit(FieldVisitor& v) {
  LayoutGroup::visit(v);
  field(v, "cellSize", cellSize);
  field(v, "spacing", spacing);
  field(v, "startCorner", startCorner);
  field(v, "startAxis", startAxis);
  field(v, "constraint", constraint);
  field(v, "constraintCount", constraintCount);
}

}  // namespace engine
