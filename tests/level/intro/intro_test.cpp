// The story intro's timeline on a fixed dt (zoom, the walk inside, the wife's turns, the hero's
// thinking, the hand-over to a dancing menu room) and each enemy introduction's closing time,
// flag and restored level, from the shipped templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "engine/core/assets.h"
#include "level/intro/enemy_introduction.h"
#include "level/intro/intro_controller.h"
#include "menus/game_popup.h"
#include "menus/rooms/base_room.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

// A fixed step makes the number of frames run up to a given time the same on every machine,
// whatever its speed.
constexpr float kDt = 1.f / 60.f;

// Adds to the piece fixture what an introduction needs around it: saved data, the bridge, a popup
// layer with a room canvas, and a clock that the tests use to move to points on a timeline.
class IntroTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    spawn(R"({"name": "Data", "components": [{"type": "DataController"}]})");
    bridge_ = spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData"}]})")->getComponent<BridgeData>();
    auto popups = spawn(R"({"name": "Popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GamePopup"}],
                          "children": [{"name": "CanvasRoom", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                                       {"type": "Canvas"}]}]})");
    popups_ = popups->getComponent<GamePopup>();
    // The spawned description does not set this reference, so the child canvas is looked up and
    // assigned by hand.
    popups_->canvasRoom = popups->transform().find("CanvasRoom")->gameObject().getComponent<engine::Canvas>();
    auto room = eng().assets().loadKeyNow<engine::Template>("Room1");
    // Room1 serves as both the menu's room and the current room, and is assigned before a test
    // asks the popups to show either.
    bridge_->menuRoomPrefab = bridge_->currentRoomPrefab = room;
    clock_ = 0;
  }
  // Instantiates a shipped template and returns the component asked for, so the tests run on the
  // real timings and objects. The checks are EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  template <class T>
  T& make(const char* key, engine::Transform* parent = nullptr) {
    auto t = eng().assets().loadKeyNow<engine::Template>(key);
    EXPECT_TRUE(t) << key;
    auto o = engine::instantiate(*t, parent);
    auto* c = o->getComponent<T>();
    EXPECT_TRUE(c) << key;
    return *c;
  }
  // Runs frames until `seconds` have passed since the start of the scene under test.
  void until(float seconds) {
    // The target is a time on the clock, not a duration, so calls can follow one another and a
    // time already passed runs no frames. The half frame absorbs rounding: until(0.05f) from 0
    // runs three frames and stops, where a plain comparison might add a fourth.
    while (clock_ + kDt * 0.5f < seconds) {
      frames(1, kDt);
      clock_ += kDt;
    }
  }
  static std::string playing(engine::SkeletonPlayer& s) { return std::string(s.animationName(0)); }

  BridgeData* bridge_ = nullptr;
  GamePopup* popups_ = nullptr;
  float clock_ = 0;
};

