/*
 * Drives a text field the way a user does, with taps, typed text and keys fed to the input system,
 * and checks its text, caret, focus and events. Each test first calls build, which spawns the
 * field with its label, placeholder and caret and starts recording the change and end-of-edit
 * events. Typing reaches the field only while it has focus, so most tests tap it at the centre
 * before they type.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

using namespace engine;
using ui_testing::at;

namespace {

class InputFieldTest : public ui_testing::UiTest {
 protected:
  // Spawns the field at the centre and a second box 300 pixels above it, which serves as the place
  // to press for taking focus away. The refs bind the field to its children by their ids. A limit
  // of 0 means no limit, as the tests that build with 0 type freely.
  void build(int limit) {
    root_ = canvas(box("Field", 0, 0, 400, 80,
                       R"({"type": "Image"}, {"type": "InputField", "characterLimit": )" + std::to_string(limit) +
                           R"(, "textComponent": {"ref": "text"}, "placeholder": {"ref": "hint"}, "caret": {"ref": "caret"}})",
                       R"({"name": "Text", "id": "text", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                           "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Label", "fontSize": 20}]},
                          {"name": "Hint", "id": "hint", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                          {"name": "Caret", "id": "caret", "components": [{"type": "RectTransform", "sizeDelta": [2, 30]},
                           {"type": "Image", "raycastTarget": false}]})") +
                   "," + box("Elsewhere", 0, 300, 100, 100, R"({"type": "Image"})"));
    field_ = root_->transform().find("Field")->gameObject().getComponent<InputField>();
    field_->onValueChanged.addListener([this](std::string t) { changes_.push_back(t); });
    field_->onEndEdit.addListener([this](std::string t) { ends_.push_back(t); });
  }
  // Fed input waits until a frame runs, so the frame here lets callers check the field right after
  // the call.
  void type(const std::string& text) {
    input().feedText(text);
    frames(1);
  }
  // Press and release go into the same frame, so each call counts as one keystroke and leaves no
  // key held.
  void key(Key k) {
    input().feedKey(k, true);
    input().feedKey(k, false);
    frames(1);
  }
  Label& label() { return *root_->transform().find("Field/Text")->gameObject().getComponent<Label>(); }

  Ref<GameObject> root_;
  InputField* field_ = nullptr;
  std::vector<std::string> changes_, ends_;
};

TEST_F(InputFieldTest, TheLimitCountsChineseCharactersNotBytes) {
  build(5);
  play(InputScript().tap(0, at(0, 0)));
  ASSERT_TRUE(field_->isFocused());
  type("你好");
  type("世界和平万岁");  // only three more fit
  EXPECT_EQ(field_->text(), "你好世界和");
  EXPECT_EQ(field_->text().size(), 15u);  // 5 characters, 15 bytes
  EXPECT_EQ(label().text(), "你好世界和");
  type("x");  // full: nothing more
  EXPECT_EQ(field_->text(), "你好世界和");
  key(Key::Backspace);  // removes one whole character
  EXPECT_EQ(field_->text(), "你好世界");
  // One place is free after the Backspace, so "a" goes in and "b" is dropped.
  type("ab");
  EXPECT_EQ(field_->text(), "你好世界a");
  // Four entries: the "x" typed into the full field changed nothing and raised no event.
  EXPECT_EQ(changes_, (std::vector<std::string>{"你好", "你好世界和", "你好世界", "你好世界a"}));
}

TEST_F(InputFieldTest, SettingTextByCodeIsCutToTheLimitToo) {
  build(3);
  field_->setText("中文abc");
  EXPECT_EQ(field_->text(), "中文a");
  // The stray byte becomes U+FFFD, three bytes long but one character. It takes the third and last
  // place, so "z" is cut.
  field_->setText("ab\xffz");  // malformed bytes are replaced, and count as characters
  EXPECT_EQ(field_->text(), "ab\xEF\xBF\xBD");
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretByCharacters) {
  build(0);
  play(InputScript().tap(0, at(0, 0)));
  type("中文ab");
  // The caret goes from 4 to 2, between 文 and "a", so Backspace takes 文.
  key(Key::Left);
  key(Key::Left);
  key(Key::Backspace);  // the character before the caret: 文
  EXPECT_EQ(field_->text(), "中ab");
  key(Key::Home);
  key(Key::Delete);
  EXPECT_EQ(field_->text(), "ab");
  type("汉");
  EXPECT_EQ(field_->text(), "汉ab");
  // Counted in characters; a byte offset would be 3 after 汉.
  EXPECT_EQ(field_->caretPosition(), 1u);
  key(Key::End);
  type("\n!");  // a one-line field drops line breaks
  EXPECT_EQ(field_->text(), "汉ab!");
}

TEST_F(InputFieldTest, FocusComesWithAPressAndGoesWithReturnOrAPressElsewhere) {
  build(0);
  type("ignored");  // not focused: typing goes nowhere
  EXPECT_EQ(field_->text(), "");
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_TRUE(field_->isFocused());
  // The request for text entry goes on and off with the focus.
  EXPECT_TRUE(input().textInputWanted());
  type("ok");
  key(Key::Return);
  EXPECT_FALSE(field_->isFocused());
  EXPECT_FALSE(input().textInputWanted());
  play(InputScript().tap(0, at(0, 0)));
  type("!");
  play(InputScript().tap(0, at(0, 300)));
  EXPECT_FALSE(field_->isFocused());
  // Return and a press elsewhere each end the edit once, with the text as it stood then. The
  // second edit went on from "ok".
  EXPECT_EQ(ends_, (std::vector<std::string>{"ok", "ok!"}));
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit) {
  build(0);
  field_->setText("name");
  play(InputScript().tap(0, at(0, 0)));
  type("xyz");
  key(Key::Escape);
  EXPECT_EQ(field_->text(), "name");
  // Escape still reports the end of the edit, but with the restored text.
  EXPECT_EQ(ends_, std::vector<std::string>{"name"});
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmptyAndMarkupIsShownAsTyped) {
  build(0);
  auto* hint = root_->transform().find("Field/Hint")->gameObject().getComponent<Label>();
  EXPECT_TRUE(hint->enabled());
  field_->setText("<color=#FF0000>x");
  EXPECT_FALSE(hint->enabled());
  // With rich text off, the label draws the typed tag as plain characters instead of reading it as
  // a colour.
  EXPECT_FALSE(label().richText);
}

TEST_F(InputFieldTest, TheCaretSitsAfterTheTextBeforeIt) {
  build(0);
  play(InputScript().tap(0, at(0, 0)));
  type("ab中");  // fixed metrics: 10 + 10 + 20 pixels at size 20
  auto* caret = root_->transform().find("Field/Caret");
  // The label spans the field (x from -200); the caret's x is its left edge plus the text's width.
  EXPECT_NEAR(caret->localPosition().x, -200 + 40, 1e-3f);
  // Stepping back over 中 takes off its 20 pixels and leaves the width of "ab".
  key(Key::Left);
  EXPECT_NEAR(caret->localPosition().x, -200 + 20, 1e-3f);
}

// The tap lands on the field just as in the other tests, so the flag alone keeps the focus away.
TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
  build(0);
  field_->setInteractable(false);
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_FALSE(field_->isFocused());
}

}  // namespace
