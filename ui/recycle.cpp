/*
 * Keeps a long list on screen with a small ring of cells that are moved and rebound instead of
 * created anew. InitCoroutine builds the pool and sets the counters the moves rely on. After that,
 * each content movement enters at OnValueChangedListener, which picks Forward or Backward; both
 * rebind cells through place while the origin row stands still, then let shiftTo move it.
 * _cellPool, _cachedCells and dataIndices_ run in parallel by pool index.
 */
#include "ui/recycle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "foundation/plimb_util_ui.h"

namespace Plimb::UI {

namespace Util = Plimb::Common::Util;

namespace {
// The size is read first because new anchors change it on a stretched rect; once both anchors
// coincide, sizeDelta is the size itself.
void anchorKeepingSize(engine::RectTransform& rt, engine::Vec2 at) {
  const engine::Vec2 size = rt.size();
  rt.setAnchors(at, at);
  rt.setPivot(at);
  rt.setSizeDelta(size);
}
}  // namespace

Recycle::Recycle(bool vertical, engine::RectTransform* prototype, engine::RectTransform* viewportRect,
                 engine::RectTransform* contentRect, IScrollController* source, bool grid, int segments,
                 float coverage, std::uint32_t poolSize, float threshold)
    : dataSource(source),
      viewport(viewportRect),
      content(contentRect),
      prototypeCell(prototype),
      isGrid(grid),
      minPoolCoverage(coverage),
      minPoolSize(poolSize),
      recyclingThreshold(threshold),
      vertical_(vertical),
      segments_(grid ? std::max(segments, 1) : 1) {}

void Recycle::anchorContent() {
  if (!content) return;
  if (vertical_)
    anchorKeepingSize(*content, {0.5f, 1});
  else
    anchorKeepingSize(*content, isGrid ? engine::Vec2{0, 1} : engine::Vec2{0, 0.5f});
}

void Recycle::anchorPrototype() {
  if (vertical_)
    anchorKeepingSize(*prototypeCell, isGrid ? engine::Vec2{0, 1} : engine::Vec2{0.5f, 1});
  else
    anchorKeepingSize(*prototypeCell, isGrid ? engine::Vec2{0, 1} : engine::Vec2{0, 0.5f});
}

// Holding self by shared_ptr keeps the recycler alive over the wait even if its owner replaces it.
// If a rect is gone by the next frame, the routine ends without calling onInitialized. An empty
// pool leaves _lastIndex at -1, so the listener must go on returning early for it.
engine::Routine Recycle::InitCoroutine(std::shared_ptr<Recycle> self, std::function<void()> onInitialized) {
  self->anchorContent();
  if (self->content) self->content->setAnchoredPosition({0, 0});
  co_await engine::NextFrame{};
  if (!self->content || !self->viewport || !self->prototypeCell) co_return;
  self->SetRecyclingBounds();
  self->CreateCellPool();
  const int pool = static_cast<int>(self->_cellPool.size());
  self->_currentItemCount = pool;
  self->_firstIndex = 0;
  self->_lastIndex = pool - 1;
  self->originRow_ = 0;
  self->fitContent();
  self->anchorContent();
  if (onInitialized) onInitialized();
}

void Recycle::SetRecyclingBounds() {
  const auto c = viewport->worldCorners();
  if (vertical_) {
    const float t = recyclingThreshold * (c[2].y - c[0].y);
    _recyclableViewBounds = engine::Bounds::fromMinMax({c[0].x, c[0].y - t, 0}, {c[2].x, c[2].y + t, 0});
  } else {
    const float t = recyclingThreshold * (c[2].x - c[0].x);
    _recyclableViewBounds = engine::Bounds::fromMinMax({c[0].x - t, c[0].y, 0}, {c[2].x + t, c[2].y, 0});
  }
}

int Recycle::DataIndexOf(int poolIndex) const { return dataIndices_.at(static_cast<std::size_t>(poolIndex)); }

engine::Vec2 Recycle::SlotOf(int k, engine::Vec2 own) const {
  const int line = k / segments_ - originRow_;
  const int across = k % segments_;
  if (vertical_) return {isGrid ? across * _cellWidth : own.x, -line * _cellHeight};
  return {line * _cellWidth, isGrid ? -across * _cellHeight : own.y};
}

void Recycle::place(int poolIndex, int dataIndex) {
  auto& cell = *_cellPool[static_cast<std::size_t>(poolIndex)];
  cell.setAnchoredPosition(SlotOf(dataIndex, cell.anchoredPosition()));
  dataIndices_[static_cast<std::size_t>(poolIndex)] = dataIndex;
  if (dataSource) dataSource->SetCellView(_cachedCells[static_cast<std::size_t>(poolIndex)], dataIndex);
}

void Recycle::CreateCellPool() {
  for (auto& cell : _cellPool)
    if (cell) engine::destroy(cell->gameObject());
  _cellPool.clear();
  _cachedCells.clear();
  dataIndices_.clear();
  auto& proto = *prototypeCell;
  proto.gameObject().setActive(true);
  anchorPrototype();
  const engine::Vec2 protoSize = proto.sizeDelta();
  // Across the scroll axis a cell takes an equal share of the content, and its other side keeps
  // the prototype's proportions: a 200 x 50 prototype, 3 columns and a width of 300 give 100 x 25.
  // A prototype side of 0 leads to step 0 and an empty pool.
  if (vertical_) {
    _cellWidth = content->rect().width / segments_;
    _cellHeight = protoSize.x != 0 ? protoSize.y / protoSize.x * _cellWidth : 0;
  } else {
    _cellHeight = content->rect().height / segments_;
    _cellWidth = protoSize.y != 0 ? protoSize.x / protoSize.y * _cellHeight : 0;
  }
  const float required = minPoolCoverage * (vertical_ ? viewport->rect().height : viewport->rect().width);
  const std::uint32_t total = count();
  const std::uint32_t minimum = std::min(minPoolSize, total);
  const float step = vertical_ ? _cellHeight : _cellWidth;
  float coverage = 0;
  std::uint32_t size = 0;
  originRow_ = 0;
  // Both the minimum count and the coverage must be met, within the number of items. One column of
  // 100-high cells in a 600-high viewport at coverage 1.5 needs 900, so 9 cells, which a minimum
  // of 10 raises to 10.
  while ((size < minimum || coverage < required) && size < total && step > 0) {
    auto copy = engine::instantiate(proto.gameObject(), &content->transform());
    copy->setName("Cell");
    auto* rt = engine::RectTransform::of(*copy);
    rt->setSizeDelta({_cellWidth, _cellHeight});
    if (!vertical_ || !isGrid) rt->setAnchoredPosition({0, 0});
    _cellPool.emplace_back(rt);
    _cachedCells.push_back(copy->getComponent<ICellView>());
    dataIndices_.push_back(0);
    place(static_cast<int>(size), static_cast<int>(size));
    ++size;
    if (size % segments_ == 0) coverage += step;  // once per completed row
  }
  if (!proto.gameObject().isTemplate()) proto.gameObject().setActive(false);
}

void Recycle::fitContent() {
  const int pool = static_cast<int>(_cellPool.size());
  int lines = 0;
  // Ten bound items in 3 columns from row 0 take 9 / 3 + 1 = 4 lines. An empty pool is kept out
  // because -1 / 3 truncates to 0 and would yield one line.
  if (pool > 0) lines = (_currentItemCount - 1) / segments_ - originRow_ + 1;
  const engine::Vec2 size = content->sizeDelta();
  if (vertical_)
    content->setSizeDelta({size.x, lines * _cellHeight});
  else
    content->setSizeDelta({lines * _cellWidth, size.y});
}

// Cells and content move by opposite amounts, so nothing moves on screen: from row 2 to 4 with
// 50-high cells, the cells rise by 100 and the content drops by 100. fitContent counts from
// originRow_, so that must be updated first.
void Recycle::shiftTo(int firstRow) {
  const int s = firstRow - originRow_;
  originRow_ = firstRow;
  if (s != 0) {
    const engine::Vec2 cells = vertical_ ? engine::Vec2{0, s * _cellHeight} : engine::Vec2{-s * _cellWidth, 0};
    for (auto& cell : _cellPool) cell->setAnchoredPosition(cell->anchoredPosition() + cells);
    content->setAnchoredPosition(content->anchoredPosition() - cells);
  }
  fitContent();
}

engine::Vec2 Recycle::OnValueChangedListener(engine::Vec2 direction) {
  if (_recycling || _cellPool.empty() || !content || !viewport) return {0, 0};
  SetRecyclingBounds();
  auto& first = *_cellPool[static_cast<std::size_t>(_firstIndex)];
  auto& last = *_cellPool[static_cast<std::size_t>(_lastIndex)];
  const auto box = _recyclableViewBounds;
  if (vertical_) {
    // Content moving up brings later items in, but cells are recycled only once the last one has
    // reached the widened viewport.
    if (direction.y > 0 && Util::MaxCornerY(last) > box.min().y) return Forward();
    if (direction.y < 0 && Util::MinCornerY(first) < box.max().y) return Backward();
  } else {
    if (direction.x < 0 && Util::MinCornerX(last) < box.max().x) return Forward();
    if (direction.x > 0 && Util::MaxCornerX(first) > box.min().x) return Backward();
  }
  return {0, 0};
}

// Cells wholly past the widened viewport at the start go to the end and take the next items.
engine::Vec2 Recycle::Forward() {
  _recycling = true;
  const int pool = static_cast<int>(_cellPool.size());
  const auto box = _recyclableViewBounds;
  const float gone = vertical_ ? -box.max().y : box.min().x;  // past this the leading cell has left
  const auto before = content->anchoredPosition();
  while (_currentItemCount < static_cast<int>(count())) {
    auto& first = *_cellPool[static_cast<std::size_t>(_firstIndex)];
    if (!(vertical_ ? Util::MinCornerY(first) > box.max().y : Util::MaxCornerX(first) < gone)) break;
    place(_firstIndex, _currentItemCount);
    _lastIndex = _firstIndex;
    _firstIndex = (_firstIndex + 1) % pool;
    ++_currentItemCount;
  }
  // The origin advances by whole rows: 11 bound items less 10 cells in 3 columns give 1 / 3 = 0,
  // so no shift yet.
  shiftTo((_currentItemCount - pool) / segments_);
  _recycling = false;
  return content->anchoredPosition() - before;
}

// Cells wholly past the widened viewport at the end go to the start and take the previous items.
engine::Vec2 Recycle::Backward() {
  _recycling = true;
  const int pool = static_cast<int>(_cellPool.size());
  const auto box = _recyclableViewBounds;
  const auto before = content->anchoredPosition();
  while (_currentItemCount > pool) {
    auto& last = *_cellPool[static_cast<std::size_t>(_lastIndex)];
    if (!(vertical_ ? Util::MaxCornerY(last) < box.min().y : Util::MinCornerX(last) > box.max().x)) break;
    // Lowered first, so that count less pool is the item just before the shown range: from 11 with
    // 10 cells, the last cell takes item 0.
    --_currentItemCount;
    // A row before the content origin is placed above it until the shift below.
    place(_lastIndex, _currentItemCount - pool);
    _firstIndex = _lastIndex;
    _lastIndex = (_lastIndex - 1 + pool) % pool;
  }
  shiftTo((_currentItemCount - pool) / segments_);
  _recycling = false;
  return content->anchoredPosition() - before;
}

}  // namespace Plimb::UI