// Walks through the whole intro on one clock, checking shortly before or after each change. All
// times are built from the template's own durations, so retuning those does not break the test,
// while the fixed offsets such as 1.8 and 0.5 must match the intro's code.
TEST_F(IntroTest, TheStoryIntroPlaysToTheMenuRoomAndIsSeenOnce) {
  auto* cam = spawn(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                        "components": [{"type": "Camera", "orthographicSize": 6.4}]})")->getComponent<engine::Camera>();
  // The flag starts as not seen, so that its turn to true at the end can only come from the intro.
  Data::StoryIntro(false);
  popups_->ShowRoom(true, false);
  ASSERT_TRUE(popups_->menuRoom);
  auto& intro = make<IntroController>("Intros");
  const float D = intro.delayMoveInsideHouse, Z = intro.durationChangeOthorgraphicSize,
              W = intro.durationCharacterMoveInsideHouse, T = intro.durationCharacterThink;
  // The points build on each other: inside is when the zoom ends, stops is when the wife halts
  // half a second after the hero, and ends is when the intro closes. With D, Z, W and T of 1, 2, 3
  // and 1 they would be 3, 6.5 and 11.3.
  const float inside = D + Z, stops = inside + W + 0.5f, ends = stops + T + 1.8f + 2;
  // This frame is not added to the clock, so time 0 is the end of the intro's first frame.
  frames(1, kDt);  // the intro's first frame
  until(D - 0.05f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.4f) << "the zoom waits for its delay";
  EXPECT_EQ(playing(*intro.boss), "CryIntro");
  until(D + Z / 2);
  // Halfway through the zoom only a size strictly between start and target is required, so the
  // check does not depend on the easing curve.
  EXPECT_LT(cam->orthographicSize, 6.4f);
  EXPECT_GT(cam->orthographicSize, intro.othorgraphicSize);
  until(inside + 0.05f);
  EXPECT_FALSE(intro.cutScene1->activeSelf());
  EXPECT_TRUE(intro.cutScene2->activeSelf());
  EXPECT_TRUE(popups_->menuRoom->gameObject().activeSelf()) << "the walk goes into the menu's room";
  EXPECT_FALSE(popups_->menuRoom->skeleton->gameObject().activeSelf()) << "the room's own hero is away";
  EXPECT_FLOAT_EQ(cam->orthographicSize, IntroController::kInsideSize);
  EXPECT_EQ(playing(*intro.boss), "WalkIntro2");
  EXPECT_EQ(playing(*intro.wife), "WalkCry");
  EXPECT_LT(intro.wife->transform().localScale().x, 0) << "she turns as the walk starts";
  until(inside + W + 0.1f);
  EXPECT_EQ(playing(*intro.boss), "CryIntro");
  EXPECT_NEAR(intro.boss->transform().position().x, IntroController::kBossStopX, 0.01f);
  EXPECT_EQ(playing(*intro.wife), "WalkCry") << "she walks half a second longer";
  until(stops + 0.05f);
  EXPECT_GT(intro.wife->transform().localScale().x, 0) << "and turns back when she stops";
  EXPECT_EQ(playing(*intro.wife), "Cry");
  // From here on the checks count from the end of the thinking time: Try at once, Try1 by 0.7 s,
  // and Try2 together with the memory and the wife's smile just after 1.8 s.
  until(stops + T + 0.1f);
  EXPECT_EQ(playing(*intro.boss), "Try");
  until(stops + T + 0.7f);
  EXPECT_EQ(playing(*intro.boss), "Try1");
  EXPECT_FALSE(intro.memory->activeSelf());
  until(stops + T + 1.85f);
  EXPECT_TRUE(intro.memory->activeSelf());
  EXPECT_EQ(playing(*intro.boss), "Try2");
  EXPECT_EQ(playing(*intro.wife), "Smile");
  // The intro is not marked as seen while the memory shows; only when it has closed does the flag
  // turn true.
  EXPECT_FALSE(Data::StoryIntro());
  until(ends + 0.05f);
  EXPECT_FALSE(intro.gameObject().activeSelf());
  EXPECT_TRUE(Data::StoryIntro());
  BaseRoom& room = *popups_->menuRoom;
  EXPECT_TRUE(room.skeleton->gameObject().activeSelf());
  EXPECT_EQ(playing(*room.skeleton), "Dance") << "the room handed over is set up, dancing";
  room.btnContinue->gameObject().setActive(true);
  // The click proves more than the button's presence: the room must have its handler connected, or
  // it would stay open.
  room.btnContinue->click();
  EXPECT_FALSE(room.gameObject().activeSelf()) << "its continue button is wired";
}

// The menu shows its room scaled into a frame; the walk inside must still land on the room's
// floor, so the inside camera maps the full-screen layout onto the frame.
TEST_F(IntroTest, TheInsideViewFollowsAMenuRoomShownInAFrame) {
  auto* cam = spawn(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                        "components": [{"type": "Camera", "orthographicSize": 6.4}]})")->getComponent<engine::Camera>();
  auto frame = spawn(R"({"name": "Frame", "scale": [0.5, 0.5, 1], "components": [
                           {"type": "RectTransform", "sizeDelta": [720, 1280], "anchoredPosition": [100, 200]}]})");
  // Passing false keeps the frame's local scale and offset under its new parent, and the expected
  // view is worked out from exactly those.
  frame->transform().setParent(&popups_->canvasRoom->transform(), false);
  // The frame has to be known before ShowRoom builds the menu room, because the room's parent is
  // chosen there.
  popups_->menuRoomFrame = frame.get();
  Data::StoryIntro(false);
  popups_->ShowRoom(true, false);
  ASSERT_TRUE(popups_->menuRoom);
  ASSERT_EQ(popups_->menuRoom->transform().parent(), &frame->transform()) << "the menu room goes into its frame";
  auto& intro = make<IntroController>("Intros");
  frames(1, kDt);
  until(intro.delayMoveInsideHouse + intro.durationChangeOthorgraphicSize + 0.05f);
  ASSERT_TRUE(intro.cutScene2->activeSelf());
  // At a scale of 0.5 the room covers half the screen in each direction, so the camera must show
  // twice as much for the walkers to shrink with it.
  EXPECT_NEAR(cam->orthographicSize, 2 * IntroController::kInsideSize, 0.01f) << "half the room, twice the view";
  // The full-screen layout's centre is the frame's centre: 360 + 100, 640 + 200 pixels.
  const engine::Vec3 centre = cam->worldToScreenPoint({IntroController::kInsideCamera.x, IntroController::kInsideCamera.y, 0});
  EXPECT_NEAR(centre.x, 460, 0.5f);
  EXPECT_NEAR(centre.y, 840, 0.5f);
}

