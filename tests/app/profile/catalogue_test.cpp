// The shipped catalogues and configuration, their lookups, and the checks a configuration must
// pass when it is loaded.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_json.h"

#include "app/profile/config.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "engine/core/data_reader.h"
#include "app/profile/item_collection.h"
#include "engine/core/errors.h"
#include "tests/app/profile_fixture.h"

namespace {

// Exercises the static lookups of HeroData, ItemCollection and Config, and the FromData parsers
// behind them. Tests take one of three routes: they read the shipped data, install a small
// hand-built catalogue, or hand JSON straight to FromData and compare the exception text or log
// lines. The three assets are cached process-wide, so SetUp and TearDown both empty the caches;
// otherwise a catalogue installed by one test would answer the lookups of the next. Lookups by
// index have to cope with any number, while loading refuses data that breaks their assumptions.
class CatalogueTest : public app_test::ProfileTest {
 protected:
  // The base fixture is set up first and torn down last, so both cache clears run inside its
  // lifetime.
  void SetUp() override {
    ProfileTest::SetUp();
    reloadAll();
  }
  void TearDown() override {
    reloadAll();
    ProfileTest::TearDown();
  }
  // Installing null drops the cached asset, and the next lookup loads it again through the current
  // engine. A test that swaps the engine must call this afterwards, or it keeps seeing the old
  // data.
  static void reloadAll() {
    ResourceAsset<HeroData>::Install(nullptr);
    ResourceAsset<ItemCollection>::Install(nullptr);
    ResourceAsset<Config>::Install(nullptr);
  }
};

TEST_F(CatalogueTest, ShippedCataloguesLoadCleanlyWithTheFixedRoles) {
  // Heroes and princesses have lower bounds, so new ones may be appended. The item count is exact.
  ASSERT_GE(HeroData::Length(), 41);
  ASSERT_GE(HeroData::LengthPrincess(), 15);
  EXPECT_EQ(ItemCollection::Length(), 96);
  // The Length calls above make both assets load, so errors from that load are in the log by now.
  EXPECT_EQ(logged(engine::LogLevel::Error, ""), 0);

  // Collecting the indices in a set and comparing it whole catches an unexpected pet as well as a
  // missing one.
  std::set<int> pets;
  for (int i = 0; i < HeroData::Length(); ++i) {
    auto info = HeroData::HeroInfoWithIndex(i);
    if (info.hasPet) pets.insert(i);
    if (info.typeUnlock == EHeroTypeUnlock::Coin) {
      EXPECT_GT(info.price, 0) << i;
    }
  }
  // Hero 40 belongs here although its pet does not turn; hasPet and the turn flag are separate.
  EXPECT_EQ(pets, (std::set<int>{22, 23, 24, 25, 28, 33, 40}));
  auto kind = [](int i) { return HeroData::HeroInfoWithIndex(i).typeUnlock; };
  // Roles are bound to positions, and the saved unlock lists use the same positions. Inserting an
  // entry in the middle would shift the roles after it and fail these checks; new entries belong
  // at the end.
  EXPECT_EQ(kind(0), EHeroTypeUnlock::DailyReward);
  for (int i : {5, 23, 24, 25, 27, 28}) EXPECT_EQ(kind(i), EHeroTypeUnlock::DailyReward) << i;
  for (int i : {31, 32, 33}) EXPECT_EQ(kind(i), EHeroTypeUnlock::LunarNewYear) << i;
  for (int i : {38, 39, 40}) EXPECT_EQ(kind(i), EHeroTypeUnlock::Valentine) << i;
  auto princess = [](int i) { return HeroData::PrincessInfoWithIndex(i).typeUnlock; };
  for (int i : {7, 8, 9}) EXPECT_EQ(princess(i), EHeroTypeUnlock::LunarNewYear) << i;
  for (int i : {11, 12, 13}) EXPECT_EQ(princess(i), EHeroTypeUnlock::Valentine) << i;
  // An item's id equals its position, which lets an id serve directly as an index into the list.
  for (int i = 0; i < ItemCollection::Length(); ++i) EXPECT_EQ(ItemCollection::Get().infos[static_cast<std::size_t>(i)].id, i);
}

// The catalogue alone says which heroes have a pet, its skin and whether it turns with the hero;
// the turn check of DataParam reads the same entries.
TEST_F(CatalogueTest, PetsComeFromTheCatalogue) {
  struct Row {
    int hero;
    const char* skin;
    bool turns;
  };
  // Hero 40 is the one row whose pet keeps its direction, so it separates "has a pet" from "has a
  // turning pet".
  const std::vector<Row> rows = {{22, "Bat", true},    {23, "Eagle", true}, {24, "Angel", true}, {25, "Demon", true},
                                 {28, "Noel", true},   {33, "Lunar", true}, {40, "Vlt", false}};
  for (const Row& r : rows) {
    EXPECT_TRUE(HeroData::HeroInfoWithIndex(r.hero).hasPet) << r.hero;
    EXPECT_EQ(HeroData::PetWithIndex(r.hero).skin, r.skin) << r.hero;
    EXPECT_EQ(HeroData::PetWithIndex(r.hero).turns, r.turns) << r.hero;
  }
  // Hero 21 is in the catalogue without a pet and 400 is far past its end. Both lookups still
  // return an entry that can be read.
  EXPECT_EQ(HeroData::PetWithIndex(21).skin, "");
  EXPECT_EQ(HeroData::PetWithIndex(400).skin, "") << "outside the catalogue";

  // A catalogue that gives hero 1 a turning pet changes the check with no code table in the way.
  auto edited = HeroData::FromData(engine::DataNode::parse(R"({"infos": [
      {"typeUnlock": "DailyReward"}, {"typeUnlock": "Coin", "price": 5, "hasPet": true, "petSkin": "Owl", "petTurns": true},
      {"typeUnlock": "Coin", "price": 5, "hasPet": true, "petSkin": "Cat"}], "infoPrincess": [{"typeUnlock": "DailyReward"}]})",
                                                           "HeroData.json"));
  ResourceAsset<HeroData>::Install(edited);
  // Hero 0 has no pet and hero 1 has a turning one. Hero 2 has a pet but no petTurns field, which
  // counts as false. Hero 22 lies outside this three-entry catalogue, so it gives false even
  // though the shipped data gives it a turning pet.
  const std::vector<std::pair<int, bool>> turning = {{0, false}, {1, true}, {2, false}, {22, false}};
  for (auto [hero, turns] : turning) {
    // The check takes no argument and reads this static, so it has to be set before each call.
    DataParam::currentHero = hero;
    EXPECT_EQ(DataParam::CheckCurrentHeroHasPet(), turns) << hero;
  }
  // currentHero is static and would otherwise stay at 22 after this test.
  DataParam::currentHero = 0;
}

