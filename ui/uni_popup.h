#pragma once
// The stack of open popups. Each popup shown goes on top at its canvas order 10 above the top
// popup's canvas order (10 for the first), and `SortingOrder` publishes the order of the level
// just below the new top. The stack refers to its popups without owning them; a popup component
// destroyed while on the stack is dropped from it.
#include <vector>

#include "engine/core/object.h"
#include "foundation/subject_property.h"
#include "ui/i_uni_popup_handler.h"

namespace Forgeline::UniUI {

class UniPopup {
 public:
  UniPopup();
  UniPopup(const UniPopup&) = delete;
  UniPopup& operator=(const UniPopup&) = delete;

  void Show(IUniPopupHandler& handler);
  // Closes up to `number` popups from the top first (none for 0 or less).
  void Show(IUniPopupHandler& handler, int number);
  void ShowAndHideAll(IUniPopupHandler& handler);
  // On an empty stack closes nothing and publishes 0.
  void Hide();
  void HideAll();
  bool HasPoup(const IUniPopupHandler& handler);
  int Count();

  // No value until the first show or hide; later values only to subscribers.
  Flowlet::SubjectProperty<int>& SortingOrder() { return sortingOrder_; }

 private:
  struct Entry {
    IUniPopupHandler* handler;
    engine::Ref<engine::Object> life;  // the handler's component, when it is one
    bool tracked;
    bool alive() const { return !tracked || bool(life); }
  };
  void prune();
  IUniPopupHandler* pop();
  static int orderOf(IUniPopupHandler& h);

  std::vector<Entry> _stacks;
  Flowlet::SubjectProperty<int> sortingOrder_;
};

}  // namespace Forgeline::UniUI
