// The house rooms: the popup manager's menu and in-level room views (made, shown, set up), a
// room set up from the saved item list, an item's reveal on a fixed clock, the forced rebuild by
// the next room, the reveal card's reset, the chooser (opened by the menu's level pill with the
// shipped template: its unlocks, spacing and the room it picks), and the pets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "level/level_end/room_items.h"
#include "menus/game_popup.h"
#include "menus/menu_controller.h"
#include "menus/rooms/base_room.h"
#include "menus/rooms/image_display.h"
#include "menus/rooms/open_item.h"
#include "menus/rooms/popup_choose_level.h"
#include "menus/rooms/room_kinds.h"
#include "support/engine_fixture.h"

namespace {

// Length of one frame in seconds. Tests divide a duration by it to get a frame count, so 1.5 s is
// about 90 frames. The cast to int drops the fraction, and several calls add spare frames to be
// surely past the moment they check.
constexpr float kDt = 1.f / 60.f;

// Scene with the data, the bridge that holds the room templates, and the popup manager that makes
// room views from them. A test puts a template in the bridge first and then asks the manager for a
// view.
class RoomsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    // This flag and currentHero are statics that survive from test to test: the flag can make a
    // reveal swap rooms, and the hero decides which pet is shown.
    Utils::showNewRoom = false;
    DataParam::currentHero = 0;
    EngineTest::SetUp();
    data_ = spawn(R"({"name": "Data", "components": [{"type": "DataController"}]})")->getComponent<DataController>();
    bridge_ = spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData"}]})")->getComponent<BridgeData>();
    auto popups = spawn(R"({"name": "Popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GamePopup"}],
                          "children": [{"name": "CanvasRoom", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})");
    popups_ = popups->getComponent<GamePopup>();
    // The spawned GamePopup carries no reference to its room canvas, so it is connected by hand
    // before a test asks for a view.
    popups_->canvasRoom = popups->transform().find("CanvasRoom")->gameObject().getComponent<engine::Canvas>();
  }
  void TearDown() override {
    Utils::showNewRoom = false;
    EngineTest::TearDown();
    engine::Prefs::install(nullptr);
  }
  // Loads a room's template at once, without waiting for frames. A failed load is reported but
  // does not stop the test, so a caller that goes on to use the result must check it for null.
  std::shared_ptr<engine::Template> room(int index) {
    auto t = eng().assets().loadKeyNow<engine::Template>(BridgeData::RoomKey(index));
    EXPECT_TRUE(t) << BridgeData::RoomKey(index);
    return t;
  }
  bool unlocked(int item) { return data_->saveItems[static_cast<std::size_t>(item)].unlock; }
  // Marks an item owned in the loaded list. Items are numbered room by room, eight to a room, so
  // slot 1 of room 2 is item 2 * 8 + 1 = 17. Call it before the room is shown, as the pieces are
  // set up from this list.
  void own(int item) { data_->saveItems[static_cast<std::size_t>(item)].unlock = true; }
  // An empty reference counts as not shown, so a false result does not prove that the object
  // exists.
  static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  std::string animation(BaseRoom& r) { return std::string(r.skeleton->animationName(0)); }

  DataController* data_ = nullptr;
  BridgeData* bridge_ = nullptr;
  GamePopup* popups_ = nullptr;
};

// Checks the templates themselves without making a view. Type names count from one and room ids
// from zero, so template 0 must be a Room1 with id 0.
TEST_F(RoomsTest, EveryRoomTemplateIsItsRoomWithEightSlotsAndAllItsParts) {
  for (int r = 0; r < kRoomCount; ++r) {
    auto t = room(r);
    ASSERT_TRUE(t);
    const BaseRoom* view = t->root().getComponent<BaseRoom>();
    ASSERT_TRUE(view) << r;
    EXPECT_EQ(view->typeName(), "Room" + std::to_string(r + 1));
    EXPECT_EQ(view->RoomId(), r);
    // Stops the test on a wrong size, because the loop below indexes every slot.
    ASSERT_EQ(view->itemUnlocked.size(), 8u) << r;
    for (int s = 0; s < kRoomSlots; ++s) EXPECT_TRUE(view->itemUnlocked[static_cast<std::size_t>(s)]) << r << "/" << s;
    EXPECT_TRUE(view->openItem && view->btnContinue && view->skeleton && view->effectUnlock) << r;
  }
}

