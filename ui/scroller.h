#pragma once
// The scroll view of a recycling list: it owns one recycler (VerticalRecycle or HorizontalRecycle
// by `direction`), hands it the content's movement on every value change, and moves the running
// drag's start by the shift the recycler made, so the drag goes on without a jump.
#include <cstdint>
#include <memory>

#include "engine/core/registry.h"
#include "engine/ui/scroll_view.h"
#include "ui/recycle.h"
#include "ui/scroll_interfaces.h"

namespace Plimb::UI {

class Scroller : public engine::ScrollView {
  VG_COMPONENT(Scroller)
 public:
  // The data source: a component implementing IScrollController.
  engine::Ref<engine::Component> dataSource;
  bool isGrid = false;
  engine::Ref<engine::RectTransform> prototypeCell;
  float minPoolCoverage = 1.5f;
  std::uint32_t minPoolSize = 10;
  float recyclingThreshold = 0.2f;
  bool selfInitialize = true;
  EScrollDirection direction = EScrollDirection::Vertical;
  int segments = 0;

  int Segments() const { return segments; }
  void Segments(int value) { segments = value < 2 ? 2 : value; }
  IScrollController* DataSource() const { return dynamic_cast<IScrollController*>(dataSource.get()); }

  void Initialize();
  void Initialize(engine::Component& source);
  // Nothing before the first Initialize.
  void ReloadData();
  void ReloadData(engine::Component& source);
  void OnValueChangedListener(engine::Vec2 normalizedPosition);
  Recycle* RecyclingSystem() const { return _recyclingSystem.get(); }

  void start() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  void Listen(bool on);
  void StartInit();

  std::shared_ptr<Recycle> _recyclingSystem;
  engine::Vec2 _prevAnchoredPos;
  engine::EventToken listener_ = 0;
  bool listening_ = false;
};

}  // namespace Plimb::UI

VG_ENUM_NAMES(Plimb::UI::EScrollDirection, {"Vertical", 0}, {"Horizontal", 1});