// Each introduction closes at its own time, whatever its walkers are doing.
struct IntroRow {
  const char* name;
  // The key has three uses: it names the template to load, must equal the introduction's own
  // Key(), and is what its seen flag is stored under.
  const char* key;
};

class EnemyIntroTest : public IntroTest, public testing::WithParamInterface<IntroRow> {};

// Computes the expected closing time from the instance's own delays. The thief's sum holds one
// extra frame between its two waits. The last cast is to a reference, so a type other than the
// three would throw instead of yielding a wrong time.
float closingTime(const EnemyIntroduction& intro) {
  constexpr float close = EnemyIntroduction::kCloseFade;
  if (auto* t = dynamic_cast<const IntroduceThief*>(&intro)) return t->delayThiefMove + kDt + t->delayThiefLeave + close;
  if (auto* d = dynamic_cast<const IntroduceDemon*>(&intro)) return 2.3f + d->delayDemonLeave + close;
  auto& g = dynamic_cast<const IntroduceDragon&>(intro);
  return 3.55f + g.durationBookFall + g.delayDragonLeave + close;
}

// The scene is first put in the opposite state of what the closing must leave: level off, room
// skeleton off, continue button on. Each later check then sees a real change, not a default.
TEST_P(EnemyIntroTest, ClosesOnTimeShowsTheLevelAndMarksItsKey) {
  const IntroRow& row = GetParam();
  auto& level = levelManager();
  gm().mapLevel = &level;
  level.gameObject().setActive(false);
  popups_->ShowRoomGameplay(false, false, false);
  BaseRoom& room = *popups_->currentRoom;
  room.btnContinue->gameObject().setActive(true);
  room.skeleton->gameObject().setActive(false);
  auto& intro = make<EnemyIntroduction>(row.key, &room.transform());
  // Becomes false once the introduction is destroyed, so its end can be tested without touching
  // the object. Everything read from intro itself, the closing time included, is read before that.
  engine::Ref<EnemyIntroduction> ref(intro);
  ASSERT_EQ(intro.Key(), row.key);
  ASSERT_FALSE(Data::GetStateIntroduce(row.key));
  const float closes = closingTime(intro);
  frames(1, kDt);
  clock_ = 0;
  // The dragon's introduction is left out of this check; for the other two the button must be
  // hidden after the first frame.
  if (std::string(row.key) != "IntroduceEnemyDragon") {
    EXPECT_FALSE(room.btnContinue->gameObject().activeSelf()) << "the room's continue waits";
  }
  // Checking 0.1 s before and 0.1 s after the computed time pins the closing to a window of 0.2 s,
  // with flag, level and room all changing inside it.
  until(closes - 0.1f);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(Data::GetStateIntroduce(row.key));
  EXPECT_FALSE(level.gameObject().activeSelf());
  until(closes + 0.1f);
  EXPECT_FALSE(ref) << "the introduction is gone";
  EXPECT_TRUE(Data::GetStateIntroduce(row.key));
  EXPECT_TRUE(level.gameObject().activeSelf());
  EXPECT_FALSE(room.gameObject().activeSelf());
  EXPECT_TRUE(room.skeleton->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Introductions, EnemyIntroTest,
                         testing::Values(IntroRow{"Thief", "IntroduceEnemyThief"}, IntroRow{"Demon", "IntroduceEnemyDemon"},
                                         IntroRow{"Dragon", "IntroduceEnemyDragon"}),
                         [](const testing::TestParamInfo<IntroRow>& info) { return std::string(info.param.name); });

// Follows the first thief from walk to talk. The wife worries as soon as he arrives, while the
// hero does so only after a further delayScareBoss.
TEST_F(IntroTest, TheThievesWalkThenTalkOnArrival) {
  popups_->ShowRoomGameplay(false, false, false);
  auto& intro = make<IntroduceThief>("IntroduceEnemyThief", &popups_->currentRoom->transform());
  frames(1, kDt);
  clock_ = 0;
  until(intro.delayThiefMove + 0.1f);
  EXPECT_EQ(playing(*intro.thiefFat), "Walk");
  EXPECT_TRUE(intro.thiefFat->startingLoop());
  until(intro.delayThiefMove + intro.durationMoveThief1 + 0.1f);
  EXPECT_EQ(playing(*intro.thiefFat), "Talk");
  EXPECT_EQ(playing(*intro.wife), "Worry");
  // The tolerance is half a unit, so this tells arrival from standing at the start and does not
  // test the exact stopping place.
  EXPECT_NEAR(intro.thiefFat->transform().localPosition().x, intro.endPositionThief1, 0.5f);
  until(intro.delayThiefMove + intro.durationMoveThief1 + intro.delayScareBoss + 0.1f);
  EXPECT_EQ(playing(*intro.boss), "Worry");
}

}  // namespace
}  // namespace level_test