// One row per way the two room operations find their view.
struct ShowRow {
  const char* name;
  bool gameplay;      // ShowRoomGameplay, else ShowRoom
  bool existing;      // a view was made before, then hidden
  // Arguments handed to the call as they are. ShowRoom takes no force, so menu rows leave it
  // false.
  bool hide, force, dance;
  bool templateLate;  // the template arrives a frame after the call
  bool expectActive;
  bool expectInitialised;  // the view was set up by this call (its hero plays Idle or Dance)
  // Compares with the view made beforehand. Rows without one compare with null, so any view counts
  // as new there.
  bool expectNewView;
};

class RoomShowTest : public RoomsTest, public testing::WithParamInterface<ShowRow> {};

TEST_P(RoomShowTest, FindsMakesShowsAndSetsUpItsView) {
  const ShowRow& row = GetParam();
  // References to the manager's and the bridge's own members, so that a view made later, or a
  // template set later, is seen through the same names for both operations.
  engine::Ref<BaseRoom>& field = row.gameplay ? popups_->currentRoom : popups_->menuRoom;
  auto& prefab = row.gameplay ? bridge_->currentRoomPrefab : bridge_->menuRoomPrefab;
  BaseRoom* before = nullptr;
  if (row.existing) {
    prefab = room(0);
    row.gameplay ? popups_->ShowRoomGameplay(false, false, false) : popups_->ShowRoom(false, false);
    before = field.get();
    ASSERT_TRUE(before);
    // Hidden by hand, so an active view after the call proves that the call itself switched it on.
    before->gameObject().setActive(false);
    // Mark the hero so a set-up shows.
    before->skeleton->state().setAnimation(0, "Win", true);
  } else if (!row.templateLate) {
    prefab = room(0);
  }
  bool called = false;
  auto action = [&] { called = true; };
  if (row.gameplay)
    popups_->ShowRoomGameplay(row.hide, row.force, row.dance, action);
  else
    popups_->ShowRoom(row.hide, row.dance, action);
  // The call finds no template and must leave the field empty while it waits. Once the template is
  // set, a frame or two is enough for the pending call to make the view with the arguments it was
  // given.
  if (row.templateLate) {
    EXPECT_FALSE(field) << "nothing made before the template is there";
    prefab = room(0);
    frames(2);
  }
  frames(1);
  BaseRoom* view = field.get();
  ASSERT_TRUE(view);
  EXPECT_EQ(view != before, row.expectNewView);
  EXPECT_EQ(view->gameObject().activeSelf(), row.expectActive);
  const std::string playing(view->skeleton->animationName(0));
  // The animation on track 0 tells whether set-up ran. An earlier view was left playing Win, so
  // Idle or Dance in its place can only come from this call.
  if (row.expectInitialised) {
    EXPECT_EQ(playing, row.dance ? "Dance" : "Idle");
  } else if (row.existing) {
    EXPECT_EQ(playing, "Win");
  }
  // The guard passes over a view that was made but holds no action, as there is then nothing for
  // the continue button to run.
  if (row.expectNewView && view->ActionActiveCameraEffect) {
    view->OnContinueButtonPressed();
    EXPECT_TRUE(called) << "a new view keeps the caller's action for its continue button";
  }
}

// The operations differ in two ways. With hide set and no view, both make an inactive one, but
// only the in-level one sets it up; with hide set and a view present, the menu one leaves it
// inactive while the in-level one activates it. Row names become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomShowTest,
    testing::Values(
        ShowRow{"MenuHiddenOnMissingIsMadeInactiveUnset", false, false, true, false, false, false, false, false, true},
        ShowRow{"MenuShownDancingIsMadeAndSetUp", false, false, false, false, true, false, true, true, true},
        ShowRow{"MenuWaitsForItsTemplate", false, false, false, false, false, true, true, true, true},
        ShowRow{"MenuHiddenOnExistingStaysInactiveButIsSetUp", false, true, true, false, false, false, false, true, false},
        ShowRow{"MenuShownOnExistingIsActivatedAndSetUp", false, true, false, false, true, false, true, true, false},
        ShowRow{"GameplayHiddenOnMissingIsMadeInactiveAndSetUp", true, false, true, false, false, false, false, true, true},
        ShowRow{"GameplayOnExistingIgnoresHide", true, true, true, false, false, false, true, true, false},
        ShowRow{"GameplayForcedReplacesTheView", true, true, false, true, false, false, true, true, true},
        ShowRow{"GameplayWaitsForItsTemplate", true, false, false, false, true, true, true, true, true}),
    [](const testing::TestParamInfo<ShowRow>& info) { return std::string(info.param.name); });

