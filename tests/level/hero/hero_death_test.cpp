// The hero's deaths by cause, the loss report, and the delayed steps that must not revive a dead
// hero.
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

class HeroDeathTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    level(floorAt(-2) + "," + heroAt(0, -2));
    frames(2, kFrame);
    map().outcomeReported.subscribe([this](bool won) { (won ? wins_ : losses_).push_back(eng().time()); });
  }
  engine::GameObject& skull() { return *hero().skull; }
  std::vector<float> wins_, losses_;
};

struct DeathRow {
  EDieReason reason;
  const char* animation;
  int skull;  // 1 shown, 0 hidden, -1 left as it was
  const char* later;  // the animation 1 s on
};

class DeathTableTest : public HeroDeathTest, public ::testing::WithParamInterface<DeathRow> {};

TEST_P(DeathTableTest, ByCause) {
  const DeathRow& row = GetParam();
  // The skull starts shown for the causes that hide it, hidden for the others.
  skull().setActive(row.skull == 0);
  const bool skullBefore = skull().activeSelf();
  const float diedAt = eng().time();
  hero().OnPlayerDie(row.reason);

  EXPECT_EQ(hero().state, EUnitState::Die);
  EXPECT_EQ(hero().dieReason, row.reason);
  EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::LOSE);
  EXPECT_EQ(hero().saPlayer->animationName(0), row.animation);
  if (row.skull >= 0)
    EXPECT_EQ(skull().activeSelf(), row.skull == 1);
  else
    EXPECT_EQ(skull().activeSelf(), skullBefore);
  EXPECT_TRUE(hero()._rig2D->fixedRotation());
  EXPECT_EQ(hero()._rig2D->velocity(), engine::Vec2{});

  // The loss is reported 0.1 s later, once.
  ASSERT_GT(stepUntil([&] { return !losses_.empty(); }, 30), 0);
  EXPECT_GE(losses_[0] - diedAt, 0.1f - 1e-4f);
  EXPECT_LE(losses_[0] - diedAt, 0.1f + 2 * kFrame);
  seconds(1.2f);
  EXPECT_EQ(losses_.size(), 1u);
  EXPECT_TRUE(wins_.empty());
  EXPECT_EQ(hero().saPlayer->animationName(0), row.later);
}

INSTANTIATE_TEST_SUITE_P(Causes, DeathTableTest,
                         ::testing::Values(DeathRow{EDieReason::Normal, "Die", 1, "Die"},
                                           DeathRow{EDieReason::Fire, "DieFire", -1, "DieFire"},
                                           DeathRow{EDieReason::Despair, "Fail", 0, "Fail1"},
                                           DeathRow{EDieReason::Ice, "Freeze", 0, "Freeze"}),
                         [](const auto& info) { return std::string(engine::enumName(info.param.reason)); });

TEST_F(HeroDeathTest, APlainDeathLeavesAThinFoot) {
  hero().OnPlayerDie(EDieReason::Normal);
  auto* box = hero().ground->getComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), (engine::Vec2{0.1f, 0.01f}));
  EXPECT_EQ(box->offset(), (engine::Vec2{0, -0.1f}));
}

TEST_F(HeroDeathTest, DeathCallsAfterTheWinAndOnADeadHero) {
  // OnPlayerDie repeats in full for a dead hero; OnDeath and the contacts do not.
  hero().OnPlayerDie(EDieReason::Normal);
  seconds(0.3f);
  ASSERT_EQ(losses_.size(), 1u);
  hero().OnDeath(EDieReason::Fire);
  seconds(0.3f);
  EXPECT_EQ(losses_.size(), 1u);
  EXPECT_EQ(hero().dieReason, EDieReason::Normal);
  hero().OnPlayerDie(EDieReason::Fire);
  seconds(0.3f);
  EXPECT_EQ(losses_.size(), 2u);
}

TEST_F(HeroDeathTest, ADeathAfterTheWinIsIgnored) {
  gm().rules.ForceStateForTest(GameManager::GAMESTATE::WIN);
  hero().OnPlayerDie(EDieReason::Normal);
  hero().OnDeath(EDieReason::Fire);
  seconds(0.5f);
  EXPECT_EQ(hero().state, EUnitState::Playing);
  EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::WIN);
  EXPECT_TRUE(losses_.empty());
}

struct PendingRow {
  const char* name;
  void (*begin)(PlayerManager&);
};

void PrintTo(const PendingRow& r, std::ostream* os) { *os << r.name; }
void PrintTo(const DeathRow& r, std::ostream* os) { *os << engine::enumName(r.reason); }

class PendingAfterDeathTest : public HeroDeathTest, public ::testing::WithParamInterface<PendingRow> {};

// Each delayed step starts, the hero dies within it, and the step's end leaves the death alone.
TEST_P(PendingAfterDeathTest, DoesNotReviveADeadHero) {
  GetParam().begin(hero());
  seconds(0.2f);
  hero().OnPlayerDie(EDieReason::Ice);
  seconds(1.5f);
  EXPECT_EQ(hero().state, EUnitState::Die);
  EXPECT_EQ(hero().saPlayer->animationName(0), "Freeze");
  EXPECT_FALSE(gm().FlagCharacterCollectGem) << "no collect for a dead hero";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PendingAfterDeathTest,
    ::testing::Values(
        // A strike against an enemy that reached the sword holder: idle 0.73 s later.
        PendingRow{"StrikeExchange", [](PlayerManager& h) {
                     h.IsTakeSword = true;
                     h.OnAttackEnemy(nullptr);
                   }},
        // The attack animation's start: idle after its length.
        PendingRow{"AttackAnimation", [](PlayerManager& h) { h.PlayAttackAnimation(); }},
        // Holy water: idle 0.67 s later.
        PendingRow{"HolyWater", [](PlayerManager& h) {
                     auto water = engine::GameObject::create("HolyWater");
                     h.OnTakeHolyWater(*water);
                   }},
        // A gem touched during a strike in a gem level: the collect 1 s later.
        PendingRow{"GemDuringStrike", [](PlayerManager& h) {
                     MapLevelManager::Instance->questType = MapLevelManager::QUEST_TYPE::COLLECT;
                     h.PlayAttackAnimation();
                     GameManager::instance->FlagCharacterCollectGem = false;
                     h.OnGemTouched();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
