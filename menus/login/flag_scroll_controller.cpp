#include "menus/login/flag_scroll_controller.h"

#include "app/bridge/bridge_data.h"
#include "app/bridge/country_table.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "menus/login/flag_scroll_view.h"

VG_REGISTER_COMPONENT(FlagScrollController);

void FlagScrollController::visit(engine::FieldVisitor& v) {
  ScrollBaseController::visit(v);
  engine::field(v, "countryCode", countryCode);
}

const ::CountryCode& FlagScrollController::CountryCode() {
  if (!table_) table_ = CountryCode::Load(countryCode);
  return *table_;
}

void FlagScrollController::Initialized() {
  data.Clear();
  // The bridge holds the country table for the whole run; a scene without one (a test, a tool)
  // reads the same table directly.
  std::vector<std::string> codes, names;
  if (auto* b = BridgeData::Instance()) {
    codes = b->countryCodes;
    names = b->countryName;
  } else {
    for (const auto& e : CountryTable::Entries()) {
      codes.emplace_back(e.code);
      names.emplace_back(e.name);
    }
  }
  const auto& table = CountryCode();
  const std::size_t rows = std::min({table.countryCodes.size(), codes.size(), names.size()});
  for (std::size_t k = 0; k < rows; ++k) data.Add(FlagScrollData(table.GetIcon(codes[k]), names[k], codes[k]));
}

void FlagScrollController::ForeInitialized() {
  // The rows are made when the controller wakes; a chooser opened before that still lists them.
  if (data.Count() == 0) Initialized();
  if (auto* s = scroller.get()) s->Initialize(*this);
}

float FlagScrollController::GetCellSize(Plimb::UI::Scroller&, int) { return 64; }

void FlagScrollController::SetCellView(Plimb::UI::ICellView* cell, int index) {
  auto* view = dynamic_cast<FlagScrollView*>(cell);
  if (!view) return;
  engine::Ref<FlagScrollController> self(this);
  view->Initialized(
      [self](int i) {
        if (!self || i < 0 || i >= static_cast<int>(self->data.Count())) return FlagScrollData{};
        return self->DataByIndex(i);
      },
      index, index);
}

Plimb::UI::ICellView* FlagScrollController::GetCellView(Plimb::UI::Scroller&, int, int) {
  throw engine::NotSupportedError("The method or operation is not implemented.");
}