TEST_F(RoomsTest, SetUpShowsOwnedPiecesAndLocksTheRest) {
  // Items 17 and 16 are slots 1 and 0 of room 2. Slot 4, item 20, is left unowned as the
  // counterexample.
  own(2 * 8 + 1);
  own(2 * 8 + 0);
  bridge_->menuRoomPrefab = room(2);
  popups_->ShowRoom(false, false);
  // The template is already in the bridge, so the view exists as soon as the call returns and no
  // frame is needed.
  BaseRoom& r = *popups_->menuRoom;
  EXPECT_TRUE(shown(r.itemUnlocked[1]));
  EXPECT_FALSE(shown(r.itemLocks[1]));
  EXPECT_FALSE(shown(r.itemUnlocked[4]));
  EXPECT_TRUE(shown(r.itemLocks[4]));
  EXPECT_FLOAT_EQ(r.itemUnlocked[0]->getComponent<engine::Image>()->getFillAmount(), 1.f) << "an owned wall is filled";
}

TEST_F(RoomsTest, TheLampLightsRoomsOneAndSixOnly) {
  for (int r : {0, 5, 1}) {
    // Slot 7 of each room: items 7, 47 and 15. Indices 0 and 5 are rooms one and six; index 1 is
    // the room that must not be a LitRoom even with the same slot owned.
    own(r * 8 + 7);
    // With a view in place ShowRoom would reuse it and ignore the new template, so the field is
    // emptied for each room.
    popups_->menuRoom = nullptr;
    bridge_->menuRoomPrefab = room(r);
    popups_->ShowRoom(false, false);
    auto* lit = dynamic_cast<LitRoom*>(popups_->menuRoom.get());
    EXPECT_EQ(lit != nullptr, r == 0 || r == 5) << r;
    if (lit) {
      EXPECT_TRUE(shown(lit->theLight)) << r;
    }
  }
}

// The reveal of an ordinary piece, second by second on a fixed dt.
TEST_F(RoomsTest, UnlockItemRevealsSavesAndOffersContinueThreeSecondsLater) {
  bridge_->currentRoomPrefab = room(0);
  popups_->ShowRoomGameplay(false, false, false);
  BaseRoom& r = *popups_->currentRoom;
  int completed = 0, cameraEffect = 0;
  // The first action is the completion, run when continue appears; the second is the camera
  // action, run when continue is pressed.
  r.UnlockItem(4, [&] { ++completed; }, [&] { ++cameraEffect; });
  ASSERT_TRUE(r.openItem->gameObject().activeSelf());
  EXPECT_EQ(r.openItem->Id(), RoomItemSkin(RoomItemOf(0, 4)));
  EXPECT_FALSE(shown(r.itemUnlocked[4]));
  r.openItem->OnOpenButtonPressed();
  // The flight plus two spare frames. The save and the hero's new animation are checked here, well
  // before continue appears, so a player who leaves early keeps the piece.
  frames(static_cast<int>(OpenItem::kFlight / kDt) + 2);
  EXPECT_FALSE(r.openItem->gameObject().activeSelf()) << "the card hides once the piece reached its slot";
  EXPECT_TRUE(shown(r.itemUnlocked[4]));
  EXPECT_FALSE(shown(r.itemLocks[4]));
  EXPECT_TRUE(shown(r.effectUnlock));
  EXPECT_TRUE(unlocked(4)) << "saved as soon as the reveal is done";
  EXPECT_EQ(animation(r), "IdleNice");
  // Stops just short of the 3 s mark, at about 2.9 s after the reveal, to prove that continue and
  // the completion are not early. The ten frames further down add about 0.17 s and carry the clock
  // past it.
  frames(static_cast<int>(2.9f / kDt));
  EXPECT_FALSE(shown(r.effectUnlock)) << "the effect hides after 1.5 s";
  EXPECT_FALSE(r.btnContinue->gameObject().activeSelf());
  EXPECT_EQ(completed, 0);
  frames(10);
  EXPECT_TRUE(r.btnContinue->gameObject().activeSelf());
  EXPECT_EQ(completed, 1);
  // Continue hides the view and runs the camera action. The completion has already run and is not
  // tied to this press.
  r.btnContinue->click();
  EXPECT_FALSE(r.gameObject().activeSelf());
  EXPECT_EQ(cameraEffect, 1);
}

