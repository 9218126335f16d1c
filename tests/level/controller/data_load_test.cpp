// Every loader reads through the one data reader: one bad field per loader kind gives the one
// message form (file:line:column, the object's name where it has one, the field). And the checks a
// level gets when it loads: one row per content fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/backend/backend_settings.h"
#include "app/profile/config.h"
#include "app/profile/hero_data.h"
#include "app/profile/item_collection.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/assets.h"
#include "engine/core/data_reader.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_asset.h"
#include "engine/core/template_io.h"
#include "engine/input/input_script.h"
#include "engine/notify/desktop_notification_backend.h"
#include "engine/render/sprite.h"
#include "level/controller/prefab_resources.h"
#include "engine/core/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::DataError;
using engine::DataNode;
namespace fs = std::filesystem;

// What a load reported: the message of its DataError, or of the error it logged.
using Loader = std::function<void(const std::string& file, const std::string& text)>;

// Over the shipped assets, so levels can place the shipped templates.
void buildTemplate(const std::string& file, const std::string& text) {
  engine::Engine e;
  engine::TemplateBuilder b(e, file);
  // The file name given to parse is the one that error messages start with.
  auto root = b.build(DataNode::parse(text, file));
  // Runs once the whole tree is built, and root is kept in a local so the objects are still alive
  // during this pass. An error here counts as a failed load too.
  b.resolveReferences();
}

// Loaders that read a file of their own and log what was wrong: the file is written to a fresh
// folder and the logged line is thrown as the error.
void throwLogged(const testing_support::LogCapture& log) {
  // The first line at warning level or above becomes the error. If there is none the function
  // returns normally, and the load is reported as accepted.
  for (const auto& l : log.lines())
    if (l.level >= engine::LogLevel::Warning) throw DataError(l.text);
}

class DataLoadTest : public testing::Test {
 protected:
  // Turns the outcome of a load into a string that tests can compare. Just DataError is caught;
  // any other exception type escapes and fails the test. A load that raises nothing gives
  // "(accepted)", which matches no row, so a missing check shows up as a plain mismatch.
  std::string messageOf(const Loader& load, const std::string& file, const std::string& text) {
    try {
      load(file, text);
    } catch (const DataError& e) {
      return e.what();
    }
    return "(accepted)";
  }
};

// One loader with a text that has one bad field. A loader gets both file and text, but those that
// read a fixed file name ignore the first and write the text into a temporary folder.
struct LoaderRow {
  const char* kind;
  std::string file;
  std::string text;
  Loader load;
  std::string start;  // the message up to the problem: "<file>:<line>:<col>: object "<name>", field <f>: "
};

// gtest builds the test name from this, so the kind must be unique among the rows and made of
// letters and digits.
std::string RowName(const testing::TestParamInfo<LoaderRow>& i) { return i.param.kind; }
// Found by gtest through the namespace of LoaderRow; it keeps the whole text and the loader out of
// the failure output.
void PrintTo(const LoaderRow& r, std::ostream* os) { *os << r.kind << " (" << r.file << ")"; }

class EveryLoader : public DataLoadTest, public testing::WithParamInterface<LoaderRow> {};

TEST_P(EveryLoader, NamesFilePlaceObjectAndField) {
  const LoaderRow& r = GetParam();
  std::string m = messageOf(r.load, r.file, r.text);
  // substr cuts at the end of a shorter message, so a message that is too short compares unequal
  // and does not throw.
  EXPECT_EQ(m.substr(0, r.start.size()), r.start) << m;
  // The message must go on after the place and the field, so an error that names the spot without
  // saying what is wrong fails here.
  EXPECT_GT(m.size(), r.start.size()) << "no problem stated: " << m;
}

