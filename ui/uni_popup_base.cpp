/*
 * Showing and closing only flip the game object's active flag, so a closed popup keeps its object
 * and can be shown again.
 */
#include "ui/uni_popup_base.h"

namespace Forgeline::UniUI {

VG_REGISTER_COMPONENT(UniPopupBase);

void UniPopupBase::Show() { gameObject().setActive(true); }

void UniPopupBase::Close() { gameObject().setActive(false); }

void UniPopupBase::UpdateSortingOrder(int sortingOrder) {
  if (auto* c = canvas.get()) c->setSortingOrder(sortingOrder);
}

void UniPopupBase::visit(engine::FieldVisitor& v) { engine::field(v, "canvas", canvas); }

}  // namespace Forgeline::UniUI