TEST_F(CatalogueTest, ShippedConfigMatchesTheAuthoredLevels) {
  // The level suite checks the count against the catalogue; here, at least the first set.
  EXPECT_GE(Config::MaxLevelCanReach(), 12);
  const auto& skips = Config::LevelSkips();
  // Level 0 has to be listed as skipped; the loader refuses a configuration without it.
  EXPECT_NE(std::find(skips.begin(), skips.end(), 0), skips.end());
  int rotated = 0;
  // Adds one for each level index absent from the skip list. Twelve levels with only level 0
  // skipped would give 11.
  for (int i = 0; i < Config::MaxLevelCanReach(); ++i) rotated += std::find(skips.begin(), skips.end(), i) == skips.end();
  // Equality is the exact fit: a smaller value is refused at load, and a larger one loads with a
  // warning about empty slots.
  EXPECT_EQ(Config::MaxLevelWithOutTutotial(), rotated) << "every rotation slot is filled by the rebuild";
  // Six castle maps with five stars each, stored map after map.
  EXPECT_EQ(Config::CostPurchaseByStars().size(), 30u);
  EXPECT_FALSE(Config::RateConfigs().empty());
  EXPECT_EQ(Config::ValueIncreateWatchAdsWinLevel(), 5);
  EXPECT_EQ(Config::LevelUnlockHardMode(), 300);
  EXPECT_EQ(Config::LevelFragment(), 5);
  EXPECT_FALSE(Config::IsDebug());
  EXPECT_EQ(Config::AdmobAppId(), "") << "no ad ids live in the game's data";
}

