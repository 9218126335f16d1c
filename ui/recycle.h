#pragma once
// The cell pool of a recycling list and its moves. The pool shows the data items
// [_currentItemCount - pool size, _currentItemCount); cells that leave the widened viewport on one
// side go to the other end of the ring, take the next (or previous) item, and then every cell and
// the content are shifted back together, so the content stays about one pool long and a running
// drag goes on without a jump (the shift is returned to the scroller).
//
// Each cell is placed by its data index: item k sits in row k / segments (column k % segments in a
// grid) counted from the pool's first row at the content origin. So the bound cells are always
// contiguous from the content origin, whatever the pool size and the number of columns.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "ui/scroll_interfaces.h"

namespace Plimb::UI {

class Recycle {
 public:
  virtual ~Recycle() = default;

  IScrollController* dataSource = nullptr;
  engine::Ref<engine::RectTransform> viewport, content, prototypeCell;
  bool isGrid = false;
  float minPoolCoverage = 1.5f;
  std::uint32_t minPoolSize = 10;
  float recyclingThreshold = 0.2f;

  // Step 1 now (content anchored at its start, at (0, 0)); step 2 on the next frame: the pool,
  // the content's size, then onInitialized.
  static engine::Routine InitCoroutine(std::shared_ptr<Recycle> self, std::function<void()> onInitialized);
  // The content's movement since the last notification; returns the shift it made.
  engine::Vec2 OnValueChangedListener(engine::Vec2 direction);

  // Inspection (tests, tools): the pool in pool order and the ring's ends.
  const std::vector<engine::Ref<engine::RectTransform>>& Pool() const { return _cellPool; }
  const std::vector<ICellView*>& CachedCells() const { return _cachedCells; }
  int CurrentItemCount() const { return _currentItemCount; }
  int FirstCell() const { return _firstIndex; }
  int LastCell() const { return _lastIndex; }
  int Segments() const { return segments_; }
  // The data index a pooled cell shows (pool order).
  int DataIndexOf(int poolIndex) const;
  // Where item k belongs in the content.
  engine::Vec2 SlotOf(int dataIndex, engine::Vec2 ownPosition) const;
  float CellWidth() const { return _cellWidth; }
  float CellHeight() const { return _cellHeight; }

 protected:
  Recycle(bool vertical, engine::RectTransform* prototype, engine::RectTransform* viewport,
          engine::RectTransform* content, IScrollController* source, bool grid, int segments, float coverage,
          std::uint32_t poolSize, float threshold);

 private:
  void anchorContent();
  void anchorPrototype();
  void SetRecyclingBounds();
  void CreateCellPool();
  void place(int poolIndex, int dataIndex);
  void shiftTo(int firstRow);
  void fitContent();
  engine::Vec2 Forward();
  engine::Vec2 Backward();
  std::uint32_t count() const { return dataSource ? dataSource->Count() : 0; }

  bool vertical_;
  int segments_;
  float _cellWidth = 0, _cellHeight = 0;
  std::vector<engine::Ref<engine::RectTransform>> _cellPool;
  std::vector<ICellView*> _cachedCells;
  std::vector<int> dataIndices_;
  engine::Bounds _recyclableViewBounds;
  bool _recycling = false;
  int _currentItemCount = 0;
  int _firstIndex = 0, _lastIndex = 0;
  int originRow_ = 0;  // the row at the content origin
};

class VerticalRecycle final : public Recycle {
 public:
  VerticalRecycle(engine::RectTransform* prototype, engine::RectTransform* viewport, engine::RectTransform* content,
                  IScrollController* source, bool grid, int columns, float coverage, std::uint32_t poolSize,
                  float threshold)
      : Recycle(true, prototype, viewport, content, source, grid, columns, coverage, poolSize, threshold) {}
};

class HorizontalRecycle final : public Recycle {
 public:
  HorizontalRecycle(engine::RectTransform* prototype, engine::RectTransform* viewport, engine::RectTransform* content,
                    IScrollController* source, bool grid, int rows, float coverage, std::uint32_t poolSize,
                    float threshold)
      : Recycle(false, prototype, viewport, content, source, grid, rows, coverage, poolSize, threshold) {}
};

}  // namespace Plimb::UI