TEST_F(RoomsTest, TheWallFillsOverTwoSecondsUnderItsLockAndItsTrimJumpsAtTheEnd) {
  bridge_->currentRoomPrefab = room(0);
  popups_->ShowRoomGameplay(false, false, false);
  BaseRoom& r = *popups_->currentRoom;
  // The wall's slot is taken from the room instead of being written as a number. Both actions are
  // empty, which UnlockItem must accept.
  r.UnlockItem(r.indexWall, {}, {});
  r.openItem->OnOpenButtonPressed();
  frames(static_cast<int>(OpenItem::kFlight / kDt) + 2);
  auto* wall = r.itemUnlocked[static_cast<std::size_t>(r.indexWall)]->getComponent<engine::Image>();
  // The trim is the wall piece's first child, with a fill of its own.
  auto* trim = r.itemUnlocked[static_cast<std::size_t>(r.indexWall)]->transform().child(0).gameObject().getComponent<engine::Image>();
  EXPECT_TRUE(shown(r.itemLocks[static_cast<std::size_t>(r.indexWall)]));
  // 60 frames are one second of the two, so the fill should be near 0.5. The tolerance of 0.05
  // equals 0.1 s, or six frames, and absorbs the spare frames above.
  frames(60);
  EXPECT_NEAR(wall->getFillAmount(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(trim->getFillAmount(), 0.f);
  // Brings the total to 122 frames, just past the two seconds. The trim goes from 0 to 1 here
  // without passing through the values the wall did.
  frames(62);
  EXPECT_FLOAT_EQ(wall->getFillAmount(), 1.f);
  EXPECT_FLOAT_EQ(trim->getFillAmount(), 1.f);
}

TEST_F(RoomsTest, ASlotOutsideTheRoomOnlyStoresTheCameraAction) {
  bridge_->currentRoomPrefab = room(0);
  popups_->ShowRoomGameplay(false, false, false);
  BaseRoom& r = *popups_->currentRoom;
  // Slots run from 0 to 7, so these are the values just outside either end. No card opens, yet the
  // camera action must be kept, since the continue button depends on it.
  for (int bad : {-1, 8}) {
    int camera = 0;
    r.UnlockItem(bad, {}, [&] { ++camera; });
    EXPECT_FALSE(r.openItem->gameObject().activeSelf()) << bad;
    r.ActionActiveCameraEffect();
    EXPECT_EQ(camera, 1) << bad;
  }
}

// The completing piece with the next room loaded: the view is replaced at 3 s, the completion
// (which loads the next level) still runs, and the new room's continue shows 1.5 s later.
TEST_F(RoomsTest, TheNextRoomReplacesTheViewAndTheCompletionStillRuns) {
  bridge_->currentRoomPrefab = room(0);
  popups_->ShowRoomGameplay(false, false, false);
  // A tracked reference, not a plain pointer: it turns empty when the view is destroyed, which is
  // what the test checks below.
  engine::Ref<BaseRoom> first = popups_->currentRoom;
  int completed = 0, camera = 0;
  first->UnlockItem(7, [&] { ++completed; }, [&] { ++camera; });
  first->openItem->OnOpenButtonPressed();
  // The next room's template and the flag are set while the piece is still in flight, so both are
  // in place when the 3 s delay ends and the view is replaced.
  bridge_->currentRoomPrefab = room(1);
  Utils::showNewRoom = true;
  frames(static_cast<int>((OpenItem::kFlight + BaseRoom::kContinueDelay) / kDt) + 4);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(first) << "the old view is gone";
  ASSERT_TRUE(popups_->currentRoom);
  BaseRoom& next = *popups_->currentRoom;
  EXPECT_EQ(next.RoomId(), 1);
  EXPECT_FALSE(next.btnContinue->gameObject().activeSelf());
  // The new view runs its own delay before offering continue, so the button is checked once before
  // and once after it.
  frames(static_cast<int>(BaseRoom::kNewRoomContinueDelay / kDt) + 2);
  EXPECT_TRUE(next.btnContinue->gameObject().activeSelf());
  next.OnContinueButtonPressed();
  EXPECT_EQ(camera, 1) << "the new view keeps the old one's camera action";
}

// The bridge holds room 3 while the item belongs to room 2. The view has to come from the template
// passed in, and a second call for the same room must return the view it already made.
TEST_F(RoomsTest, TheRevealIsPlayedInTheItemsRoomWhateverTheBridgeHoldsNow) {
  bridge_->currentRoomPrefab = room(3);
  auto itemRoom = room(2);
  BaseRoom* view = popups_->ShowRoomGameplayOf(*itemRoom);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->RoomId(), 2);
  EXPECT_EQ(popups_->ShowRoomGameplayOf(*itemRoom), view) << "the same room's view is reused";
}

TEST_F(RoomsTest, TheCardResetsWhenItHides) {
  bridge_->currentRoomPrefab = room(0);
  popups_->ShowRoomGameplay(false, false, false);
  OpenItem& card = *popups_->currentRoom->openItem;
  popups_->currentRoom->UnlockItem(1, {}, {});
  card.OnOpenButtonPressed();
  // 40 frames are about 0.67 s, enough for the flight to end. The card must be hidden before the
  // checks below, because hiding is what resets it.
  frames(40);
  ASSERT_FALSE(card.gameObject().activeSelf());
  EXPECT_EQ(card.skeleton->transform().localScale(), OpenItem::kRestScale);
  EXPECT_EQ(card.skeleton->transform().localPosition(), OpenItem::kRestPosition);
  // activeSelf is the object's own flag, so it reads true although the card above it is hidden.
  // The button and message are thus ready when the card is shown again.
  EXPECT_TRUE(card.btnOpen->gameObject().activeSelf());
  EXPECT_TRUE(card.message->activeSelf());
}

// Ids past I9 give an empty step, not an error: I10 is the first without one and I96 lies far
// beyond.
TEST_F(RoomsTest, GuideStepsNameTheFirstNinePieces) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"I1", "8_sofa_open"}, {"I5", "2_wallpaper_open"}, {"I9", "10_kitchen_finish"}, {"I10", ""}, {"I96", ""}};
  for (const auto& [id, step] : rows) EXPECT_EQ(OpenItem::GuideStep(id), step) << id;
}

