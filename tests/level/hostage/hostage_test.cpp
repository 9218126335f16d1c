// The hostage: the hero's touch wins at once, hazards kill her by cause and the hero of despair,
// a bomb's kill reports the loss once, and her untie and celebration sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/hostage/hostage_manager.h"
#include "level/liquids/unit.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using GS = GameManager::GAMESTATE;

// Every test starts on a floor with a SAVE_HOSTAGE level manager already in place. The base SetUp
// has to run first, because the floor and the manager are spawned into the scene it prepares.
class HostageTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    floorAt(0, 14);
    levelManager("SAVE_HOSTAGE");
  }
  HostageManager& hostage(float x) { return placed<HostageManager>("Hostage", {x, 0}); }
  std::string anim(HostageManager& h) { return std::string(h.saPlayer->animationName(0)); }
  // A kinematic body is not pulled down by gravity, so the hazard stays at the height given, and
  // its trigger collider reports the contact without pushing her. The doubled braces are literal
  // braces for the formatter.
  engine::GameObject& hazard(const char* tag, engine::Vec2 at) {
    return *spawn(engine::format(R"({{"name": "Hazard", "tag": "{}", "layer": "Trap", "position": [{}, {}],
      "components": [{{"type": "Rigidbody2D", "bodyType": "Kinematic"}}, {{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}}]}})",
                                 tag, at.x, at.y));
  }
};

TEST_F(HostageTest, SheIsTheTargetAndFacesTheHero) {
  PlayerManager& h = hero({-3, 0});
  (void)h;
  HostageManager& her = hostage(2);
  steps(1);
  EXPECT_EQ(HostageManager::instance.get(), &her);
  EXPECT_EQ(MapLevelManager::Instance->trTarget.get(), &her.gameObject());
  EXPECT_EQ(her.saPlayer->skeleton().scaleX(), -1.f) << "she stands right of the hero";
  EXPECT_EQ(anim(her), "Tied");
}

// No hero is placed at all, which is the one difference from the test above and what makes her the
// camera's target.
TEST_F(HostageTest, WithoutAHeroTheCameraFollowsHer) {
  HostageManager& her = hostage(2);
  steps(1);
  EXPECT_EQ(gm().gTargetFollow.get(), &her.gameObject());
}

TEST_F(HostageTest, TheHerosTouchWinsAtOnceThenSheIsUntiedAndCelebrates) {
  sounds();
  HostageManager& her = hostage(0.6f);
  steps(1);
  PlayerManager& h = hero({0, 0});
  steps(1);
  EXPECT_EQ(gm().gameState, GS::WIN);
  EXPECT_TRUE(h._win) << "the hero plays his goal animation";
  EXPECT_TRUE(her._win);
  EXPECT_EQ(pulses(engine::HapticPulse::Success), 1);
  // A hazard arriving now changes nothing.
  hazard("Trap_Lava", {0.6f, 0.8f});
  steps(1);
  EXPECT_TRUE(h.alive());

  frames(41, 1.f / 60.f);  // past 0.66 s
  EXPECT_EQ(anim(her), "Untie");
  EXPECT_TRUE(her.pheart->gameObject().activeSelf());
  EXPECT_EQ(played("princess_save"), 1);
  frames(38, 1.f / 60.f);  // the untie (0.6 s) completes
  EXPECT_EQ(anim(her), "Win");
  frames(62, 1.f / 60.f);  // a second later
  EXPECT_EQ(anim(her), "Win2");
  EXPECT_EQ(pulses(engine::HapticPulse::Success), 1) << "the meeting pulse is given once";
}

// Her body is solid to the hero, so one who drops onto her (stones piled over her, a fall from a
// ledge) stands on her head; his body must still reach her trigger there.
TEST_F(HostageTest, AHeroLandingOnHerHeadTouchesHer) {
  HostageManager& her = hostage(2);
  steps(1);
  PlayerManager& h = hero({2, 2.5f});
  // Gravity moves only a dynamic body, so this is what makes him drop from y = 2.5 during the 60
  // steps.
  h._rig2D->setBodyType(engine::RigidbodyType2D::Dynamic);
  steps(60);
  // The height check proves that the touch came from on top of her; if he had slid off to her
  // side, the win would not show that her trigger reaches above her head.
  EXPECT_GT(h.transform().position().y, 1.f) << "he rests on her head, not beside her";
  EXPECT_TRUE(her._win);
  EXPECT_EQ(gm().gameState, GS::WIN);
}

// Showing the hearts before the hero arrives is the only change from the winning case. The 60
// frames last a full second, well past the 0.66 s at which she would otherwise go to Untie.
TEST_F(HostageTest, HeartsAlreadyShownKeepHerInHerPose) {
  HostageManager& her = hostage(0.6f);
  her.pheart->gameObject().setActive(true);
  steps(1);
  hero({0, 0});
  frames(60, 1.f / 60.f);
  EXPECT_EQ(anim(her), "Tied");
}

// The hero waits 3 units up while the loss is set, then is moved down to 0.6 from her, the same
// distance at which the touch wins in the test above. The order matters: placed there from the
// start, he would win before the loss.
TEST_F(HostageTest, HerTouchAfterTheHeroDiedOrTheLevelWasLostDoesNothing) {
  for (bool heroDead : {true, false}) {
    // Each case needs a fresh scene, as the first one leaves a dead hero and a lost game behind.
    TearDown();
    SetUp();
    HostageManager& her = hostage(4);
    PlayerManager& h = hero({3.4f, 3});
    steps(1);
    if (heroDead)
      h.OnPlayerDie(EDieReason::Normal);
    else
      gm().rules.ForceStateForTest(GS::LOSE);
    h.transform().setPosition({3.4f, 0, 0});
    steps(2);
    EXPECT_FALSE(her._win);
    // Both cases end in LOSE, so the hero's death must bring the game there by itself, while the
    // other case has the state forced.
    EXPECT_EQ(gm().gameState, GS::LOSE);
  }
}

