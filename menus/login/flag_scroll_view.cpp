/*
 * Fills one list cell from its data row and moves the country tick between sibling cells. Binding
 * caches the row's code and compares it with Utils::tempCountryCode; a tap writes the cached code
 * there, unticks the siblings and ticks this cell. The choice lives in that shared string and not
 * in the cells, so a cell can be rebound freely.
 */
#include "menus/login/flag_scroll_view.h"

#include "app/profile/utils.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

VG_REGISTER_COMPONENT(FlagScrollView);

void FlagScrollView::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "foreground", foreground);
  field(v, "imgIconCountry", imgIconCountry);
  field(v, "txtNameCountry", txtNameCountry);
  field(v, "checkmark", checkmark);
}

void FlagScrollView::start() {
  _btn = gameObject().getComponent<engine::Button>();
  if (auto* b = _btn.get()) b->onClick.addListener(*this, [this] { OnClickButtonPressed(); });
}

void FlagScrollView::tick(bool on) {
  if (auto* c = checkmark.get()) c->gameObject().setActive(on);
  if (auto* f = foreground.get()) f->setAlpha(on ? kHighlightAlpha : 0.f);
}

void FlagScrollView::Initialized(std::function<FlagScrollData(int)> funcDataByIndex, int index, int dataIndex) {
  CellView::Initialized(std::move(funcDataByIndex), index, dataIndex);
  if (!FuncDataByIndex()) return;
  const FlagScrollData item = FuncDataByIndex()(DataIndex());
  if (item.countryCode.empty()) return;
  if (auto* i = imgIconCountry.get()) i->setSprite(item.iconCountry);
  if (auto* t = txtNameCountry.get()) t->setText(item.nameCountry);
  _countryCode = item.countryCode;
  // Cleared first, because a reused cell may still carry the tick of its former row.
  tick(false);
  if (!Utils::tempCountryCode.empty() && Utils::tempCountryCode == item.countryCode) tick(true);
}

void FlagScrollView::Refresh() { tick(false); }

void FlagScrollView::OnClickButtonPressed() {
  Utils::tempCountryCode = _countryCode;
  // This cell is among its parent's children and is unticked by the loop too, so tick(true) has to
  // follow it.
  if (engine::Transform* parent = transform().parent())
    for (std::size_t i = 0; i < parent->childCount(); ++i)
      if (auto* cell = parent->child(i).gameObject().getComponent<FlagScrollView>()) cell->Refresh();
  tick(true);
}