// The pets belong to single heroes, not to a range: 25 and 28 have one, while 26 between them has
// none and gives an empty name.
TEST_F(RoomsTest, PetsFollowTheHero) {
  const std::vector<std::pair<int, std::string>> rows = {{22, "Bat"}, {23, "Eagle"}, {24, "Angel"}, {25, "Demon"},
                                                         {28, "Noel"}, {33, "Lunar"}, {40, "Vlt"},   {26, ""},
                                                         {0, ""}};
  for (const auto& [hero, pet] : rows) EXPECT_EQ(BaseRoom::PetSkin(hero), pet) << hero;
  DataParam::currentHero = 28;
  bridge_->menuRoomPrefab = room(0);
  popups_->ShowRoom(false, false);
  EXPECT_TRUE(popups_->menuRoom->pet->gameObject().activeSelf());
  // The hero changes before ChangeSkin, and that call alone must update the pet; the room is not
  // shown again in between.
  DataParam::currentHero = 26;
  popups_->menuRoom->ChangeSkin("Boss26/Boss");
  EXPECT_FALSE(popups_->menuRoom->pet->gameObject().activeSelf());
}

TEST_F(RoomsTest, TheChooserOpensARoomPerFortyLevels) {
  // The level is divided by 40 with the fraction dropped, and the result stops at 11. 79 / 40
  // gives 1, 440 / 40 gives 11, and 600 / 40 would be 15 but stays at 11.
  const std::vector<std::pair<int, int>> rows = {{0, 0}, {39, 0}, {40, 1}, {79, 1}, {80, 2}, {440, 11}, {600, 11}};
  for (const auto& [level, open] : rows) EXPECT_EQ(PopupChooseLevel::OpenRooms(level), open) << level;
}

