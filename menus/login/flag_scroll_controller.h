#pragma once
// The country chooser's data source: one row per flag of the flag table, in the order of the
// bridge's country table (by English name), bound to the list's recycled cells.
//
//   {"type": "FlagScrollController", "scroller": {"ref": "list"}, "selfInitialize": true,
//    "countryCode": "CountryCode"}
#include <memory>

#include "engine/core/registry.h"
#include "menus/login/country_code.h"
#include "menus/login/flag_scroll_data.h"
#include "ui/cell_view.h"

class FlagScrollController : public Plimb::UI::ScrollBaseController<FlagScrollData> {
  VG_COMPONENT(FlagScrollController)
 public:
  engine::AssetKey countryCode;  // the flag table; empty: the game's own

  const ::CountryCode& CountryCode();

  // Rebuilds `data`: as many rows as the flag table has flags (at most the country table's).
  void Initialized() override;
  // Hands the list this controller, so it lays its cells out from the top.
  void ForeInitialized();
  float GetCellSize(Plimb::UI::Scroller& scroller, int dataIndex) override;
  void SetCellView(Plimb::UI::ICellView* cell, int index) override;
  // Not used by the list; refused.
  Plimb::UI::ICellView* GetCellView(Plimb::UI::Scroller& scroller, int dataIndex, int cellIndex) override;

  void visit(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<const ::CountryCode> table_;
};
