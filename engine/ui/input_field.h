#pragma once
// A one-line text field. Pressing it gives it focus (selection); while focused it takes the
// text typed through the input system (the window's text input, IME composition included) and
// the editing keys: Backspace, Delete, Left, Right, Home, End; Return ends the edit, Escape ends
// it and restores the text it had when focus came. characterLimit counts characters (UTF-8 code
// points), not bytes, so 5 holds "你好世界啊" as well as "hello"; 0 means no limit.
// onValueChanged fires on every change, onEndEdit when focus goes.
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Selectable, public PointerClickHandler {
  VG_COMPONENT(InputField)
 public:
  Ref<Label> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  Ref<Graphic> caret;        // moved to the insertion point and blinked while focused
  int characterLimit = 0;
  float caretBlinkRate = 2;  // blinks per second
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the limit; notifies when the text changed.
  void setText(std::string t);
  void setTextWithoutNotify(std::string t);
  bool isFocused() const { return focused_; }
  // The insertion point, in characters from the start.
  std::size_t caretPosition() const { return caret_; }
  void setCaretPosition(std::size_t p);

  void activate();
  void deactivate();

  void onPointerClick(const PointerEvent& e) override;
  void onSelect() override;
  void onDeselect() override;

  void visit(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void replace(std::string t, bool notify);
  void insert(std::string_view typed);
  void showText();
  void placeCaret(bool visible);
  std::string text_;
  std::string before_;  // the text when focus came (Escape restores it)
  bool focused_ = false;
  std::size_t caret_ = 0;
  float blink_ = 0;
};

}  // namespace engine
