/*
 * Keeps open popups in a vector whose back is the top one, and closes them from there. Public
 * calls prune before they use a handler, so entries of destroyed components are gone by then;
 * closing goes through pop, which removes the entry before Close runs.
 */
#include "ui/uni_popup.h"

#include <algorithm>

#include "engine/core/component.h"

namespace Forgeline::UniUI {

UniPopup::UniPopup() = default;

int UniPopup::orderOf(IUniPopupHandler& h) {
  engine::Canvas* c = h.Canvas();
  return c ? c->sortingOrder : 0;
}

void UniPopup::prune() {
  std::erase_if(_stacks, [](const Entry& e) { return !e.alive(); });
}

int UniPopup::Count() {
  prune();
  return static_cast<int>(_stacks.size());
}

IUniPopupHandler* UniPopup::pop() {
  prune();
  if (_stacks.empty()) return nullptr;
  IUniPopupHandler* h = _stacks.back().handler;
  _stacks.pop_back();
  return h;
}

void UniPopup::Show(IUniPopupHandler& handler) {
  prune();
  // Read before the push, while the back is still the old top: over a popup at 20 the new one gets
  // 30 and 20 is published.
  const int base = _stacks.empty() ? 0 : orderOf(*_stacks.back().handler);
  handler.UpdateSortingOrder(base + 10);
  sortingOrder_.OnNext(base);
  // A handler that is no engine object cannot be tracked, so it must outlive its stay on the
  // stack.
  auto* component = dynamic_cast<engine::Object*>(&handler);
  _stacks.push_back({&handler, engine::Ref<engine::Object>(component), component != nullptr});
  handler.Show();
}

void UniPopup::Show(IUniPopupHandler& handler, int number) {
  const int k = std::min(number, Count());
  for (int i = 0; i < k; ++i)
    if (auto* h = pop()) h->Close();
  Show(handler);
}

void UniPopup::ShowAndHideAll(IUniPopupHandler& handler) { Show(handler, Count()); }

void UniPopup::Hide() {
  IUniPopupHandler* top = pop();
  if (!top) {
    sortingOrder_.OnNext(0);
    return;
  }
  top->Close();
  // Close may have destroyed other popups, so prune again before reading the new top. With 10 and
  // 20 left, 20 - 10 = 10 is published.
  prune();
  // With two or more left the new top's level below it, else the bottom.
  sortingOrder_.OnNext(_stacks.size() >= 2 ? orderOf(*_stacks.back().handler) - 10 : 0);
}

void UniPopup::HideAll() {
  while (auto* h = pop()) h->Close();
  sortingOrder_.OnNext(0);
}

bool UniPopup::HasPoup(const IUniPopupHandler& handler) {
  prune();
  for (auto it = _stacks.rbegin(); it != _stacks.rend(); ++it)
    if (it->handler == &handler) return true;
  return false;
}

}  // namespace Forgeline::UniUI