TEST_F(CatalogueTest, SkinNamesByIndex) {
  struct Row {
    int index;
    const char* boss;
    const char* stick;
  };
  // Heroes 22, 28, 33 and 40 borrow the skin of the hero just before them, so 22 gives Boss21 and
  // 40 gives Boss39. Their neighbours 21 and 29 use their own number. Indices 41, 1000 and -1 are
  // outside the list and fall back to Boss0.
  for (Row r : {Row{0, "Boss0/Boss", "Boss0/Stick"}, Row{21, "Boss21/Boss", "Boss21/Stick"},
                Row{22, "Boss21/Boss", "Boss21/Stick"}, Row{28, "Boss27/Boss", "Boss27/Stick"},
                Row{29, "Boss29/Boss", "Boss29/Stick"}, Row{33, "Boss32/Boss", "Boss32/Stick"},
                Row{40, "Boss39/Boss", "Boss39/Stick"}, Row{41, "Boss0/Boss", "Boss0/Stick"},
                Row{1000, "Boss0/Boss", "Boss0/Stick"}, Row{-1, "Boss0/Boss", "Boss0/Stick"}}) {
    EXPECT_EQ(HeroData::BossSkinWithIndex(r.index), r.boss) << r.index;
    EXPECT_EQ(HeroData::BossAttackSkinWithIndex(r.index), r.stick) << r.index;
  }
  EXPECT_EQ(HeroData::NameWithIndex(7), "Boss7");
  EXPECT_EQ(HeroData::NamePrincessWithIndex(7), "Wife7");
  EXPECT_EQ(HeroData::PrincessSkinWithIndex(3), "Wife3");
  // The length is one past the last princess, so this is the smallest index that falls back to
  // Wife0.
  EXPECT_EQ(HeroData::PrincessSkinWithIndex(HeroData::LengthPrincess()), "Wife0");
  EXPECT_EQ(HeroData::TransformSuperMan(), "SuperMan/Boss");

  // The 22/28/33/40 rule comes before the range check.
  auto shortCatalogue = std::make_shared<HeroData>();
  // Thirty heroes make 29 the last valid index.
  shortCatalogue->infos.assign(30, HeroData::Info{EHeroTypeUnlock::Coin, 100, false});
  shortCatalogue->infoPrincess.assign(2, HeroData::Info{});
  ResourceAsset<HeroData>::Install(shortCatalogue);
  // Index 40 is outside these 30 entries yet still maps to Boss39, because the borrowing rule is
  // applied first. Index 31 has no such rule and drops to Boss0.
  EXPECT_EQ(HeroData::BossSkinWithIndex(40), "Boss39/Boss");
  EXPECT_EQ(HeroData::BossSkinWithIndex(29), "Boss29/Boss");
  EXPECT_EQ(HeroData::BossSkinWithIndex(31), "Boss0/Boss");
}

TEST_F(CatalogueTest, LookupsBeyondTheCatalogueGiveTheDefaults) {
  int past = HeroData::Length();
  // The default entry is a free daily-reward hero without a pet, and it is returned both above and
  // below the valid range.
  EXPECT_EQ(HeroData::HeroInfoWithIndex(past), (HeroData::Info{EHeroTypeUnlock::DailyReward, 0, false}));
  EXPECT_EQ(HeroData::PrincessInfoWithIndex(-1), (HeroData::Info{EHeroTypeUnlock::DailyReward, 0, false}));
  // The type lookup answers Coin past the end, whereas the info lookup answers DailyReward for the
  // same index. Code that may receive such an index cannot treat the two as interchangeable.
  EXPECT_EQ(HeroData::HeroTypeUnlockWithIndex(past), EHeroTypeUnlock::Coin);
  EXPECT_EQ(HeroData::HeroPriceUnlockWithIndex(past), 0);
  EXPECT_EQ(HeroData::HeroPriceUnlockWithIndex(1), HeroData::HeroInfoWithIndex(1).price);
}