// Line and column count from 1 and point at the offending value, not at its field name. In the
// ProjectSettings row the second line starts with a space, the name and colon fill columns 2 to
// 13, and "fast" begins at 15. Changing the spacing of a text moves the expected numbers.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryLoader,
    testing::Values(
        LoaderRow{"Template", "templates/box.json",
                  R"({"name": "Box", "components": [{"type": "BoxCollider2D", "size": "big"}]})", buildTemplate,
                  R"(templates/box.json:1:66: object "Box", field BoxCollider2D.size: )"},
        LoaderRow{"Level", "levels/level99.json",
                  "{\"name\": \"Level99\", \"children\": [\n"
                  "  {\"name\": \"Floor\"},\n"
                  "  {\"template\": \"Pin\", \"name\": \"GatePin\",\n"
                  "   \"components\": [{\"type\": \"StickBarrier\", \"enabled\": \"yes\"}]}]}",
                  buildTemplate, R"(levels/level99.json:4:55: object "GatePin", field StickBarrier.enabled: )"},
        LoaderRow{"Scene", "scenes/S.json", R"({"name": "S", "objects": [{"name": "Cam", "active": "yes"}]})",
                  [](const std::string& f, const std::string& t) {
                    // Declared before the engine, so the folder is removed after the engine that
                    // uses it as its asset root is destroyed.
                    testing_support::TempDir dir;
                    dir.write("scenes/S.json", t);
                    engine::EngineOptions o;
                    o.assetRoot = dir.path();
                    // The temporary folder holds just the scene, so the engine must not look for
                    // project settings there.
                    o.loadProjectSettings = false;
                    engine::Engine e(o);
                    std::string error;
                    // loadPath reports failure by a null result and a filled string, so the string
                    // is rethrown to give messageOf the same form as the throwing loaders.
                    if (!e.assets().loadPath<engine::SceneAsset>(f, &error)) throw DataError(error);
                  },
                  R"(scenes/S.json:1:53: object "Cam", field active: )"},
        LoaderRow{"ProjectSettings", "project.json", "{\"tags\": [\"Untagged\"],\n \"fixedStep\": \"fast\"}",
                  [](const std::string&, const std::string& t) {
                    testing_support::TempDir dir;
                    dir.write("project.json", t);
                    // The file is opened by its full path, yet the expected message starts with
                    // the bare "project.json", so the temporary folder must not appear in it.
                    engine::ProjectSettings::load(dir.path() / "project.json");
                  },
                  R"(project.json:2:15: field fixedStep: )"},
        LoaderRow{"Catalogue", "catalogue.json", R"({"keys": {"Level1": 12}})",
                  [](const std::string&, const std::string& t) {
                    testing_support::TempDir dir;
                    dir.write("catalogue.json", t);
                    // Set up before the engine, so lines logged while the engine is built are
                    // captured too.
                    testing_support::LogCapture log;
                    engine::EngineOptions o;
                    o.assetRoot = dir.path();
                    o.loadProjectSettings = false;
                    engine::Engine e(o);
                    // A bad catalogue is logged here rather than thrown, which is why throwLogged
                    // follows. The nested field is named by its path, keys.Level1.
                    e.assets().initialize();
                    throwLogged(log);
                  },
                  R"(catalogue.json:1:21: field keys.Level1: )"},
        LoaderRow{"Sprite", "sprites/Gem.json", R"({"name": "Gem", "shape": "Circle", "size": [1, "2"]})",
                  [](const std::string& f, const std::string& t) {
                    // List elements are named by index from 0, so the second one is size[1]. The
                    // quoted "2" must be refused, not converted to a number.
                    engine::Sprite::fromData(DataNode::parse(t, f));
                  },
                  R"(sprites/Gem.json:1:48: object "Gem", field size[1]: )"},
        LoaderRow{"Skeleton", "skeletons/hero.json",
                  R"({"name": "Hero", "animations": [{"name": "Run", "duration": "long"}]})",
                  [](const std::string& f, const std::string& t) {
                    // The object named in the message is the nearest one with a name, here the
                    // animation "Run" and not the skeleton "Hero".
                    engine::SkeletonData::parse(DataNode::parse(t, f));
                  },
                  R"(skeletons/hero.json:1:61: object "Run", field duration: )"},
        LoaderRow{"InputScript", "tests/levels/level1_win.json", R"({"steps": [{"frame": 2.5, "tap": [0, 0]}]})",
                  [](const std::string& f, const std::string& t) {
                    // A frame of 2.5 has to be refused, not cut to 2. Steps have no name, so the
                    // message leaves out the object and gives the index.
                    engine::InputScript::fromData(DataNode::parse(t, f));
                  },
                  R"(tests/levels/level1_win.json:1:22: field steps[0].frame: )"},
        LoaderRow{"Notifications", "notifications.json",
                  R"({"channels": [{"id": "daily", "name": "Daily", "description": "d", "style": "Loud"}]})",
                  [](const std::string&, const std::string& t) {
                    testing_support::TempDir dir;
                    dir.write(engine::DesktopNotificationBackend::kFileName, t);
                    testing_support::LogCapture log;
                    // The constructor reads the file, so both the file and the log capture have to
                    // be in place before this line.
                    engine::DesktopNotificationBackend backend(dir.path());
                    throwLogged(log);
                  },
                  // The backend logs "notifications: <message>; moved aside".
                  R"(notifications: notifications.json:1:77: object "daily", field style: )"},
        LoaderRow{"Config", "resources/Config.json", R"({"maxLevelCanReach": 1e30})",
                  [](const std::string& f, const std::string& t) {
                    // 1e30 is a well-formed JSON number but far beyond what a 64-bit integer
                    // holds; the row expects an error instead of a converted value.
                    Config::FromData(DataNode::parse(t, f));
                  },
                  R"(resources/Config.json:1:22: field maxLevelCanReach: )"},
        LoaderRow{"HeroData", "resources/HeroData.json",
                  R"({"infos": [{"typeUnlock": "Coin"}, {"typeUnlock": "Easter"}], "infoPrincess": []})",
                  [](const std::string& f, const std::string& t) {
                    // The first entry is valid and the second is not, so the message must carry
                    // index 1.
                    HeroData::FromData(DataNode::parse(t, f));
                  },
                  R"(resources/HeroData.json:1:51: field infos[1].typeUnlock: )"},
        LoaderRow{"ItemCollection", "resources/DataItem.json", R"({"infos": [{"id": 0}, {"id": 1}, {"id": 2}, {"id": 3},
                  {"id": 4}, {"id": 5}, {"id": 6}, {"id": 7.5}]})",
                  [](const std::string& f, const std::string& t) {
                    // The raw string runs over two lines, and the indentation of its second line
                    // is part of the text. The 7.5 sits at column 59 because of those 18 leading
                    // spaces, so reindenting the row breaks the expected place.
                    ItemCollection::FromData(DataNode::parse(t, f));
                  },
                  R"(resources/DataItem.json:2:59: field infos[7].id: )"},
        LoaderRow{"PrefabResources", "resources/PrefabResources.json", R"({"root": "LevelRot"})",
                  [](const std::string& f, const std::string& t) {
                    // Unlike the rows for the other resources, this one keeps an engine alive
                    // during the read. "LevelRot" is a proper string, so it is the name itself
                    // that is refused.
                    engine::Engine e;
                    PrefabResources::FromData(DataNode::parse(t, f));
                  },
                  R"(resources/PrefabResources.json:1:10: field root: )"},
        LoaderRow{"BackendSettings", "resources/Backend.json", R"({"timeoutMs": "soon"})",
                  [](const std::string& f, const std::string& t) {
                    // A word stands where a number belongs; the column is that of the word.
                    BackendSettings::FromData(DataNode::parse(t, f));
                  },
                  R"(resources/Backend.json:1:15: field timeoutMs: )"}),
    RowName);

