/*
 * Edits one line of UTF-8 text while the field has focus. Clicks and selection both lead to
 * activate, which remembers the text and asks for text input; update then applies typed text and
 * editing keys until deactivate ends the edit. Every change of the text goes through replace,
 * which cleans, limits, shows and reports it. The caret is counted in characters, so it is
 * converted to a byte offset before the string is cut.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/input/utf8.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

VG_REGISTER_COMPONENT(InputField);

void InputField::setText(std::string t) { replace(std::move(t), true); }
void InputField::setTextWithoutNotify(std::string t) { replace(std::move(t), false); }

void InputField::replace(std::string t, bool notify) {
  t = utf8::sanitize(t);
  if (characterLimit > 0) t = std::string(utf8::prefix(t, static_cast<std::size_t>(characterLimit)));
  bool changed = t != text_;
  text_ = std::move(t);
  // A shorter text may leave the caret past its end, so it is pulled back before listeners are
  // called.
  caret_ = std::min(caret_, utf8::length(text_));
  showText();
  if (changed && notify) onValueChanged.invoke(text_);
}

void InputField::setCaretPosition(std::size_t p) {
  caret_ = std::min(p, utf8::length(text_));
  // Restarting the blink keeps the caret visible right after it moves.
  blink_ = 0;
}

void InputField::insert(std::string_view typed) {
  std::size_t room = std::string::npos;
  std::size_t have = utf8::length(text_);
  // The comparison comes first because the subtraction is unsigned and would wrap for a text
  // already over the limit. With a limit of 5 and "abc" present, room is 2, so typing "xyz" adds
  // "xy".
  if (characterLimit > 0) room = have >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - have;
  if (room == 0) return;
  std::string_view add = utf8::prefix(typed, room);
  if (add.empty()) return;
  std::size_t at = utf8::offsetOf(text_, caret_);
  std::string next = text_.substr(0, at) + std::string(add) + text_.substr(at);
  // Moved before replace, so that onValueChanged listeners already see the caret behind the new
  // text; replace clamps it only after storing the longer string.
  caret_ += utf8::length(add);
  replace(std::move(next), true);
}

void InputField::activate() {
  if (focused_ || !isActiveAndEnabled() || !isInteractable()) return;
  // Set before setSelected, so an onSelect arriving from that call stops at the guard above
  // instead of starting the edit again.
  focused_ = true;
  before_ = text_;
  caret_ = utf8::length(text_);
  blink_ = 0;
  InputSystem::current().setTextInputWanted(true);
  if (auto& ui = UiSystem::current(); ui.selected() != &gameObject()) ui.setSelected(&gameObject());
  placeCaret(true);
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared first for the same reason as in activate: an onDeselect caused by setSelected(nullptr)
  // returns at once, and onEndEdit fires a single time per edit.
  focused_ = false;
  InputSystem::current().setTextInputWanted(false);
  placeCaret(false);
  if (auto* ui = Engine::current().system<UiSystem>(); ui && ui->selected() == &gameObject()) ui->setSelected(nullptr);
  onEndEdit.invoke(text_);
}

void InputField::onPointerClick(const PointerEvent&) { activate(); }

void InputField::onSelect() {
  Selectable::onSelect();
  activate();
}

void InputField::onDeselect() {
  Selectable::onDeselect();
  deactivate();
}

void InputField::update() {
  Selectable::update();
  if (!focused_) return;
  // A field made non-interactable during an edit gives up focus and keeps what was typed so far.
  if (!isInteractable()) {
    deactivate();
    return;
  }
  auto& in = InputSystem::current();
  if (!in.textThisFrame().empty()) {
    // Line breaks end nothing here: a one-line field drops them.
    std::string typed;
    for (char ch : in.textThisFrame())
      if (ch != '\n' && ch != '\r') typed += ch;
    insert(typed);
  }
  for (Key k : in.keyPresses()) {
    // Counted anew for each key, since an earlier key of the same frame may have changed the text.
    std::size_t n = utf8::length(text_);
    switch (k) {
      case Key::Backspace:
        if (caret_ > 0) {
          // Both offsets are taken before the caret moves. They enclose one whole character, so a
          // three-byte one is removed complete.
          std::size_t a = utf8::offsetOf(text_, caret_ - 1), b = utf8::offsetOf(text_, caret_);
          --caret_;
          replace(text_.substr(0, a) + text_.substr(b), true);
        }
        break;
      case Key::Delete:
        if (caret_ < n) {
          std::size_t a = utf8::offsetOf(text_, caret_), b = utf8::offsetOf(text_, caret_ + 1);
          replace(text_.substr(0, a) + text_.substr(b), true);
        }
        break;
      case Key::Left: setCaretPosition(caret_ > 0 ? caret_ - 1 : 0); break;
      // Going past the end is harmless because setCaretPosition clamps to the length.
      case Key::Right: setCaretPosition(caret_ + 1); break;
      case Key::Home: setCaretPosition(0); break;
      case Key::End: setCaretPosition(n); break;
      // Returning here drops the remaining keys of the frame, which would otherwise edit a field
      // without focus.
      case Key::Return: deactivate(); return;
      case Key::Escape:
        // Restored before deactivate, so onEndEdit reports the old text; onValueChanged fires as
        // well if the text differed.
        replace(before_, true);
        deactivate();
        return;
      default: break;
    }
  }
  blink_ += Engine::current().unscaledDeltaTime();
  // Visible for the first half of each cycle: at a rate of 2 a cycle lasts 0.5 s, with the caret
  // on for 0.25 s. A rate of zero or less keeps it on.
  bool on = caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.f) < 0.5f;
  placeCaret(on);
}

void InputField::showText() {
  if (Label* l = textComponent.get()) l->setText(text_);
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

// Single-line text: the caret's x is the measured width of the text before it, placed by the
// label's horizontal alignment.
void InputField::placeCaret(bool visible) {
  Graphic* c = caret.get();
  if (!c) return;
  c->setEnabled(visible && focused_);
  Label* l = textComponent.get();
  RectTransform* cr = c->rectTransform();
  RectTransform* lr = l ? l->rectTransform() : nullptr;
  if (!l || !cr || !lr) return;
  auto& font = Label::font();
  float before = font.measure(utf8::prefix(text_, caret_), l->fontSize, l->bold);
  float all = font.measure(text_, l->fontSize, l->bold);
  Rect r = lr->rect();
  int column = static_cast<int>(l->alignment) % 3;  // left, centre, right
  // The start of the text is derived from its full width: 80 wide and centred in a label from 0 to
  // 200, it starts at 100 - 40 = 60, and a caret after 30 of it stands at 90.
  float start = column == 0 ? r.xMin() : column == 1 ? r.center().x - all / 2 : r.xMax() - all;
  Vec3 world = l->transform().transformPoint({start + before, r.center().y, 0});
  // The caret may have a different parent from the label, so the point goes through world space
  // into the caret's parent space. Its own z is kept.
  Vec3 parentLocal = cr->gameObject().parent() ? cr->gameObject().parent()->transform().inverseTransformPoint(world)
                                               : world;
  Vec3 lp = cr->transform().localPosition();
  cr->transform().setLocalPosition({parentLocal.x, parentLocal.y, lp.z});
}

void InputField::visit(FieldVisitor& v) {
  Selectable::visit(v);
  field(v, "text", text_);
  field(v, "characterLimit", characterLimit);
  field(v, "textComponent", textComponent);
  field(v, "placeholder", placeholder);
  field(v, "caret", caret);
  field(v, "caretBlinkRate", caretBlinkRate);
  field(v, "onValueChanged", onValueChanged.persistentCalls());
  field(v, "onEndEdit", onEndEdit.persistentCalls());
}

void InputField::onEnable() {
  Selectable::onEnable();
  // What was typed is shown as typed, never read as markup.
  if (Label* l = textComponent.get()) l->richText = false;
  // Passes the stored text through replace, so text read by visit is also cleaned, cut to the
  // limit and shown, without notifying.
  replace(text_, false);
  placeCaret(false);
}

void InputField::onDisable() {
  // Ends a running edit first, so disabling the field also releases text input and fires
  // onEndEdit.
  deactivate();
  Selectable::onDisable();
}

}  // namespace engine