TEST_F(CatalogueTest, HeroCanCollectListsUnownedCoinAndVideoSkins) {
  auto catalogue = std::make_shared<HeroData>();
  using K = EHeroTypeUnlock;
  // Hero 0 is a daily reward, 1 and 4 cost coins, 2 needs a video and 3 is seasonal. With hero 1
  // marked as owned below, 2 and 4 remain.
  catalogue->infos = {{K::DailyReward, 0, false}, {K::Coin, 100, false}, {K::VideoReward, 0, false},
                      {K::Halloween, 0, false}, {K::Coin, 300, true}};
  catalogue->infoPrincess = {{}};
  ResourceAsset<HeroData>::Install(catalogue);
  // The controller is spawned after the catalogue is installed, so its hero list is sized for
  // these five entries.
  auto go = spawn(R"({"name": "Data", "components": [{"type": "DataController"}]})");
  DataController::instance->savehero[1].unlock = true;
  auto collect = HeroData::HeroCanCollect();
  std::vector<int> keys;
  // Keys are hero indices, not positions in the result, and they come out in ascending order. That
  // is why collect[4] below is the 300-coin hero although it is the second entry.
  for (auto& [k, info] : collect) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{2, 4}));
  EXPECT_EQ(collect[4].price, 300);
}

TEST_F(CatalogueTest, ConfigChecksAtLoad) {
  // Builds a new document on each call, so an edit made for one row cannot leak into the next.
  // Twelve levels with level 0 skipped leave 11 to rotate, which the 11 rotation slots just hold.
  auto valid = [] {
    nlohmann::json c = {{"maxLevelCanReach", 12}, {"maxLevelWithOutTutotial", 11}, {"levelSkips", {0}},
                        {"costPurchaseByStars", std::vector<int>(30, 100)}, {"rateConfigs", {3, 5}}};
    return c;
  };
  // The unedited document must load first; otherwise the refusals below could come from something
  // other than the edit.
  ASSERT_NO_THROW(Config::FromData(engine::DataAccess::wrap(valid(), "Config.json")));
  struct Row {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* message;
  };
  // Each row spoils one thing in the valid document and pins the whole message, with file name,
  // field path and, for array entries, the index. A rotation of 1 is caught by the fixed minimum
  // of 2, while 10 passes that and fails against the 11 levels that need a slot.
  std::vector<Row> rows = {
      {"no level count", [](auto& c) { c.erase("maxLevelCanReach"); }, "Config.json: field maxLevelCanReach: is missing"},
      {"zero levels", [](auto& c) { c["maxLevelCanReach"] = 0; }, "Config.json: field maxLevelCanReach: must be at least 1"},
      // Counting the rotated levels looped this many times before anything was refused.
      {"two billion levels", [](auto& c) { c["maxLevelCanReach"] = 2000000000; }, "Config.json: field maxLevelCanReach: must be at most 100000"},
      {"huge rotation", [](auto& c) { c["maxLevelWithOutTutotial"] = 2000000000; }, "Config.json: field maxLevelWithOutTutotial: must be at most 100000"},
      {"level 0 rotates", [](auto& c) { c["levelSkips"] = {3}; }, "Config.json: field levelSkips: must contain level 0"},
      {"rotation of one", [](auto& c) { c["maxLevelWithOutTutotial"] = 1; }, "Config.json: field maxLevelWithOutTutotial: must be at least 2"},
      {"rotation too small", [](auto& c) { c["maxLevelWithOutTutotial"] = 10; },
       "Config.json: field maxLevelWithOutTutotial: must be at least the number of authored levels not in levelSkips (11)"},
      {"29 costs", [](auto& c) { c["costPurchaseByStars"] = std::vector<int>(29, 1); },
       "Config.json: field costPurchaseByStars: must hold 30 costs (5 stars for each of 6 castle maps)"},
      {"negative cost", [](auto& c) { c["costPurchaseByStars"][4] = -1; }, "Config.json: field costPurchaseByStars[4]: must not be negative"},
      {"text cost", [](auto& c) { c["costPurchaseByStars"][2] = "100"; }, "Config.json: field costPurchaseByStars[2]: expected an integer, got \"100\""},
      {"no rate gaps", [](auto& c) { c["rateConfigs"] = nlohmann::json::array(); }, "Config.json: field rateConfigs: must hold at least one gap"},
      {"zero gap", [](auto& c) { c["rateConfigs"] = {0}; }, "Config.json: field rateConfigs[0]: must be at least 1"},
      {"fraction", [](auto& c) { c["levelFragment"] = 2.5; }, "Config.json: field levelFragment: expected an integer, got 2.5"},
      {"debug as text", [](auto& c) { c["isDebug"] = "yes"; }, "Config.json: field isDebug: expected true or false, got \"yes\""},
      {"not an object", [](auto& c) { c = nlohmann::json::array(); }, "Config.json: expected an object, got []"},
  };
  for (const auto& r : rows) {
    auto c = valid();
    r.edit(c);
    try {
      Config::FromData(engine::DataAccess::wrap(c, "Config.json"));
      // Records a failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << r.what << ": accepted";
    } catch (const engine::DataError& e) {
      // Only DataError is caught; another exception type would escape and fail the test.
      EXPECT_EQ(std::string(e.what()), r.message) << r.what;
    }
  }
  // More slots than levels is allowed, with a warning: the rotation then rebuilds on every use.
  auto roomy = valid();
  // Thirteen slots for 11 rotated levels leave two empty.
  roomy["maxLevelWithOutTutotial"] = 13;
  EXPECT_NO_THROW(Config::FromData(engine::DataAccess::wrap(roomy, "Config.json")));
  EXPECT_EQ(logged(engine::LogLevel::Warning, "leaves rotation slots empty"), 1);
}

