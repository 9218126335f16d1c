#pragma once
// Bases of a recycling list's cells and data sources. A controller makes itself its scroller's
// data source when it wakes (after Initialized() when selfInitialize is set) and typically hands
// each cell DataByIndex as its FuncDataByIndex.
#include <functional>

#include "engine/core/component.h"
#include "foundation/faster_list.h"
#include "ui/scroller.h"

namespace Plimb::UI {

template <class T>
class CellView : public engine::Component, public ICellView {
 public:
  int Index() const override { return index_; }
  int DataIndex() const override { return dataIndex_; }
  void Index(int v) { index_ = v; }
  void DataIndex(int v) { dataIndex_ = v; }
  const std::function<T(int)>& FuncDataByIndex() const { return func_; }
  void FuncDataByIndex(std::function<T(int)> f) { func_ = std::move(f); }

  virtual void Initialized(int index, int dataIndex) {
    index_ = index;
    dataIndex_ = dataIndex;
  }
  virtual void Initialized(std::function<T(int)> funcDataByIndex, int index, int dataIndex) {
    func_ = std::move(funcDataByIndex);
    Initialized(index, dataIndex);
  }

 private:
  int index_ = 0, dataIndex_ = 0;
  std::function<T(int)> func_;
};

template <class T>
class ScrollBaseController : public engine::Component, public IScrollController {
 public:
  Plimb::Common::FasterList<T> data;
  engine::Ref<Scroller> scroller;
  bool selfInitialize = false;

  std::uint32_t Count() const override { return data.Count(); }
  virtual void Initialized() {}
  virtual void Initialized(const Plimb::Common::FasterList<T>&) {}
  const T& DataByIndex(int dataIndex) const { return data[dataIndex]; }

  void awake() override {
    if (selfInitialize) Initialized();
    if (auto* s = scroller.get()) s->dataSource = engine::Ref<engine::Component>(this);
  }
  void visit(engine::FieldVisitor& v) override {
    engine::field(v, "scroller", scroller);
    engine::field(v, "selfInitialize", selfInitialize);
  }
};

}  // namespace Plimb::UI
