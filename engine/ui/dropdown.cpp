/*
 * Shows the chosen option in a caption and opens a list of toggles to pick another. show() copies
 * the template, clones its item once per option and lays a full-canvas blocker beneath; picking an
 * item or pressing the blocker ends in hide(), which destroys both. Changes of value go through
 * set(), which clamps, refreshes the caption and then notifies. list_ and blocker_ refer to the
 * open pair and are empty while the list is closed.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/engine.h"
#include "engine/core/operations.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"

namespace engine {

VG_REGISTER_COMPONENT(Dropdown);

void DropdownOption::visit(FieldVisitor& v) {
  field(v, "text", text);
  field(v, "image", image);
}

namespace {

// The path of `o` below `root` ("" for root itself); false when o is not below it.
bool pathBelow(const GameObject& root, const GameObject* o, std::string& path) {
  // Names are gathered from the object upwards, then joined in reverse: "Label", "Item" becomes
  // "Item/Label".
  std::vector<std::string> parts;
  for (const GameObject* p = o; p; p = p->parent()) {
    if (p == &root) {
      path.clear();
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
      return true;
    }
    parts.push_back(p->name());
  }
  return false;
}

// Finds in `copy` the component that matches `original` in `root`, by following the same path of
// names. Null when `original` is null or outside `root`, or when the copy has no such object or
// component.
template <class T>
T* counterpart(const GameObject& root, const GameObject& copy, const T* original) {
  std::string path;
  if (!original || !pathBelow(root, &original->gameObject(), path)) return nullptr;
  Transform* t = path.empty() ? &const_cast<GameObject&>(copy).transform() : copy.transform().find(path);
  return t ? t->gameObject().getComponent<T>() : nullptr;
}

}  // namespace

void Dropdown::set(int v, bool notify) {
  int n = static_cast<int>(options.size());
  // The empty case is split off because std::clamp needs its low bound not above its high one, and
  // n - 1 would be -1.
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  bool changed = v != value_;
  value_ = v;
  refreshShownValue();
  // Compared after clamping: with three options, 5 becomes 2, and listeners hear nothing if 2 was
  // already chosen. The caption is up to date before they run.
  if (changed && notify) onValueChanged.invoke(v);
}

void Dropdown::setValue(int v) { set(v, true); }
void Dropdown::setValueWithoutNotify(int v) { set(v, false); }

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, {}});
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options.clear();
  value_ = 0;
  refreshShownValue();
}

// visit() exposes value_ without clamping it, so the index is checked here. Without a valid option
// the text is emptied and the image disabled.
void Dropdown::refreshShownValue() {
  const DropdownOption* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
  if (Label* l = captionText.get()) l->setText(o ? o->text : std::string());
  if (Image* i = captionImage.get()) {
    i->sprite = o ? o->image : AssetKey{};
    i->setEnabled(o && !o->image.empty());
  }
}

void Dropdown::show() {
  // An open list is not opened twice, and an empty one is not opened at all.
  if (list_ || !isActiveAndEnabled() || !isInteractable() || options.empty()) return;
  RectTransform* tmpl = templateRect.get();
  if (!tmpl) return;
  GameObject& tmplObject = tmpl->gameObject();
  Toggle* itemToggle = nullptr;
  // The item is the toggle at or above the item label; failing that, the first toggle found in the
  // template serves.
  if (Label* l = itemText.get()) itemToggle = l->gameObject().getComponentInParent<Toggle>();
  if (!itemToggle) {
    auto toggles = tmplObject.getComponentsInChildren<Toggle>(true);
    if (!toggles.empty()) itemToggle = toggles.front();
  }
  if (!itemToggle) return;

  Canvas* root = RectTransform::of(gameObject()) ? RectTransform::of(gameObject())->canvas() : nullptr;
  if (root) root = root->rootCanvas();

  // The blocker covers the whole canvas just below the list, so a press anywhere else closes it.
  if (root) {
    auto blocker = GameObject::create("Blocker", root->transform());
    auto& r = blocker->addComponent<RectTransform>();
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
    auto& c = blocker->addComponent<Canvas>();
    c.overrideSorting = true;
    c.sortingOrder = kListSortingOrder - 1;
    auto& img = blocker->addComponent<Image>();
    // The image gives the button a graphic for the pointer to hit, while the clear colour keeps it
    // unseen.
    img.color = Color::clear();
    auto& b = blocker->addComponent<Button>();
    b.onClick.addListener(*this, [this] { hide(); });
    blocker_ = blocker;
  }

  Transform* parent = tmplObject.transform().parent();
  Ref<GameObject> list = instantiate(tmplObject, parent);
  list->setName("Dropdown List");
  list_ = list;
  auto& canvas = list->addComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kListSortingOrder;
  // onEnable() switched the template off, so its copy has to be switched on to show.
  list->setActive(true);

  Toggle* item = counterpart(tmplObject, *list, itemToggle);
  if (!item) return;
  GameObject& itemObject = item->gameObject();
  RectTransform* itemRect = RectTransform::of(itemObject);
  float step = itemRect ? itemRect->size().y : 0;
  Vec2 first = itemRect ? itemRect->anchoredPosition() : Vec2{};
  Transform* itemParent = itemObject.transform().parent();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    Ref<GameObject> copy = instantiate(itemObject, itemParent);
    copy->setName("Item " + std::to_string(i) + ": " + options[i].text);
    // With the template item at y = -10 and 30 high, option 2 lands at -10 - 30 * 2 = -70.
    if (auto* r = RectTransform::of(*copy)) r->setAnchoredPosition({first.x, first.y - step * i});
    // Two hops are needed: from the template's label to the one in the list copy, then from there
    // to the one in this item copy.
    if (Label* l = counterpart(itemObject, *copy, counterpart(tmplObject, *list, itemText.get()))) l->setText(options[i].text);
    if (Image* im = counterpart(itemObject, *copy, counterpart(tmplObject, *list, itemImage.get()))) {
      im->sprite = options[i].image;
      im->setEnabled(!options[i].image.empty());
    }
    Toggle* t = copy->getComponent<Toggle>();
    // Ticks the current choice silently, so opening the list does not count as picking.
    t->setIsOnWithoutNotify(i == value_);
    // Clicking the item that is already on turns it off: the value stays, but the list still
    // closes.
    t->onValueChanged.addListener(*this, [this, i](bool on) {
      if (on) setValue(i);
      hide();
    });
  }
  // Items stacked downward from the template's item; the content grows to hold them all.
  if (itemParent && itemParent != &list->transform())
    if (auto* content = RectTransform::of(itemParent->gameObject()))
      content->setSizeWithCurrentAnchors(RectAxis::Vertical, step * static_cast<float>(options.size()));
  // This item served only as the pattern for the copies, so it is hidden once they are made.
  itemObject.setActive(false);
}

// Clearing both references lets show() open a new list, and makes a second hide() do nothing.
void Dropdown::hide() {
  if (GameObject* l = list_.get()) destroy(*l);
  if (GameObject* b = blocker_.get()) destroy(*b);
  list_.reset();
  blocker_.reset();
}

void Dropdown::onPointerClick(const PointerEvent&) { show(); }

void Dropdown::visit(FieldVisitor& v) {
  Selectable::visit(v);
  field(v, "templateRect", templateRect);
  field(v, "captionText", captionText);
  field(v, "captionImage", captionImage);
  field(v, "itemText", itemText);
  field(v, "itemImage", itemImage);
  field(v, "options", options);
  field(v, "value", value_);
  field(v, "onValueChanged", onValueChanged.persistentCalls());
}

void Dropdown::onEnable() {
  Selectable::onEnable();
  // The template is only a source for copies and stays hidden itself.
  if (RectTransform* t = templateRect.get()) t->gameObject().setActive(false);
  refreshShownValue();
}

void Dropdown::onDisable() {
  // The blocker hangs under the root canvas, not under the dropdown, so it would stay and catch
  // presses if it were not removed here.
  hide();
  Selectable::onDisable();
}

bool Dropdown::invokeOperation(std::string_view name) {
  static const OperationTable<Dropdown> ops{{"show", &Dropdown::show}, {"hide", &Dropdown::hide}};
  return ops.invoke(*this, name) || Selectable::invokeOperation(name);
}

}  // namespace engine
