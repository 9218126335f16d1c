/*
 * Keeps two lists of drag handlers, one for starts and one for ends, in a single process-wide hub.
 * A published list is not edited: adding or removing copies it under the lock and swaps the copy
 * in, while an event walks the list it picked up.
 */
#include "ui/drag_and_drop.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Forgeline::UniUI {

IDraggable* DragAndDrop::dragItem = nullptr;
bool DragAndDrop::enableDrag = true;

namespace {
struct Handler {
  engine::EventToken token;
  DragEvent fn;
};
using List = std::vector<Handler>;
struct Hub {
  std::mutex lock;  // guards the swap of the list pointers only
  std::shared_ptr<const List> start = std::make_shared<List>(), end = std::make_shared<List>();
  // Both lists draw their tokens from this counter, which is raised before use, so the first token
  // is 1.
  engine::EventToken next = 0;
};
Hub& hub() {
  static Hub h;
  return h;
}
engine::EventToken add(std::shared_ptr<const List> Hub::*which, DragEvent fn) {
  Hub& h = hub();
  std::lock_guard g(h.lock);
  auto copy = std::make_shared<List>(*(h.*which));
  const auto token = ++h.next;
  copy->push_back({token, std::move(fn)});
  h.*which = std::move(copy);
  return token;
}
void remove(std::shared_ptr<const List> Hub::*which, engine::EventToken token) {
  Hub& h = hub();
  std::lock_guard g(h.lock);
  auto copy = std::make_shared<List>(*(h.*which));
  // A token that is not in this list, such as one from the other event, removes nothing.
  std::erase_if(*copy, [token](const Handler& x) { return x.token == token; });
  h.*which = std::move(copy);
}
void invoke(std::shared_ptr<const List> Hub::*which, IDraggable& item) {
  std::shared_ptr<const List> list;
  {
    // The lock covers only taking the pointer, since a handler that adds or removes locks the same
    // mutex. If handler A removes a later handler B, B still runs this time.
    std::lock_guard g(hub().lock);
    list = hub().*which;
  }
  for (const auto& x : *list) x.fn(item);
}
}  // namespace

engine::EventToken DragAndDrop::AddOnStartDragItem(DragEvent handler) { return add(&Hub::start, std::move(handler)); }
void DragAndDrop::RemoveOnStartDragItem(engine::EventToken token) { remove(&Hub::start, token); }
engine::EventToken DragAndDrop::AddOnEndDragItem(DragEvent handler) { return add(&Hub::end, std::move(handler)); }
void DragAndDrop::RemoveOnEndDragItem(engine::EventToken token) { remove(&Hub::end, token); }
void DragAndDrop::InvokeOnStartDrag(IDraggable& item) { invoke(&Hub::start, item); }
void DragAndDrop::InvokeOnEndDrag(IDraggable& item) { invoke(&Hub::end, item); }

std::size_t DragAndDrop::HandlerCount() {
  std::lock_guard g(hub().lock);
  return hub().start->size() + hub().end->size();
}

}  // namespace Forgeline::UniUI