TEST_F(RoomsTest, TheChoosersSpacingFollowsTheScreenShape) {
  struct Row {
    int w, h;
    engine::Vec2 spacing;
  };
  // The choice goes by height over width. The rows give about 2.17, 1.94, 1.78, 1.5 and 1.33:
  // taller screens get the smaller horizontal gap, and the tallest also gets the smaller vertical
  // one.
  const std::vector<Row> rows = {{1080, 2340, {20, 25}}, {1080, 2100, {20, 50}}, {1080, 1920, {40, 50}},
                                 {1200, 1800, {40, 50}}, {768, 1024, {80, 50}}};
  for (const auto& r : rows) {
    const auto s = PopupChooseLevel::Spacing(static_cast<float>(r.h) / static_cast<float>(r.w));
    EXPECT_EQ(s.x, r.spacing.x) << r.w << "x" << r.h;
    EXPECT_EQ(s.y, r.spacing.y) << r.w << "x" << r.h;
  }
}

TEST_F(RoomsTest, TheChooserLocksTheRoomsNotYetReached) {
  auto o = spawn(R"({"name": "Chooser", "components": [{"type": "RectTransform"}, {"type": "PopupChooseLevel"}],
    "children": [{"name": "B0", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UniButton"}]},
                 {"name": "B1", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UniButton"}]},
                 {"name": "B2", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UniButton"}]},
                 {"name": "L1"}, {"name": "L2"}]})");
  auto& chooser = *o->getComponent<PopupChooseLevel>();
  chooser.buttonSelects.resize(3);
  // Entry 0 stays empty because the first room has no badge; Initialized must cope with that.
  chooser.lockeds.resize(3);
  for (std::size_t k = 0; k < 3; ++k)
    chooser.buttonSelects[k] = o->transform().find("B" + std::to_string(k))->gameObject().getComponent<Forgeline::UniUI::UniButton>();
  chooser.lockeds[1] = &o->transform().find("L1")->gameObject();
  chooser.lockeds[2] = &o->transform().find("L2")->gameObject();
  chooser.spriteLock = {"Square"};
  chooser.spriteNormal = {"RoundedBox"};
  // 45 / 40 gives 1, so rooms 0 and 1 are open and room 2 is the first locked one.
  Utils::CurrentLevel(45);
  chooser.Initialized({});
  EXPECT_TRUE(chooser.buttonSelects[0]->interactable());
  EXPECT_TRUE(chooser.buttonSelects[1]->interactable());
  EXPECT_FALSE(chooser.lockeds[1]->activeSelf());
  EXPECT_FALSE(chooser.buttonSelects[2]->interactable());
  EXPECT_TRUE(chooser.lockeds[2]->activeSelf());
}

// The shipped chooser over the popup manager, opened by the menu's level pill.
class ChooserTest : public RoomsTest {
 protected:
  void SetUp() override {
    // Has to run first, as it creates the popup manager and the bridge that are filled in below.
    RoomsTest::SetUp();
    Data::StoryIntro(true);
    popups_->popupChooseLevelPrefab = {"PopupChooseLevel"};
    bridge_->menuRoomPrefab = room(0);
    menu_ = spawn(R"({"name": "Menu", "components": [{"type": "MenuController", "btnLevel": {"ref": "level"},
                        "block": {"ref": "block"}, "homeGameObject": {"ref": "home"}}],
                      "children": [{"name": "Level", "id": "level", "components": [{"type": "UniButton"}]},
                                   {"name": "Block", "id": "block", "active": false},
                                   {"name": "Home", "id": "home", "active": false}]})")
                ->getComponent<MenuController>();
    // Lets the menu start before a test clicks its level button.
    frames(2);
  }
  // Opens the chooser the way a player does. The level must be set before the click, because the
  // chooser works out its open rooms as it opens. Repeated calls reach the same chooser object, so
  // a test closes it before opening it at another level.
  PopupChooseLevel& OpenAt(int level) {
    Utils::CurrentLevel(level);
    menu_->btnLevel->click();
    auto* chooser = dynamic_cast<PopupChooseLevel*>(popups_->popupChooseLevelHandler.get());
    EXPECT_NE(chooser, nullptr) << "the level pill opened nothing";
    return *chooser;
  }
  MenuController* menu_ = nullptr;
};

