#pragma once
// A cell of the country chooser: flag, name, a check mark and a highlight on the ticked country
// (Utils::tempCountryCode). Tapping a cell moves the tick to it; nothing is stored until the
// chooser's OK. A recycled cell compares its new row with the tick, so the tick follows scrolling.
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "menus/login/flag_scroll_data.h"
#include "ui/cell_view.h"

class FlagScrollView : public Plimb::UI::CellView<FlagScrollData> {
  VG_COMPONENT(FlagScrollView)
 public:
  static constexpr float kHighlightAlpha = 0.3f;

  engine::Ref<engine::Image> foreground, imgIconCountry, checkmark;
  engine::Ref<engine::Label> txtNameCountry;

  using CellView::Initialized;
  void Initialized(std::function<FlagScrollData(int)> funcDataByIndex, int index, int dataIndex) override;
  void Refresh() override;
  void OnClickButtonPressed();
  const std::string& CountryCodeShown() const { return _countryCode; }

  void start() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  void tick(bool on);
  engine::Ref<engine::Button> _btn;
  std::string _countryCode;
};