TEST_F(CatalogueTest, PageAddressesAreHttpsOrDroppedWithAWarning) {
  struct Row {
    const char* what;
    nlohmann::json url;
    std::string kept;
  };
  // A kept address is stored unchanged. The https prefix is not enough on its own: a host must
  // follow it, and a space or line break anywhere drops the whole address.
  const std::vector<Row> rows = {
      {"https", "https://store.example.com/app?id=1", "https://store.example.com/app?id=1"},
      {"plain http", "http://store.example.com/app", ""},
      {"another scheme", "file:///etc/passwd", ""},
      {"a space", "https://store.example.com/a b", ""},
      {"a line break", "https://store.example.com/\nx", ""},
      {"no host", "https:///path", ""},
      {"scheme only", "https://", ""},
  };
  for (const auto& r : rows) {
    // Both page fields receive the same address, so one table proves that they follow the same
    // rule.
    nlohmann::json c = {{"maxLevelCanReach", 12}, {"maxLevelWithOutTutotial", 11}, {"levelSkips", {0}},
                        {"costPurchaseByStars", std::vector<int>(30, 100)}, {"rateConfigs", {3}},
                        {"storePageUrl", r.url}, {"socialPageUrl", r.url}};
    // The log grows across rows, so this count means something only as a difference between before
    // and after a load.
    auto warnings = [this](const char* field) {
      return logged(engine::LogLevel::Warning, std::string("field ") + field + ": must be an https:// address");
    };
    const int storeBefore = warnings("storePageUrl"), socialBefore = warnings("socialPageUrl");
    std::shared_ptr<Config> loaded;
    // A bad page address does not refuse the configuration, unlike the faults in the test above;
    // only the address is dropped.
    ASSERT_NO_THROW(loaded = Config::FromData(engine::DataAccess::wrap(c, "Config.json"))) << r.what;
    EXPECT_EQ(loaded->storePageUrl, r.kept) << r.what;
    EXPECT_EQ(loaded->socialPageUrl, r.kept) << r.what;
    const int warned = r.kept.empty() ? 1 : 0;
    EXPECT_EQ(warnings("storePageUrl") - storeBefore, warned) << r.what;
    EXPECT_EQ(warnings("socialPageUrl") - socialBefore, warned) << r.what;
  }
}

