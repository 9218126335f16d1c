#pragma once
// The recycling list's two contracts: the component on each cell (ICellView) and the data source
// that knows the number of items and binds a cell to one (IScrollController). The list calls only
// Count and SetCellView; a cell without an ICellView is bound as null.
#include <cstdint>

namespace Plimb::UI {

class Scroller;

class ICellView {
 public:
  virtual ~ICellView() = default;
  virtual int Index() const = 0;
  virtual int DataIndex() const = 0;
  virtual void Refresh() = 0;
};

class IScrollController {
 public:
  virtual ~IScrollController() = default;
  virtual std::uint32_t Count() const = 0;
  virtual float GetCellSize(Scroller& scroller, int dataIndex) = 0;
  virtual void SetCellView(ICellView* cell, int index) = 0;
  virtual ICellView* GetCellView(Scroller& scroller, int dataIndex, int cellIndex) = 0;
};

enum class EScrollDirection : int { Vertical = 0, Horizontal = 1 };

}  // namespace Plimb::UI
