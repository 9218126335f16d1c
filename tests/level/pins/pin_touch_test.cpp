// Pins and the touch input: presses and swipes start pins only while playing, only the first hit
// of a frame counts, pins move, return and leave the level.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/ropes/rope.h"
#include "level/ropes/rope_node.h"
#include "level/pins/touch_manager.h"
#include "menus/game_popup.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

using PinTest = LevelTest;

StickBarrier& pinNamed(engine::GameObject& level, const std::string& name) {
  auto* t = level.transform().find(name);
  EXPECT_NE(t, nullptr) << name;
  return *t->gameObject().getComponent<StickBarrier>();
}

TEST_F(PinTest, ASwipeAcrossTwoPinsStartsOnlyTheFirst) {
  auto lvl = level(pinAt(-1, 0, 90, R"("_moveType": "UP")", "First") + "," + pinAt(1, 0, 90, R"("_moveType": "UP")", "Second"));
  frames(2, kFrame);
  // One frame's move crosses both pins.
  script_.press(0, screen({-3, 0})).move(1, screen({3, 0})).release(2, screen({3, 0}));
  play();
  frames(3, kFrame);
  EXPECT_TRUE(pinNamed(*lvl, "First").beginMove);
  EXPECT_FALSE(pinNamed(*lvl, "Second").beginMove);
}

TEST_F(PinTest, TouchesActOnlyWhilePlaying) {
  auto lvl = level(pinAt(0, 0, 90, R"("_moveType": "UP")"));
  frames(2, kFrame);
  for (auto state : {GameManager::GAMESTATE::BEGIN, GameManager::GAMESTATE::WIN, GameManager::GAMESTATE::LOSE}) {
    gm().rules.ForceStateForTest(state);
    tap(0, {0, 0});
    play();
    frames(3, kFrame);
    EXPECT_FALSE(pinNamed(*lvl, "Pin").beginMove) << engine::enumName(state);
  }
  gm().rules.ForceStateForTest(GameManager::GAMESTATE::PLAYING);
  tap(0, {0, 0});
  play();
  frames(2, kFrame);
  EXPECT_TRUE(pinNamed(*lvl, "Pin").beginMove);
}

TEST_F(PinTest, TheEndPanelStopsTouchesUnlessInTestMode) {
  auto panel = spawn(R"({"name": "Panel", "components": [{"type": "Image"}]})");
  auto lvl = level(pinAt(0, 0, 90, R"("_moveType": "UP")"));
  frames(2, kFrame);
  gm().gPanelWin = panel->getComponent<engine::Image>();
  gm().isTest = false;
  tap(0, {0, 0});
  play();
  frames(2, kFrame);
  EXPECT_FALSE(pinNamed(*lvl, "Pin").beginMove);
  gm().isTest = true;
  tap(0, {0, 0});
  play();
  frames(2, kFrame);
  EXPECT_TRUE(pinNamed(*lvl, "Pin").beginMove);
}

TEST_F(PinTest, ShownPopupsStopTouchesOnceTheyExist) {
  auto lvl = level(pinAt(0, 0, 90, R"("_moveType": "UP")"));
  auto manager = spawn(R"({"name": "Popups", "components": [{"type": "GamePopup"}]})");
  auto screen = spawn(R"({"name": "Screen", "components": [{"type": "UniPopupBase"}]})");
  frames(2, kFrame);
  gm().isTest = false;
  GamePopup& popups = *manager->getComponent<GamePopup>();
  using Handler = GamePopup::Handler GamePopup::*;
  const Handler blocking[] = {&GamePopup::popupCastleHandler, &GamePopup::popupShopHandler, &GamePopup::popupSkinHandler,
                              &GamePopup::popupDailyRewardHandler};
  StickBarrier& pin = pinNamed(*lvl, "Pin");
  for (Handler h : blocking) {
    popups.*h = screen->getComponent<Forgeline::UniUI::UniPopupBase>();
    tap(0, {0, 0});
    play();
    frames(2, kFrame);
    EXPECT_FALSE(pin.beginMove) << "shown";
    // Closed (its object hidden), the popup no longer stops touches.
    screen->setActive(false);
    tap(0, {0, 0});
    play();
    frames(2, kFrame);
    EXPECT_TRUE(pin.beginMove) << "closed";
    screen->setActive(true);
    popups.*h = nullptr;
    pin.beginMove = false;
    pin._rig2D->setVelocity({});
  }
  // Other popups (settings) do not stop touches.
  popups.popupSettingHandler = screen->getComponent<Forgeline::UniUI::UniPopupBase>();
  tap(0, {0, 0});
  play();
  frames(2, kFrame);
  EXPECT_TRUE(pin.beginMove);
}