// The checks a level gets at load, each naming the file, the object and the field.
const std::string kLevel = "levels/level99.json";

// Like a loader row, with one more string, because these rows also check what the message says is
// wrong.
struct FaultRow {
  const char* fault;
  std::string file;
  Loader load;
  std::string text;
  std::string start;    // up to the problem
  std::string problem;  // a part of the problem
};

// Becomes part of the test name, under the same limits as the kind of a loader row.
std::string FaultName(const testing::TestParamInfo<FaultRow>& i) { return i.param.fault; }
void PrintTo(const FaultRow& r, std::ostream* os) { *os << r.fault; }

class LevelFaults : public DataLoadTest, public testing::WithParamInterface<FaultRow> {};

TEST_P(LevelFaults, FailTheLoadNamingObjectAndField) {
  const FaultRow& r = GetParam();
  std::string m = messageOf(r.load, r.file, r.text);
  // The start must match exactly, while the problem may stand anywhere in the message, so wording
  // around it can change without breaking the rows.
  EXPECT_EQ(m.substr(0, r.start.size()), r.start) << m;
  EXPECT_NE(m.find(r.problem), std::string::npos) << m;
}

// A wrong value or a misspelt field is reported at the value. A field that is absent has no place
// of its own, so the message points at the opening brace of its component: column 60 for the
// liquid group and column 58 for the hostage level. Suggestions name a close known spelling, such
// as "Pin" for "Pinn".
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelFaults,
    testing::Values(
        FaultRow{"UnknownTemplate", kLevel, buildTemplate, R"({"name": "L", "children": [{"template": "Pinn", "name": "GatePin"}]})",
                 R"(levels/level99.json:1:41: object "GatePin", field template: )",
                 R"(unknown template "Pinn" (did you mean "Pin"?))"},
        FaultRow{"UnknownParticleTemplate", kLevel, buildTemplate,
                 R"({"name": "L", "children": [{"name": "Gas", "components": [
                   {"type": "SpawnObject", "_spawnType": "GAS", "unitPrefab": "GassUnit", "fillSize": [1, 1]}]}]})",
                 R"(levels/level99.json:2:79: object "Gas", field SpawnObject.unitPrefab: )",
                 R"(unknown template "GassUnit" (did you mean "GasUnit"?))"},
        FaultRow{"LiquidGroupWithoutParticles", kLevel, buildTemplate,
                 R"({"name": "L", "children": [{"name": "Lava", "components": [{"type": "SpawnObject", "_spawnType": "LAVA"}]}]})",
                 R"(levels/level99.json:1:60: object "Lava", field SpawnObject.unitPrefab: )",
                 "a liquid group without particles"},
        FaultRow{"HostageLevelWithoutHostage", kLevel, buildTemplate,
                 R"({"name": "Level99", "components": [{"type": "LevelMap"}, {"type": "MapLevelManager", "questType": "SAVE_HOSTAGE"}]})",
                 R"(levels/level99.json:1:58: object "Level99", field MapLevelManager.trHostage: )",
                 "must name its hostage"},
        FaultRow{"MisspeltField", kLevel, buildTemplate,
                 R"({"name": "L", "children": [{"template": "Pin", "name": "GatePin",
                   "components": [{"type": "StickBarrier", "moveType": "UP"}]}]})",
                 R"(levels/level99.json:2:72: object "GatePin", field StickBarrier.moveType: )",
                 R"(unknown field (did you mean "_moveType"?))"},
        FaultRow{"MisspeltObjectField", kLevel, buildTemplate, R"({"name": "L", "children": [{"name": "Wall", "postion": [0, 1]}]})",
                 R"(levels/level99.json:1:56: object "Wall", field postion: )",
                 R"(unknown field (did you mean "position"?))"},
        // Taken as "screen" before, so a world-space script tapped the wrong places.
        FaultRow{"UnknownScriptSpace", "tests/levels/x_win.json",
                 [](const std::string& f, const std::string& t) {
                   // "World " differs from "world" by its capital and the trailing space. The row
                   // expects it to be refused, with the value quoted so that the space can be
                   // seen.
                   engine::InputScript::fromData(DataNode::parse(t, f));
                 },
                 R"({"space": "World ", "steps": []})", R"(tests/levels/x_win.json:1:11: field space: )",
                 R"(unknown value "World " (one of screen, world))"}),
    FaultName);

