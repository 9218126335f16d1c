/*
 * Tests buttons by playing scripted pointer input against a small canvas and looking at what was
 * called and how the image is tinted. Clicks reach two kinds of listener: authored ones, which
 * name a target object and an operation in the template, and code ones added at run time. Authored
 * calls end in a stub component that logs to a global list, which the tests drain after each tap.
 * Further cases cover the conditions for a click, the tint for each state and a subclass that
 * wraps the pointer handlers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/operations.h"
#include "engine/core/registry.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using namespace engine;
using ui_testing::at;

namespace {

// Global because the stubs are created from the template and by copying, so a test has no chance
// to hand them a list. SetUp clears it between tests.
std::vector<std::string> g_calls;

// A target for authored listeners: its operations are reachable by name.
class MenuStub : public Component {
  VG_COMPONENT(MenuStub)
 public:
  void OnStart() { g_calls.push_back("template:OnStart"); }
  void OnSound() { g_calls.push_back("template:OnSound"); }
  // Looks the name up in its own table first, then in the base class. The result says whether the
  // operation was found, so an unknown name gives a failure value and not a crash.
  bool invokeOperation(std::string_view name) override {
    static const OperationTable<MenuStub> ops{{"OnStart", &MenuStub::OnStart}, {"OnSound", &MenuStub::OnSound}};
    return ops.invoke(*this, name) || Component::invokeOperation(name);
  }
};
// Registration lets the template refer to the type by name.
VG_REGISTER_COMPONENT(MenuStub);

// A button with its own press handling around the base's, as a press-motion button has.
class CountingButton : public Button {
  VG_COMPONENT(CountingButton)
 public:
  std::vector<std::string> seen;
  bool swallowClick = false;
  void onPointerDown(const PointerEvent& e) override {
    seen.push_back("down");
    Button::onPointerDown(e);
  }
  void onPointerUp(const PointerEvent& e) override {
    seen.push_back("up");
    Button::onPointerUp(e);
  }
  void onPointerExit(const PointerEvent& e) override {
    seen.push_back("exit");
    Button::onPointerExit(e);
  }
  // The event is recorded even when it is swallowed. The base handler is what invokes onClick, so
  // skipping it suppresses the listeners.
  void onPointerClick(const PointerEvent& e) override {
    seen.push_back("click");
    if (!swallowClick) Button::onPointerClick(e);
  }
};
VG_REGISTER_COMPONENT(CountingButton);

// The first listener names the component to call; the second leaves it out and is resolved by
// operation alone. Both refer to the Menu object by its id, which a copy must map to its own Menu.
const char* kMenu = R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Menu", "id": "menu", "components": [{"type": "MenuStub"}]},
    {"name": "Start", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": {"ref": "menu"}, "component": "MenuStub", "operation": "OnStart"},
        {"target": {"ref": "menu"}, "operation": "OnSound"}]}]}]})";

class ButtonTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_calls.clear();
  }
  // Returns the log and empties it in one step, so each check sees just the calls since the last
  // one.
  std::vector<std::string> take() { return std::exchange(g_calls, {}); }
};

TEST_F(ButtonTest, TemplateListenersSurviveRemoveAllButCodeListenersDoNot) {
  auto root = spawn(kMenu);
  auto* button = root->transform().find("Start")->gameObject().getComponent<Button>();
  button->onClick.addListener([] { g_calls.push_back("code:first"); });
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(take(), (std::vector<std::string>{"template:OnStart", "template:OnSound", "code:first"}));

  // A screen re-arming its button: code listeners go, authored ones stay.
  button->onClick.removeAllListeners();
  button->onClick.addListener([] { g_calls.push_back("code:second"); });
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(take(), (std::vector<std::string>{"template:OnStart", "template:OnSound", "code:second"}));

  // A copy of the screen calls its own copy of the target, and has no code listeners.
  auto copy = instantiate(*root);
  // The copy lies at the same place as the original, which is switched off so that the tap can
  // reach only the copy's button.
  root->setActive(false);
  auto* copied = copy->transform().find("Start")->gameObject().getComponent<Button>();
  // The copied reference must point into the copy; otherwise the new screen would drive the old
  // one's menu.
  EXPECT_EQ(copied->onClick.persistentCalls()[0].target.get(), &copy->transform().find("Menu")->gameObject());
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(take(), (std::vector<std::string>{"template:OnStart", "template:OnSound"}));
}

TEST_F(ButtonTest, AListenerWithAMissingTargetOrOperationIsSkippedNotFatal) {
  auto root = spawn(kMenu);
  auto* button = root->transform().find("Start")->gameObject().getComponent<Button>();
  button->onClick.addPersistentCall({Ref<GameObject>(&root->transform().find("Menu")->gameObject()), "MenuStub", "Nope"});
  button->onClick.addListener([] { g_calls.push_back("code"); });
  // The authored calls and the one added above refer to this object. Once it is gone they are
  // passed over, and the code listener after them still runs.
  destroyImmediate(root->transform().find("Menu")->gameObject());
  button->click();
  EXPECT_EQ(take(), std::vector<std::string>{"code"});
}

TEST_F(ButtonTest, OnlyAnActiveInteractableButtonClicks) {
  auto root = spawn(kMenu);
  auto* button = root->transform().find("Start")->gameObject().getComponent<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  // Without the authored calls, the counter is the only listener left.
  button->onClick.persistentCalls().clear();
  struct Row {
    bool interactable, groupInteractable, enabled;
    int clicks;
  };
  auto& group = root->addComponent<CanvasGroup>();
  // The first row meets all three conditions and clicks once; each other row switches off exactly
  // one, so a wrong count points at that condition. The group sits on the root, so its flag has to
  // reach the button from an ancestor.
  for (Row r : std::vector<Row>{{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}}) {
    clicks = 0;
    button->setInteractable(r.interactable);
    group.interactable = r.groupInteractable;
    button->setEnabled(r.enabled);
    play(InputScript().tap(0, at(0, 0)));
    EXPECT_EQ(clicks, r.clicks) << r.interactable << r.groupInteractable << r.enabled;
  }
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedByState) {
  auto root = spawn(kMenu);
  auto& go = root->transform().find("Start")->gameObject();
  auto* button = go.getComponent<Button>();
  auto* image = go.getComponent<Image>();
  // With no fade the tint jumps to the new state's colour, so one frame per event is enough to
  // read it.
  button->colors.fadeDuration = 0;
  button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
  button->colors.selectedColor = {0.8f, 0.8f, 0.8f, 1};
  image->color = {1, 0, 0, 1};
  // One event per frame: hover, press, drag off, release outside. After the press the button stays
  // selected, so leaving it shows the selected colour and not the normal one.
  input().play(InputScript().move(0, at(0, 0)).press(1, at(0, 0)).move(2, at(500, 0)).release(3, at(500, 0)));
  std::vector<Color> tints;
  for (int i = 0; i < 4; ++i) {
    frames(1);
    tints.push_back(image->tint());
  }
  EXPECT_EQ(tints, (std::vector<Color>{{0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.8f, 0.8f, 0.8f, 1},
                                       {0.8f, 0.8f, 0.8f, 1}}));
  // The drawn colour is the product of the authored colour and the tint: 1 * 0.8 on red, 0 on the
  // rest.
  EXPECT_EQ(image->drawColor(), (Color{0.8f, 0, 0, 1}));
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));  // the authored colour is untouched
  button->setInteractable(false);
  frames(1);
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

TEST_F(ButtonTest, TintsFadeOnUnscaledTime) {
  auto root = spawn(kMenu);
  auto& go = root->transform().find("Start")->gameObject();
  auto* button = go.getComponent<Button>();
  button->colors.fadeDuration = 0.1f;
  button->colors.pressedColor = {0, 0, 0, 1};
  // With game time stopped, a fade on scaled time would never move.
  Time::setTimeScale(0);
  input().play(InputScript().press(0, at(0, 0)));
  // Two frames of 0.025 s are half of the 0.1 s fade, so red has gone from 1 to 0.5; two more
  // finish it.
  frames(2, 0.025f);  // the press lands in frame 1, whose update fades a quarter already
  EXPECT_NEAR(go.getComponent<Image>()->tint().r, 0.5f, 1e-4f);
  frames(2, 0.025f);
  EXPECT_EQ(go.getComponent<Image>()->tint(), (Color{0, 0, 0, 1}));
}

TEST_F(ButtonTest, OverriddenHandlersRunAroundTheBase) {
  auto root = canvas(ui_testing::UiTest::box("b", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "CountingButton"})"));
  auto* button = root->transform().find("b")->gameObject().getComponent<CountingButton>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_EQ(button->seen, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(clicks, 1);
  button->swallowClick = true;  // a subclass may decide a click does not count
  button->seen.clear();
  // The move off the button adds the "exit" that the first tap did not see, since the pointer
  // stayed over it then. The click count stays at 1 because the base handler was skipped.
  play(InputScript().tap(0, at(0, 0)).move(2, at(500, 0)));
  EXPECT_EQ(button->seen, (std::vector<std::string>{"down", "up", "click", "exit"}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