TEST_F(PinTest, ASlidePinThatMeetsAnotherPinReturnsToItsStart) {
  // Slides right into an upright pin, turns back, rests at its start and can be pulled again.
  auto lvl = level(pinAt(-1, 0, 0, R"("_moveType": "RIGHT")", "Mover") + "," +
                   pinAt(1.5f, 0, 90, R"("_moveType": "UP")", "Blocker"));
  frames(2, kFrame);
  StickBarrier& mover = pinNamed(*lvl, "Mover");
  const engine::Vec2 start = mover.transform().localPosition().xy();
  tap(0, {-2, 0});
  play();
  ASSERT_GT(stepUntil([&] { return mover.moveBack; }, 60), 0);
  EXPECT_TRUE(mover.beginMove);
  EXPECT_NEAR(mover._rig2D->velocity().x, 0, 1e-5f) << "stopped at the contact";
  EXPECT_GT(mover.transform().localPosition().x, start.x + 0.1f);
  ASSERT_GT(stepUntil([&] { return !mover.beginMove; }, 600), 0);
  EXPECT_FALSE(mover.moveBack);
  EXPECT_LT(engine::Vec2::distance(mover.transform().localPosition().xy(), start), StickBarrier::kArriveLocal);
  EXPECT_FALSE(pinNamed(*lvl, "Blocker").beginMove);

  tap(0, {-2, 0});
  play();
  frames(2, kFrame);
  EXPECT_TRUE(mover.beginMove) << "a rested pin can be pulled again";
}

TEST_F(PinTest, ATwoPositionPinTogglesOneMotionPerTouch) {
  auto lvl = level(pinAt(0, 0, 0, R"("_moveType": "FREE", "vStartPos": [0, 0], "vEndPos": [0, 2])"));
  frames(2, kFrame);
  StickBarrier& pin = pinNamed(*lvl, "Pin");
  const engine::Vec2 ends[] = {{0, 2}, {0, 0}, {0, 2}};
  for (engine::Vec2 end : ends) {
    tap(0, pin.transform().position().xy());
    play();
    ASSERT_GT(stepUntil([&] { return pin.beginMove; }, 5), 0);
    // A touch while moving changes nothing.
    tap(0, pin.transform().position().xy());
    play();
    ASSERT_GT(stepUntil([&] { return !pin.beginMove; }, 900), 0);
    EXPECT_LT(engine::Vec2::distance(pin.transform().localPosition().xy(), end), StickBarrier::kArriveLocal);
  }
  EXPECT_TRUE(pin.moveBack) << "parked at its end position";
}

TEST_F(PinTest, KeyPinsLeaveTheKeyListByKind) {
  // No sound manager in this scene: a pulled two-position key pin still leaves the list at once;
  // a slide key pin leaves it only when it leaves the view.
  auto lvl = level(pinAt(-1, 0, 90, R"("key": true, "_moveType": "FREE", "vStartPos": [-1, 0], "vEndPos": [-1, 1])", "Free") +
                   "," + pinAt(1, 0, 90, R"("key": true, "_moveType": "UP")", "Slide"));
  frames(2, kFrame);
  ASSERT_EQ(map().lstAllStick.size(), 2u);
  tap(0, {-1, 0});
  play();
  frames(2, kFrame);
  ASSERT_EQ(map().lstAllStick.size(), 1u);
  EXPECT_EQ(map().lstAllStick[0].get(), &pinNamed(*lvl, "Slide"));
  seconds(3.f);
  EXPECT_EQ(map().lstAllStick.size(), 1u) << "the two-position pin came back, but stays off the list";

  StickBarrier& slide = pinNamed(*lvl, "Slide");
  tap(0, {1, 0});
  play();
  frames(2, kFrame);
  EXPECT_EQ(map().lstAllStick.size(), 1u) << "still in the view";
  ASSERT_GT(stepUntil([&] { return !slide.gameObject().activeSelf(); }, 300), 0);
  EXPECT_TRUE(map().lstAllStick.empty());
}