// One row gives the tag of the hazard, the animation she must end in and whether her skull shows;
// Ice is the single row without a skull.
struct HazardRow {
  const char* tag;
  const char* animation;
  bool skull;
};

// The hero stands 6 units away from her, so the hazard cannot touch him and his death can only
// come from hers.
TEST_F(HostageTest, EachHazardKillsHerByItsCauseAndTheHeroOfDespair) {
  const std::vector<HazardRow> rows = {{"Trap_Lava", "Fire", true},
                                       {"Ice", "Freeze", false},
                                       {"Trap_Gas", "Lose", true},
                                       {"Trap_Other", "Lose", true},
                                       {"arrow", "Lose", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tag);
    TearDown();
    SetUp();
    sounds();
    HostageManager& her = hostage(3);
    PlayerManager& h = hero({-3, 0});
    steps(1);
    auto& arrow = hazard(r.tag, {3, 0.8f});
    // The hazard is listed as a collect target in every row, but only the arrow row looks at the
    // list again: the arrow must switch itself off and leave it.
    gm().targetCollects.emplace_back(&arrow);
    steps(1);
    EXPECT_EQ(h.state, EUnitState::Die);
    EXPECT_EQ(h.dieReason, EDieReason::Despair);
    EXPECT_EQ(anim(her), r.animation);
    EXPECT_EQ(her.skull->activeSelf(), r.skull);
    EXPECT_EQ(her._charStage, CharsBase::CHAR_STATE::PLAYING) << "the hero's death reports the loss";
    if (std::string(r.tag) == "arrow") {
      EXPECT_FALSE(arrow.activeSelf());
      EXPECT_TRUE(gm().targetCollects.empty());
    }
    frames(12, 1.f / 60.f);
    // The count is read after 12 frames, 0.2 s, which gives a delayed loss time to arrive and a
    // second report time to show up as 2.
    EXPECT_EQ(losses_, 1);
  }
}

TEST_F(HostageTest, LavaParticlesReachingHerSoundAndPulseOnce) {
  sounds();
  gm().rules.ForceStateForTest(GS::PLAYING);
  HostageManager& her = hostage(3);
  PlayerManager& h = hero({-3, 0});
  steps(1);
  // The four particles go from (2.8, 0.5) to (3.16, 1.25) in a slanting row across her body, so
  // several can reach her within the three steps. The counts of 1 below therefore show that later
  // contacts are ignored.
  for (int i = 0; i < 4; ++i) particle<Unit>("LavaUnit", {2.8f + 0.12f * static_cast<float>(i), 0.5f + 0.25f * static_cast<float>(i)});
  steps(3);
  EXPECT_EQ(h.dieReason, EDieReason::Despair);
  EXPECT_EQ(anim(her), "Fire");
  EXPECT_EQ(played("lava_on_water"), 1);
  EXPECT_EQ(pulses(engine::HapticPulse::Failure), 1);
  EXPECT_EQ(played("princess_die"), 1);
  frames(12, 1.f / 60.f);
  EXPECT_EQ(losses_, 1);
}

// Unlike the hazards above, the bomb moves her own stage to DIE and the game to LOSE within the
// call, and the hero's despair death follows from it. Two paths could thus report the loss, which
// is why the count is checked after half a second.
TEST_F(HostageTest, ABombKillingHerWhileTheHeroLivesReportsTheLossOnce) {
  sounds();
  HostageManager& her = hostage(3);
  PlayerManager& h = hero({-3, 0});
  steps(1);
  her.OnExplodedAt({});
  EXPECT_EQ(her._charStage, CharsBase::CHAR_STATE::DIE);
  EXPECT_EQ(gm().gameState, GS::LOSE);
  EXPECT_TRUE(her.skull->activeSelf());
  EXPECT_EQ(h.dieReason, EDieReason::Despair);
  frames(30, 1.f / 60.f);
  EXPECT_EQ(losses_, 1) << "once, by the hero's despair death";

  // Again, with the hero now dead: only her death sound.
  her._charStage = CharsBase::CHAR_STATE::PLAYING;
  const int sounds = played("princess_die");
  her.OnDie_(true);
  EXPECT_EQ(her._charStage, CharsBase::CHAR_STATE::PLAYING);
  EXPECT_EQ(played("princess_die"), sounds + 1);
  frames(30, 1.f / 60.f);
  EXPECT_EQ(losses_, 1);
}

// No frames run between the kill and the check: without a hero there is no despair death to carry
// the report, so it has to be made inside OnDie_ itself.
TEST_F(HostageTest, WithoutAHeroABombReportsTheLossAtOnce) {
  HostageManager& her = hostage(3);
  steps(1);
  her.OnDie_(true);
  EXPECT_EQ(losses_, 1);
  EXPECT_EQ(gm().gameState, GS::LOSE);
}

// The WIN state is forced before the kill, so the call has to return without touching her stage,
// the game state or the loss count.
TEST_F(HostageTest, ABombAfterTheWinDoesNotKillHer) {
  HostageManager& her = hostage(3);
  steps(1);
  gm().rules.ForceStateForTest(GS::WIN);
  her.OnDie_(true);
  EXPECT_EQ(her._charStage, CharsBase::CHAR_STATE::PLAYING);
  EXPECT_EQ(gm().gameState, GS::WIN);
  EXPECT_EQ(losses_, 0);
}

}  // namespace
}  // namespace level_test
