// The hero's turns, its sword and holy-water modes, and the gem level's win with the gem sweep.
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/items/gem_handles.h"
#include "level/items/gems.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

using HeroModesTest = LevelTest;

// A key pin at height 4, six units above the floor that these tests walk on, so it takes no part
// in the movement.
const std::string kKeyPinAside = pinAt(-2.5f, 4, 0, R"("key": true, "_moveType": "FREE", "vStartPos": [-2.5, 4], "vEndPos": [-2.5, 5])");

// Builds the marker's JSON by hand. The sign of the x scale carries the direction: -1 turns the
// hero to the left.
std::string markerAt(float x, float y, float scaleX) {
  return R"({"template": "TurnMarker", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "scale": [)" +
         std::to_string(scaleX) + ", 1]}";
}

// The same marker is met twice, first by a plain hero, who only turns, then by one with the sword,
// who also sets off.
TEST_F(HeroModesTest, AMarkerTurnsAStandingHeroAndStartsASwordHolder) {
  level(floorAt(-2) + "," + heroAt(0, -2) + "," + markerAt(0, -1, -1) + "," + kKeyPinAside);
  frames(3, kFrame);
  EXPECT_FLOAT_EQ(hero().Facing(), -1);
  EXPECT_TRUE(hero().isMoveLeft);
  EXPECT_FALSE(hero().beginMove) << "a plain hero only turns";

  hero().IsTakeSword = true;
  // The hero has to leave the marker and come back, since the flag alone brings no new contact.
  // Two frames at x 2 end the first contact before he is put back at 0.
  hero().transform().setPosition({2, -2, 0});
  frames(2, kFrame);
  hero().transform().setPosition({0, -2, 0});
  frames(3, kFrame);
  EXPECT_TRUE(hero().beginMove) << "a sword holder walks off";
  EXPECT_TRUE(hero().isMoveLeft);
}

// A bare enemy made of a box and an EnemyBase, without the skeleton of a shipped template. The
// name goes into the JSON unescaped and is what the tests look it up by, so it must differ when
// two enemies share a level.
std::string enemyAt(float x, float y, const std::string& name = "Enemy") {
  return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "components": [{"type": "BoxCollider2D", "size": [0.5, 1.2]}, {"type": "EnemyBase"}]})";
}

// The enemies stand at equal distances, 2.5 to each side, so neither is nearer and the order of
// the probes decides.
TEST_F(HeroModesTest, WithHolyWaterTheHeroGoesForTheLeftTargetAndStrikesWhatIsInReach) {
  auto lvl = level(floorAt(-2) + "," + heroAt(0, -2) + "," + enemyAt(-2.5f, -1.1f, "Left") + "," +
                   enemyAt(2.5f, -1.1f, "Right") + "," + kKeyPinAside);
  frames(2, kFrame);
  hero().IsTakeHolyWater = true;
  frames(2, kFrame);
  EXPECT_EQ(hero().Target->name(), "Left") << "both probes see a target; the left one is set last";
  EXPECT_FLOAT_EQ(hero().Facing(), -1);
  EXPECT_LT(hero()._rig2D->velocity().x, 0);
  EXPECT_EQ(hero().saPlayer->animationName(0), "RunSuper");

  // Walking on, the left enemy comes into the strike probe (toward rightAttack while facing left).
  auto* left = lvl->transform().find("Left")->gameObject().getComponent<EnemyBase>();
  // The walk gets up to 240 frames and the strike another 60. Reaching the limit gives 0 and fails
  // the assertion, so the test cannot hang.
  ASSERT_GT(stepUntil([&] { return hero().saPlayer->animationName(0) == "AttackSuper"; }, 240), 0);
  EXPECT_EQ(hero()._rig2D->velocity().x, 0);
  ASSERT_GT(stepUntil([&] { return left->_charStage == EnemyBase::CHAR_STATE::DIE; }, 60), 0)
      << "the strike lands on the animation's event";
  // The strike must hit only what is in reach; the enemy on the right was seen too, but has to
  // survive.
  EXPECT_EQ(lvl->transform().find("Right")->gameObject().getComponent<EnemyBase>()->_charStage,
            EnemyBase::CHAR_STATE::PLAYING);
}

TEST_F(HeroModesTest, ASwordHolderStrikesAnEnemyThatReachesItAndStandsAgain) {
  auto lvl = level(floorAt(-2) + "," + heroAt(0, -2) + "," + enemyAt(-0.8f, -1.1f) + "," + kKeyPinAside);
  frames(2, kFrame);
  auto* enemy = lvl->transform().find("Enemy")->gameObject().getComponent<EnemyBase>();
  hero().IsTakeSword = true;
  // Sets him walking to the right, away from the enemy at -0.8, so that the checks on facing and
  // on the cleared movement flags can fail.
  hero().beginMove = hero().isMoveRight = true;
  hero().OnAttackEnemy(enemy);
  EXPECT_FLOAT_EQ(hero().Facing(), -1) << "faces the enemy";
  EXPECT_EQ(hero().saPlayer->animationName(0), "Attack");
  EXPECT_FALSE(hero().beginMove || hero().isMoveRight || hero().isMoveLeft);
  seconds(0.5f);
  EXPECT_EQ(enemy->_charStage, EnemyBase::CHAR_STATE::DIE);
  // Together with the 0.5 s above this makes 0.8 s, just past the 0.73 s return.
  seconds(0.3f);
  EXPECT_EQ(hero().saPlayer->animationName(0), "IdleStick") << "idle with the sword 0.73 s on";
}