// Every shipped asset passes the checks: each catalogue key, scene, sprite and resource loads.
TEST(ShippedAssets, EveryOneLoads) {
  // Created before the engine, so warnings logged during startup count against the final check as
  // well.
  testing_support::LogCapture log;
  engine::Engine e;
  auto& assets = e.assets();
  // rfind with position 0 is a prefix test: a file under skeletons/ is loaded as a skeleton. Other
  // keys are tried as a template first, and as a sprite if that gives null.
  for (const std::string& key : assets.keys()) {
    // Declared inside the loop, so a failure prints the message of its own key and not one left
    // from an earlier key.
    std::string error;
    // Keys name templates, skeletons and a few sprites (the level backgrounds).
    bool loaded = assets.fileOfKey(key).rfind("skeletons/", 0) == 0
                      ? assets.loadKeyNow<engine::SkeletonData>(key, &error) != nullptr
                      : assets.loadKeyNow<engine::Template>(key, &error) != nullptr ||
                            engine::findSprite(key) != nullptr;
    EXPECT_TRUE(loaded) << error;
  }
  // The settings list bare scene names; folder and extension are added here.
  for (const std::string& scene : e.settings().scenes) {
    std::string error;
    EXPECT_NE(assets.loadPath<engine::SceneAsset>("scenes/" + scene + ".json", &error), nullptr) << error;
  }
  // Sprite files; the pictures they name sit in sub-folders.
  for (const auto& f : fs::directory_iterator(e.assetRoot() / "sprites")) {
    if (f.path().extension() == ".json") {
      // Sprites are looked up by file name without the extension, so Gem.json is found as "Gem".
      EXPECT_NE(engine::findSprite(f.path().stem().string()), nullptr) << f.path();
    }
  }
  // Loaded by type through the name each class declares; a null result fails the test.
  EXPECT_NE(assets.load<Config>(Config::kResource), nullptr);
  EXPECT_NE(assets.load<HeroData>(HeroData::kResource), nullptr);
  EXPECT_NE(assets.load<ItemCollection>(ItemCollection::kResource), nullptr);
  EXPECT_NE(assets.load<PrefabResources>(PrefabResources::kResource), nullptr);
  EXPECT_NE(assets.load<BackendSettings>(BackendSettings::kResource), nullptr);
  EXPECT_NE(assets.load<engine::Template>("SoundManager"), nullptr);
  // Placed last so that it covers all the loads above. An asset that loads but logs a warning
  // fails here, while lines below warning level are allowed.
  for (const auto& l : log.lines()) EXPECT_LT(l.level, engine::LogLevel::Warning) << l.text;
}

TEST(ScriptSpace, ScreenIsTheDefault) {
  // The text has no space field, so the result comes from the reader's default.
  EXPECT_EQ(engine::InputScript::fromData(DataNode::parse(R"({"steps": []})", "s.json")).space(),
            engine::ScriptSpace::Screen);
}

}  // namespace