TEST_F(CatalogueTest, HeroCatalogueChecksAtLoad) {
  // The extra brace level matters: the JSON library turns a list of string-keyed pairs into an
  // object, so another level is needed to get an array holding one object.
  nlohmann::json ok = {{"infos", {{{"typeUnlock", "Coin"}, {"price", 5}}}}, {"infoPrincess", {{{"typeUnlock", "DailyReward"}}}}};
  auto d = HeroData::FromData(engine::DataAccess::wrap(ok, "HeroData.json"));
  // hasPet is absent from the input and loads as false.
  EXPECT_EQ(d->infos[0], (HeroData::Info{EHeroTypeUnlock::Coin, 5, false}));
  auto bad = ok;
  bad["infos"][0]["typeUnlock"] = "Easter";
  EXPECT_THROW(HeroData::FromData(engine::DataAccess::wrap(bad, "HeroData.json")), engine::DataError);
  // Starting again from the good document leaves one fault at a time, so each refusal has a single
  // cause.
  bad = ok;
  bad["infos"][0]["price"] = -5;
  EXPECT_THROW(HeroData::FromData(engine::DataAccess::wrap(bad, "HeroData.json")), engine::DataError);
  bad = ok;
  // An empty princess list is refused, so a loaded catalogue has an entry 0 to fall back on.
  bad["infoPrincess"] = nlohmann::json::array();
  EXPECT_THROW(HeroData::FromData(engine::DataAccess::wrap(bad, "HeroData.json")), engine::DataError);
  // A collection whose lone item sits at position 0 with id 1 is refused.
  EXPECT_THROW(ItemCollection::FromData(engine::DataAccess::wrap({{"infos", {{{"id", 1}}}}}, "DataItem.json")), engine::DataError);
}

TEST_F(CatalogueTest, ABrokenResourceFileFallsBackAndIsReported) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets.path() / "resources");
  std::ofstream(assets.path() / "catalogue.json") << R"({"keys": {}})";
  // Valid JSON that breaks a rule, since level 0 is not skipped. The hero file below is not JSON
  // at all, so both kinds of failure are covered.
  std::ofstream(assets.path() / "resources" / "Config.json") << R"({"maxLevelCanReach": 12, "levelSkips": [1]})";
  std::ofstream(assets.path() / "resources" / "HeroData.json") << "{ not json";
  // The old engine is destroyed before its successor is built, so the two never exist together.
  engine_.reset();
  engine::EngineOptions o;
  o.assetRoot = assets.path();
  o.loadProjectSettings = false;
  engine_ = std::make_unique<engine::Engine>(o);
  // Without this the lookups could still answer from assets loaded through the previous engine.
  reloadAll();
  // The file says 12 levels, but one broken rule discards it whole and the fallback has a single
  // level.
  EXPECT_EQ(Config::MaxLevelCanReach(), 1);
  EXPECT_EQ(Config::CostPurchaseByStars().size(), 30u);
  EXPECT_EQ(HeroData::Length(), 1);
  // No item file was written to the temporary folder, yet the collection still has its full
  // length.
  EXPECT_EQ(ItemCollection::Length(), 96);
  EXPECT_GE(logged(engine::LogLevel::Error, "levelSkips: must contain level 0"), 1);
  EXPECT_GE(logged(engine::LogLevel::Error, "HeroData"), 1);
  // The lists still load against the fallback catalogue.
  auto go = spawn(R"({"name": "Data", "components": [{"type": "DataController"}]})");
  // The fallback catalogue has one hero, so the list shrinks to one entry, and that entry is still
  // owned.
  EXPECT_EQ(DataController::instance->savehero.size(), 1u);
  EXPECT_TRUE(DataController::instance->savehero[0].unlock);
}

}  // namespace