TEST_F(PinTest, LeavingTheViewRemovesAPinAtRestButNotAParkedOne) {
  auto lvl = level(pinAt(0, 0, 0, R"("_moveType": "UP")", "Resting") + "," +
                   pinAt(0, 2, 0, R"("_moveType": "FREE", "vStartPos": [0, 2], "vEndPos": [0, 2.5])", "Parked"));
  frames(2, kFrame);
  tap(0, {0, 2});
  play();
  ASSERT_GT(stepUntil([&] { return pinNamed(*lvl, "Parked").moveBack; }, 600), 0);
  // The view moves away from both pins.
  engine::Camera::main()->transform().setPosition({30, 0, -10});
  frames(2, kFrame);
  EXPECT_FALSE(lvl->transform().find("Resting")->gameObject().activeSelf());
  EXPECT_TRUE(lvl->transform().find("Parked")->gameObject().activeSelf());
}

TEST_F(PinTest, APinTaggedObjectWithoutAPinIsIgnored) {
  level(R"({"name": "Decoy", "tag": "StickBarrie", "layer": "Stick", "components": [{"type": "BoxCollider2D"}]})");
  frames(2, kFrame);
  tap(0, {0, 0});
  swipe(3, 6, {-2, 0}, {2, 0});
  play();
  frames(8, kFrame);
  EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
}

TEST_F(PinTest, ATapOnARopeCutsItWithinOneFrame) {
  // A vertical rope hanging from a peg at (0, 3); a press and release in the same frame.
  auto lvl = level(R"({"template": "Rope", "position": [0, 3], "components": [
      {"type": "RopeMaker", "end1": [0, 0], "end2": [0, -1.81], "fixEnd1": "Pivotable", "fixEnd2": "Free"}]})");
  frames(2, kFrame);
  ASSERT_EQ(lvl->getComponentsInChildren<Rope>().size(), 1u);
  Rope& rope = *lvl->getComponentInChildren<Rope>();
  ASSERT_EQ(rope.GetNodes().size(), 7u);
  pressRelease(0, rope.GetNodes()[3]->transform().position().xy() + engine::Vec2{0, -0.05f});
  play();
  frames(2, kFrame);
  EXPECT_EQ(lvl->getComponentsInChildren<Rope>().size(), 2u);
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// A pin shows the way it will move: its arrow sits at the end that leads and points along the
// motion, however the pin was rotated (a pin laid against its template's convention included);
// a two-position pin shows the double arrow instead.
TEST_F(PinTest, ThePictureShowsWhichWayThePinMoves) {
  struct Row {
    const char* name;
    float rotation;
    const char* fields;
    bool twoWay;
    engine::Vec2 way;
  };
  const Row rows[] = {
      {"right", 0, R"("_moveType": "RIGHT")", false, {1, 0}},
      {"left", 180, R"("_moveType": "LEFT")", false, {-1, 0}},
      {"up", 90, R"("_moveType": "UP")", false, {0, 1}},
      {"left, laid the other way", 0, R"("_moveType": "LEFT")", false, {-1, 0}},
      {"two positions", 90, R"("_moveType": "FREE", "isMove2Pos": true, "vEndPos": [0, 3])", true, {0, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto lvl = level(pinAt(0, 0, r.rotation, r.fields));
    frames(1, kFrame);
    auto& pin = pinNamed(*lvl, "Pin");
    auto* arrow = pin.transform().find("Arrow");
    auto* twoWay = pin.transform().find("TwoWay");
    ASSERT_TRUE(arrow && twoWay);
    EXPECT_EQ(arrow->gameObject().activeSelf(), !r.twoWay);
    EXPECT_EQ(twoWay->gameObject().activeSelf(), r.twoWay);
    engine::Transform* shown = r.twoWay ? twoWay : arrow;
    EXPECT_NEAR(std::cos(shown->rotation() * 3.14159265f / 180), r.way.x, 1e-4f);
    EXPECT_NEAR(std::sin(shown->rotation() * 3.14159265f / 180), r.way.y, 1e-4f);
    if (!r.twoWay) {
      // The leading end: 1.5 from the centre (half the pin's length), ahead along the motion.
      engine::Vec2 offset = arrow->position().xy() - pin.transform().position().xy();
      EXPECT_NEAR(engine::Vec2::dot(offset, r.way), 1.5f, 1e-3f);
    }
    engine::destroyImmediate(*lvl);
  }
}

}  // namespace
}  // namespace level_test