// A COLLECT level with five gems in a row, a hero to the left of them, and a record of each
// reported outcome with its time.
class GemLevelTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    std::string gems;
    for (int i = 0; i < 5; ++i)
      gems += std::string(i ? "," : "") + R"({"template": "GemItem", "id": "g)" + std::to_string(i) +
              R"(", "position": [)" + std::to_string(0.4f * static_cast<float>(i)) + ", 0]}";
    std::string refs;
    // The references follow the order of the gems, so index 1 is the second gem placed and back()
    // the last; both tests rely on that. The comma is put before every entry but the first.
    for (int i = 0; i < 5; ++i) refs += std::string(i ? "," : "") + R"({"ref": "g)" + std::to_string(i) + R"("})";
    lvl_ = spawn(R"({"name": "Level", "components": [{"type": "LevelMap"},
        {"type": "MapLevelManager", "questType": "COLLECT", "trGems": {"ref": "gems"}}], "children": [)" + floorAt(-2) +
                 "," + heroAt(-2, -2) + R"(, {"name": "Gems", "id": "gems", "position": [-0.5, -1.75],
        "components": [{"type": "GemHandles", "gems": [)" + refs + "]}], \"children\": [" + gems + "]}]}");
    frames(2, kFrame);
    // Stores the time with the outcome, because the win test measures how long after the loot pose
    // the report comes.
    map().outcomeReported.subscribe([this](bool won) { reported_.push_back({won, eng().time()}); });
    gm().playerMove = true;
  }
  // Reads the list afresh on each call. The pointers are borrowed from the level, so they are good
  // only while its gems exist.
  std::vector<Gems*> gems() {
    std::vector<Gems*> out;
    for (auto& g : map().GemSpawnObject->gems) out.push_back(g.get());
    return out;
  }
  engine::Ref<engine::GameObject> lvl_;
  std::vector<std::pair<bool, float>> reported_;
};

TEST_F(GemLevelTest, TheFirstGemWinsAndSweepsTheRestIn) {
  // 5 * 0.3 is 1.5, cut to 1, and 5 - 1 leaves 4: fewer than the gems in the level.
  EXPECT_EQ(gm().TotalGems, 4) << "5 - trunc(5 * 0.3)";
  ASSERT_EQ(map().GemSpawnObject.get(), lvl_->transform().find("Gems")->gameObject().getComponent<GemHandles>());
  ASSERT_GT(stepUntil([&] { return hero().saPlayer->animationName(0) == "Loot"; }, 240), 0);
  const float lootAt = eng().time();
  EXPECT_TRUE(gm().FlagCharacterCollectGem);
  EXPECT_TRUE(hero().CallWin);
  // Every gem still in the level flies to the hero's gem group, later ones a little longer.
  ASSERT_GT(stepUntil([&] { return gems().back()->flying(); }, 30), 0);
  for (Gems* g : gems()) EXPECT_TRUE(g->transform().parent() == &hero().gemGroupTransform->transform());
  // Later gems fly longer, so once the last one is hidden all the others must have arrived as
  // well.
  ASSERT_GT(stepUntil([&] { return !gems().back()->gameObject().activeSelf(); }, 90), 0);
  for (Gems* g : gems()) EXPECT_FALSE(g->gameObject().activeSelf()) << "hidden on arrival";

  ASSERT_GT(stepUntil([&] { return gm().gameState == GameManager::GAMESTATE::WIN; }, 90), 0);
  EXPECT_NEAR(eng().time() - lootAt, 1.f, 0.05f);
  EXPECT_EQ(hero().state, EUnitState::Win);
  // The loot pose (1 s) ends, the win pose plays 0.5 s later and the win is reported 0.5 s on.
  ASSERT_GT(stepUntil([&] { return !reported_.empty(); }, 200), 0);
  EXPECT_TRUE(reported_[0].first);
  EXPECT_NEAR(reported_[0].second - lootAt, 2.f, 0.1f);
  EXPECT_EQ(hero().saPlayer->animationName(0), "Win");
}

TEST_F(GemLevelTest, TheHeroDyingStopsTheSweepWhereTheGemsAre) {
  // Waits for the second gem to take off, so the hero dies in the middle of the sweep.
  ASSERT_GT(stepUntil([&] { return gems()[1]->flying(); }, 240), 0);
  hero().OnPlayerDie(EDieReason::Fire);
  std::vector<engine::Vec3> stopped;
  // Taken right after the death and before any further frame, so the positions are those at which
  // the flight was cut short.
  for (Gems* g : gems()) stopped.push_back(g->transform().position());
  seconds(1.f);
  int visible = 0;
  for (std::size_t i = 0; i < stopped.size(); ++i) {
    Gems* g = gems()[i];
    // A gem that had already arrived is hidden and has nothing left to stop.
    if (!g->gameObject().activeSelf()) continue;
    ++visible;
    EXPECT_FALSE(g->flying());
    EXPECT_NEAR(engine::Vec3::distance(g->transform().position(), stopped[i]), 0, 0.05f) << i;
  }
  // Guards the loop above: had every gem been hidden, it would have checked nothing and still
  // passed.
  EXPECT_GT(visible, 0);
  EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::LOSE);
}

}  // namespace
}  // namespace level_test