TEST_F(ChooserTest, TheLevelPillOpensTheChooserOnTheStackAndItsBackClosesIt) {
  PopupChooseLevel& chooser = OpenAt(0);
  EXPECT_TRUE(chooser.ThisGameObject().activeSelf());
  EXPECT_EQ(popups_->Popup().Count(), 1);
  ASSERT_EQ(chooser.buttonSelects.size(), 12u);
  ASSERT_EQ(chooser.lockeds.size(), 12u);
  EXPECT_FALSE(chooser.lockeds[0]) << "the first room has no badge";
  ASSERT_TRUE(chooser.btnBack);
  // Back must take the chooser off the popup stack as well as hide it, hence the count of 0 below.
  chooser.btnBack->click();
  EXPECT_FALSE(chooser.ThisGameObject().activeSelf());
  EXPECT_EQ(popups_->Popup().Count(), 0);
  // It opens again, the same object.
  EXPECT_EQ(&OpenAt(0), &chooser);
  EXPECT_TRUE(chooser.ThisGameObject().activeSelf());
}

TEST_F(ChooserTest, RoomsOpenByLevelAsShown) {
  struct Row {
    const char* name;
    int level, open;
  };
  // The last row is 479 / 40 = 11, the index of the twelfth and last room, so every button is open
  // there.
  for (const Row& r : std::vector<Row>{{"a fresh profile", 0, 0}, {"one short of forty", 39, 0},
                                       {"forty levels", 40, 1}, {"past every room", 479, 11}}) {
    PopupChooseLevel& chooser = OpenAt(r.level);
    for (int k = 0; k < 12; ++k) {
      const auto at = static_cast<std::size_t>(k);
      auto& b = *chooser.buttonSelects[at];
      const bool open = k <= r.open;
      EXPECT_EQ(b.interactable(), open) << r.name << ", room " << k;
      EXPECT_EQ(b.gameObject().getComponent<engine::Image>()->sprite.key,
                open ? chooser.spriteNormal.key : chooser.spriteLock.key)
          << r.name << ", room " << k;
      // Room 0 is skipped because its badge reference is empty.
      if (k) {
        EXPECT_EQ(chooser.lockeds[at]->activeSelf(), !open) << r.name << ", room " << k;
      }
    }
    // Closes the chooser so that the next row's click opens it afresh and recomputes the locks.
    chooser.btnBack->click();
  }
}

TEST_F(ChooserTest, AnOpenRoomBecomesTheMenusRoomALockedOneDoesNothing) {
  // 100 / 40 gives 2, so rooms 0 to 2 are open and room 3 is the first locked one.
  PopupChooseLevel& chooser = OpenAt(100);
  frames(2);
  ASSERT_TRUE(popups_->menuRoom) << "the menu shows its room";
  // A click on the locked room must leave both the saved menu room and the open chooser as they
  // were.
  chooser.buttonSelects[3]->click();
  frames(2);
  EXPECT_EQ(Utils::CurrentMenuRoom(), 0);
  EXPECT_TRUE(chooser.ThisGameObject().activeSelf());

  chooser.buttonSelects[2]->click();
  // The new room may need several frames to arrive, so this waits up to 30 for it. menuRoom is
  // read anew on every pass and checked for null, as the view is replaced during the wait.
  for (int i = 0; i < 30 && (!popups_->menuRoom || popups_->menuRoom->RoomId() != 2); ++i) frames(1);
  EXPECT_EQ(Utils::CurrentMenuRoom(), 2);
  ASSERT_TRUE(popups_->menuRoom);
  EXPECT_EQ(popups_->menuRoom->RoomId(), 2);
  EXPECT_TRUE(popups_->menuRoom->gameObject().activeSelf());
  // Loading the same key again yields the same template object, so comparing the two pointers is
  // enough.
  EXPECT_EQ(bridge_->menuRoomPrefab, room(2));
  EXPECT_FALSE(chooser.ThisGameObject().activeSelf()) << "the chooser closes";
  EXPECT_EQ(popups_->Popup().Count(), 0);
  EXPECT_FALSE(menu_->Block()->activeSelf()) << "the menu takes taps again";
}

}  // namespace
