#pragma once
// A drop-down list. `templateRect` is an inactive child laid out as the open list, with one item
// holding a Toggle (and a Label `itemText`, an Image `itemImage`). A click opens a copy of it
// beside the template, above everything else (its own canvas at sorting order 30000), one item
// per option, the current one on, over a transparent blocker that closes it when pressed
// elsewhere. Choosing an item sets the value, which the caption shows.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct DropdownOption {
  std::string text;
  AssetKey image;
  void visit(FieldVisitor& v);
};

class Dropdown : public Selectable, public PointerClickHandler {
  VG_COMPONENT(Dropdown)
 public:
  Ref<RectTransform> templateRect;
  Ref<Label> captionText;
  Ref<Image> captionImage;
  Ref<Label> itemText;
  Ref<Image> itemImage;
  std::vector<DropdownOption> options;
  UiEvent<int> onValueChanged;

  static constexpr int kListSortingOrder = 30000;

  int value() const { return value_; }
  void setValue(int v);
  void setValueWithoutNotify(int v);
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();
  // Shows the current option in the caption (after options were changed by code).
  void refreshShownValue();

  void show();
  void hide();
  bool isExpanded() const { return bool(list_); }
  GameObject* openList() const { return list_.get(); }

  void onPointerClick(const PointerEvent& e) override;
  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  bool invokeOperation(std::string_view name) override;

 private:
  void set(int v, bool notify);
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  int value_ = 0;
};

}  // namespace engine
