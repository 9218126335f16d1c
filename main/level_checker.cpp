/*
 * Judges whether a level works as a puzzle by playing it headless under several inputs and
 * comparing how the runs end. CheckLevel first surveys the level for its pins, then turns scripts
 * and pin taps into gestures, lays these on a timeline with Place and hands the resulting JSON to
 * Play. Play builds its own LevelRunScope, engine and LevelRunner, so a run inherits nothing from
 * the one before, and returns a CheckRun. The verdict and the two report printers work only from
 * the collected runs. Game statics and the installed Prefs are process-wide, so runs go one after
 * another, with the scope created before the engine.
 */
#include "main/level_checker.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/data_reader.h"
#include "engine/core/headless_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/strings.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "engine/input/input_script.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "foundation/random_faster.h"
#include "foundation/random_seed.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/pins/stick_barrier.h"
#include "level/ropes/rope.h"
#include "level/ropes/rope_node.h"

namespace velgard {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Seconds of game time per step. Frame counts here convert at 60 to the second, so the default
// frameLimit of 3600 is one minute and kProbeSettle is 20 seconds.
constexpr float kFrame = 1.f / 60.f;
// The level is playing from frame 24 on; the checker's own inputs start a little later.
constexpr int kFirstInput = 30;
// Bound passed to rng.Next for the wait before the first gesture of a random run and for the gap
// after each one.
constexpr int kMaxRandomDelay = 120;
// The probe of an undecided run: a tap on each pin left at rest, this far apart, then this long
// for what the taps set off.
constexpr int kProbeGap = 90;
constexpr int kProbeSettle = 20 * 60;

// The 32-bit finaliser of MurmurHash3 (Appleby): spreads nearby seeds over the whole range.
std::uint32_t Mix(std::uint32_t h) {
  // Unsigned arithmetic wraps, so the multiplications are well defined. Every step is reversible,
  // so different inputs give different results; 0 stays 0.
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// LevelId converts from int, so callers may pass a plain number for a normal level: 7 gives
// level7.json, LevelId(3, true) gives hard3.json.
fs::path LevelFile(const CheckOptions& o, const LevelId& level) { return o.levelDir / (level.Stem() + ".json"); }
fs::path ScriptFile(const CheckOptions& o, const std::string& stem, const char* kind) {
  return o.scriptDir / (stem + "_" + kind + ".json");
}

// What the level's scripts are named after (CheckOptions::scriptDir); empty without its key.
std::string StemOfKey(engine::Engine& eng, const LevelId& level, const CheckOptions& o) {
  // Only a hard level of the catalogue takes its stem from the file behind the key: if HardLevel9
  // names levels/hard/hard3.json, its scripts are hard3_win.json and hard3_lose.json.
  if (!level.hard || !o.levelDir.empty()) return level.Stem();
  if (!eng.assets().hasKey(level.Key())) return {};
  return fs::path(eng.assets().fileOfKey(level.Key())).stem().string();
}

}  // namespace

// Resets what would otherwise carry over from an earlier run in the same process. Declare it
// before the engine, so that the engine is destroyed first, while the in-memory store is still
// installed.
LevelRunScope::LevelRunScope(std::int32_t seed) {
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  Utils::currentCoin = 0;
  Utils::isHardMode = false;
  Utils::pauseUpdateFetchIcon = false;
  DataParam::currentHero = DataParam::currentPrincess = 0;
  DataParam::firsttime = 0;
  GameManager::countPlayLevel = 0;
  foundation::SeedRandom(seed);
}

// Leaves no store installed rather than restoring a previous one, so scopes must not be nested:
// the end of the inner one would take the store from the outer one.
LevelRunScope::~LevelRunScope() { engine::Prefs::install(nullptr); }

namespace {

// The checker's frames, on the one headless runner. True once the runner reports an end.
bool StepUntil(engine::Engine& eng, LevelRunner& runner, int frames) {
  // False means the frames ran out. The engine and runner keep their state, so a second call
  // continues the same play, which is how Play runs its probe after the frame limit.
  return engine::HeadlessRunner(eng, kFrame).run(frames, [&] { return runner.afterFrame(); }).stoppedByCondition();
}

// A tap target in world coordinates. UncutRopes uses it for ropes too, so that PinTap serves both.
struct PinInfo {
  std::string name;
  engine::Vec2 at;
};

// What CheckLevel needs to know before it plays. When error is set, the pins and tutorial were not
// read.
struct Survey {
  std::vector<PinInfo> pins;
  std::string tutorial;
  std::string scriptStem;
  std::string error;
};

// The level's pins, where it places them (at the origin, as the gameplay scene does).
Survey SurveyLevel(const LevelId& level, const CheckOptions& o) {
  LevelRunScope scope(o.seed);
  engine::Engine eng;
  // Has to precede loadKeyNow, which would otherwise load the catalogue's file for this key.
  if (!o.levelDir.empty()) eng.assets().overrideKey(level.Key(), fs::absolute(LevelFile(o, level)).string());
  Survey s;
  s.scriptStem = StemOfKey(eng, level, o);
  std::string err;
  auto t = eng.assets().loadKeyNow<engine::Template>(level.Key(), &err);
  if (!t) {
    s.error = level.Name() + " did not load: " + err;
    return s;
  }
  // The pins are read from a throwaway instance; their names and positions are copied out, so the
  // survey outlives both the instance and the engine.
  auto copy = engine::instantiate(*t);
  if (auto* map = copy->getComponentInChildren<MapLevelManager>(true)) s.tutorial = map->tutorial;
  for (auto* pin : copy->getComponentsInChildren<StickBarrier>(true))
    s.pins.push_back({pin->gameObject().name(), pin->transform().position().xy()});
  engine::destroyImmediate(*copy);
  return s;
}

// One gesture of a script: its steps, frames counted from the gesture's first.
struct Gesture {
  // Frames in steps are relative, so a gesture can be placed at another time unchanged. A press at
  // 40 released at 52 has start 40, length 12 and step frames 0 and 12.
  std::string label;
  int start = 0;
  int length = 0;  // frames from the first step to the last
  json steps;
};

// p must be an array of at least two numbers.
std::string Point(const json& p) {
  std::ostringstream os;
  os << "(" << p[0].get<float>() << ", " << p[1].get<float>() << ")";
  return os.str();
}

// A script's steps split into gestures: a tap, or a press with its moves up to the release.
std::vector<Gesture> GesturesOf(const json& script) {
  std::vector<Gesture> out;
  if (!script.contains("steps")) return out;
  // The gesture still collecting steps, or null between gestures. It points into out, which can
  // move its elements when it grows, so it is set again after each push_back.
  Gesture* open = nullptr;
  for (const auto& step : script["steps"]) {
    const int frame = step.value("frame", 0);
    // A step that arrives with no gesture open starts one of its own, so no step of the script is
    // dropped.
    if (step.contains("tap") || step.contains("press") || !open) {
      out.push_back({});
      open = &out.back();
      open->start = frame;
      open->steps = json::array();
      open->label = step.contains("tap") ? "tap " + Point(step["tap"]) : step.contains("press") ? "swipe from " + Point(step["press"]) : "step";
    }
    json s = step;
    s["frame"] = frame - open->start;
    // The maximum, not the last value, so steps listed out of frame order still give the full
    // length.
    open->length = std::max(open->length, frame - open->start);
    open->steps.push_back(s);
    // A tap is complete in one step and closes at once; a press stays open to take its moves until
    // a release or cancel.
    if (step.contains("tap") || step.contains("release") || step.contains("cancel")) open = nullptr;
  }
  return out;
}

// Length 1 with a single step: the random runs advance by length + 1, so whatever follows a pin
// tap starts at least 2 frames later, the spacing all-fast uses.
Gesture PinTap(const PinInfo& pin) {
  Gesture g;
  g.label = pin.name;
  g.length = 1;
  g.steps = json::array({json{{"frame", 0}, {"tap", {pin.at.x, pin.at.y}}}});
  return g;
}

// A world-space script of gestures at the given frames, with its short form.
std::pair<json, std::string> Place(const std::vector<std::pair<int, Gesture>>& placed) {
  json steps = json::array();
  std::string text;
  for (const auto& [frame, g] : placed) {
    // Copies each step, since the relative frames of the gesture must stay as they are. Placed at
    // 100, steps 0 and 12 become 100 and 112.
    for (json s : g.steps) {
      s["frame"] = frame + s["frame"].get<int>();
      steps.push_back(s);
    }
    if (!text.empty()) text += ", ";
    text += g.label + "@" + std::to_string(frame);
  }
  // Gestures may overlap, as when reverse puts a long swipe in the slot of a short tap, so the
  // steps need sorting by frame. The stable sort keeps the order of steps that share a frame.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const json& a, const json& b) { return a["frame"].get<int>() < b["frame"].get<int>(); });
  return {json{{"space", "world"}, {"steps", steps}}, text.empty() ? "nothing" : text};
}

// Pins a player can still tap (at rest where they started).
std::vector<PinInfo> PinsAtRest() {
  // Looks at the live scene, so it is only meaningful while the run's engine exists. A pin on its
  // way out or back does not count.
  std::vector<PinInfo> pins;
  for (auto* pin : engine::findObjectsOfType<StickBarrier>())
    if (!pin->beginMove && !pin->moveBack) pins.push_back({pin->gameObject().name(), pin->transform().position().xy()});
  return pins;
}

// Ropes never cut, each with the point of its middle node.
std::vector<PinInfo> UncutRopes() {
  std::vector<PinInfo> ropes;
  for (auto* rope : engine::findObjectsOfType<Rope>()) {
    // A rope that is fading out counts as cut.
    if (rope->isFadingOut) continue;
    const auto& nodes = rope->GetNodes();
    // With 5 nodes the middle is index 2, with 4 also index 2. A rope without nodes, or whose
    // middle node is gone, offers no point to tap and is left out.
    if (nodes.empty() || !nodes[nodes.size() / 2]) continue;
    ropes.push_back({rope->gameObject().name(), nodes[nodes.size() / 2]->transform().position().xy()});
  }
  return ropes;
}

// The checker writes its inputs as script JSON; the runner plays them as input scripts.
engine::InputScript ScriptOf(const json& script) {
  return engine::InputScript::fromData(engine::DataNode::parse(script.dump(), "checker input"));
}

// Plays one input from a fresh start and, if that decides nothing, probes what is left. Scope,
// engine and runner are declared in this order so that they are destroyed in reverse.
CheckRun Play(const LevelId& level, const CheckOptions& o, std::string name, json script, std::string input) {
  CheckRun run;
  run.name = std::move(name);
  // Holds the main input alone; a later probe is added to run.input but not here.
  run.script = script.dump();
  run.input = std::move(input);
  LevelRunScope scope(o.seed);
  engine::Engine eng;
  LevelRunner runner(eng, level, {});
  if (!o.levelDir.empty()) runner.setLevelFile(LevelFile(o, level));
  // The runner calls the maker on its first afterFrame once the scene has loaded, so script frames
  // count from there and not from begin.
  runner.setScriptMaker([script] { return ScriptOf(script); });
  std::string err;
  if (!runner.begin(&err)) {
    run.error = err;
    return run;
  }
  StepUntil(eng, runner, o.frameLimit);
  // Copied before the probe and not updated after it. A level that only the probe's taps win
  // therefore still reads as open, not as a win of this input.
  run.outcome = runner.outcome();
  // begin can succeed and the level still fail to appear in the scene; the runner reports that
  // during play.
  if (runner.loadFailed()) {
    run.error = runner.loadError();
    return run;
  }
  if (run.outcome.decided || run.outcome.left) return run;

  // Undecided: tap what is left, each pin at rest and each rope once, and let it run on.
  std::vector<PinInfo> left = PinsAtRest();
  for (auto& rope : UncutRopes()) left.push_back(rope);
  if (!left.empty()) {
    run.probed = true;
    std::vector<std::pair<int, Gesture>> taps;
    // Three targets are tapped at 0, 90 and 180, and the run then gets 3 * 90 + 1200 = 1470 frames
    // in all.
    for (std::size_t i = 0; i < left.size(); ++i) taps.push_back({static_cast<int>(i) * kProbeGap, PinTap(left[i])});
    auto [probe, text] = Place(taps);
    run.input += "; then " + text;
    runner.playWorldScript(ScriptOf(probe));
    // An end reached during the probe proves that the level could still be finished, so stuck
    // stays false.
    if (StepUntil(eng, runner, static_cast<int>(left.size()) * kProbeGap + kProbeSettle)) return run;
  }
  // Still undecided, and no pin left to pull: nothing the player does ends the level.
  run.stuck = PinsAtRest().empty() && !runner.outcome().decided && !runner.outcome().left;
  return run;
}

// Never throws for an unreadable script: the exception becomes a run with this name and an error,
// which the verdict and the table can still look up. expect is filled before the play starts and
// stays empty if the file cannot be read.
CheckRun PlayScript(const LevelId& level, const std::string& stem, const CheckOptions& o, const char* kind,
                    std::optional<LevelExpect>* expect) {
  const fs::path file = ScriptFile(o, stem, kind);
  try {
    const auto node = engine::DataNode::readFile(file, file.string());
    *expect = LevelRunner::ExpectOf(node);
    const json doc = json::parse(node.dump());
    std::string text;
    for (const auto& g : GesturesOf(doc)) text += (text.empty() ? "" : ", ") + g.label + "@" + std::to_string(g.start);
    return Play(level, o, kind, doc, text.empty() ? "nothing" : text);
  } catch (const std::exception& e) {
    CheckRun run;
    run.name = kind;
    run.error = e.what();
    return run;
  }
}

}  // namespace

fs::path DefaultScriptDir() {
#ifdef VELGARD_LEVEL_SCRIPT_DIR
  return VELGARD_LEVEL_SCRIPT_DIR;
#else
  // Relative, so it depends on the working directory.
  return "tests/levels";
#endif
}

std::string CheckRun::Cell() const {
  // The order matters: a run that failed has no usable outcome, and a run that left the level was
  // not decided, so both are told apart before the state is read. stuck only counts for undecided
  // runs.
  if (!error.empty()) return "error";
  if (outcome.left) return "left";
  if (outcome.decided) return outcome.state == "LOSE" ? "LOSE " + outcome.cause : outcome.state;
  return stuck ? "STUCK" : "open";
}

// Null when no run has the name. The pointer goes into runs, so adding a run may invalidate it.
const CheckRun* LevelReport::run(const std::string& name) const {
  for (const auto& r : runs)
    if (r.name == name) return &r;
  return nullptr;
}

int CountLevels(const CheckOptions& o) {
  int n = 0;
  // Counting stops at the first gap: with level1, level2 and level4 in the folder the result is 2.
  if (!o.levelDir.empty()) {
    while (fs::exists(LevelFile(o, n + 1))) ++n;
    return n;
  }
  LevelRunScope scope(o.seed);
  engine::Engine eng;
  while (eng.assets().hasKey(LevelId(n + 1).Key())) ++n;
  return n;
}

// Unlike CountLevels this goes on past gaps, trying every number up to kHardLevelCount.
std::vector<LevelId> HardLevelsToCheck(const CheckOptions& o) {
  std::vector<LevelId> out;
  if (!o.levelDir.empty()) {
    for (int n = 1; n <= kHardLevelCount; ++n)
      if (fs::exists(LevelFile(o, LevelId(n, true)))) out.emplace_back(n, true);
    return out;
  }
  LevelRunScope scope(o.seed);
  engine::Engine eng;
  std::vector<std::string> files;
  for (int n = 1; n <= kHardLevelCount; ++n) {
    const LevelId id(n, true);
    if (!eng.assets().hasKey(id.Key())) continue;
    const std::string file = eng.assets().fileOfKey(id.Key());
    // If HardLevel1 and HardLevel4 name the same file, only HardLevel1 is listed, so the same
    // level is not played twice.
    if (std::find(files.begin(), files.end(), file) != files.end()) continue;
    files.push_back(file);
    out.push_back(id);
  }
  return out;
}

// Runs are added in a fixed order, and the verdict comes last because it looks them up by name. A
// level that cannot be loaded returns early with a failure and no runs.
LevelReport CheckLevel(LevelId level, const CheckOptions& o) {
  LevelReport report;
  report.level = level.number;
  report.hard = level.hard;
  const Survey survey = SurveyLevel(level, o);
  report.tutorial = survey.tutorial;
  if (!survey.error.empty()) {
    report.failures.push_back(survey.error);
    return report;
  }

  if (survey.scriptStem.empty()) {
    report.failures.push_back(level.Name() + " has no catalogue key \"" + level.Key() + "\"");
    return report;
  }
  const std::string& stem = survey.scriptStem;

  std::optional<LevelExpect> winExpect, loseExpect;
  report.runs.push_back(PlayScript(level, stem, o, "win", &winExpect));
  report.runs.push_back(PlayScript(level, stem, o, "lose", &loseExpect));
  // Read again for its gestures. A failure here gives an empty document, hence no gestures; the
  // win run has already recorded the error.
  const json winDoc = [&] {
    try {
      return json::parse(engine::DataNode::readFile(ScriptFile(o, stem, "win"), ScriptFile(o, stem, "win").string()).dump());
    } catch (const std::exception&) {
      return json::object();
    }
  }();
  const auto winGestures = GesturesOf(winDoc);

  report.runs.push_back(Play(level, o, "nothing", json{{"space", "world"}, {"steps", json::array()}}, "nothing"));

  // Pins go in the order the survey found them, at frames 30, 32, 34 and so on.
  std::vector<std::pair<int, Gesture>> fast;
  for (std::size_t i = 0; i < survey.pins.size(); ++i)
    fast.push_back({kFirstInput + 2 * static_cast<int>(i), PinTap(survey.pins[i])});
  {
    auto [script, text] = Place(fast);
    report.runs.push_back(Play(level, o, "all-fast", script, text));
  }

  // Keeps the start frames and swaps the gestures: with starts 40, 95 and 200 the last gesture
  // plays at 40, the middle one at 95 and the first at 200.
  std::vector<std::pair<int, Gesture>> reversed;
  for (std::size_t i = 0; i < winGestures.size(); ++i)
    reversed.push_back({winGestures[i].start, winGestures[winGestures.size() - 1 - i]});
  {
    auto [script, text] = Place(reversed);
    report.runs.push_back(Play(level, o, "reverse", script, text));
  }

  // The generator depends only on o.seed and k, so random k can be repeated with the same options.
  for (int k = 1; k <= o.randomRuns; ++k) {
    // Seeds next to each other start xorshift on nearly the same numbers: mix them first.
    Forgeline::Utility::RandomFaster rng(static_cast<std::int32_t>(Mix(static_cast<std::uint32_t>(o.seed) * 31u + static_cast<std::uint32_t>(k))));
    // A pin that the win script taps appears twice, once as that gesture and once as its own tap.
    std::vector<Gesture> items = winGestures;
    for (const auto& pin : survey.pins) items.push_back(PinTap(pin));
    // Fisher-Yates shuffle; it relies on Next(i) giving an index from 0 to i - 1.
    for (std::size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<std::size_t>(rng.Next(static_cast<int>(i)))]);
    std::vector<std::pair<int, Gesture>> placed;
    int frame = kFirstInput + rng.Next(kMaxRandomDelay);
    for (auto& g : items) {
      placed.push_back({frame, g});
      // Starts after the gesture's last step, so random gestures do not overlap: one at 50 with
      // length 12 and a delay of 7 puts the next at 50 + 12 + 1 + 7 = 70.
      frame += g.length + 1 + rng.Next(kMaxRandomDelay);
    }
    auto [script, text] = Place(placed);
    report.runs.push_back(Play(level, o, "random " + std::to_string(k), script, text));
  }

  // The verdict.
  auto check = [&](const char* name, const std::optional<LevelExpect>& expect, const char* state) {
    // Not null, since PlayScript returns a run under this name even when it fails.
    const CheckRun* r = report.run(name);
    LevelExpect e = expect.value_or(LevelExpect{});
    // A script that states no expectation must end in the state its kind implies; an empty cause
    // accepts any cause.
    if (e.state.empty()) e.state = state;
    if (!r->error.empty())
      report.failures.push_back(engine::format("{} script: {}", name, r->error));
    else if (ExitFor(r->outcome, e) != RunExit::Expected)
      report.failures.push_back(engine::format("{} script: expected {}{}{}, got {}", name, e.state,
                                               e.cause.empty() ? "" : " ", e.cause, r->Cell()));
  };
  check("win", winExpect, "WIN");
  check("lose", loseExpect, "LOSE");
  // Compares the outcome from before the probe, so a win by the probe's taps does not count as
  // doing nothing.
  if (report.run("nothing")->Cell() == "WIN") report.failures.push_back("won by doing nothing");
  if (report.run("all-fast")->Cell() == "WIN" && report.tutorial.empty())
    report.failures.push_back("won by tapping every pin fast (" + report.run("all-fast")->input +
                              "); a tutorial says why in MapLevelManager.tutorial");
  // The reverse and random runs may win, lose or stay open; only getting stuck or an error fails
  // the level. Errors of win and lose are left out here because check has reported them.
  for (const auto& r : report.runs) {
    if (r.stuck) report.failures.push_back(engine::format("stuck after the {} input: {}", r.name, r.input));
    if (!r.error.empty() && r.name != "win" && r.name != "lose")
      report.failures.push_back(engine::format("{}: {}", r.name, r.error));
  }
  return report;
}

std::string ReportTable(const std::vector<LevelReport>& reports) {
  std::ostringstream os;
  os << "| level | win | lose | nothing | all-fast | reverse | random | stuck | verdict |\n"
     << "|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& rep : reports) {
    // A dash marks a run that did not take place, as for a level that did not load.
    auto cell = [&](const char* name) {
      const CheckRun* r = rep.run(name);
      return r ? r->Cell() : std::string("-");
    };
    // Ordered by outcome text, so equal results print the same way each time, such as "2× LOSE
    // Fire, 4× WIN".
    std::map<std::string, int> randomCounts;
    std::string stuck;
    for (const auto& r : rep.runs) {
      if (r.name.rfind("random", 0) == 0) ++randomCounts[r.Cell()];
      if (r.stuck) stuck += (stuck.empty() ? "" : ", ") + r.name;
    }
    std::string random;
    for (const auto& [c, n] : randomCounts) random += (random.empty() ? "" : ", ") + std::to_string(n) + "× " + c;
    os << "| " << (rep.hard ? "hard " : "") << rep.level << (rep.tutorial.empty() ? "" : " (tutorial)") << " | " << cell("win") << " | "
       << cell("lose") << " | " << cell("nothing") << " | " << cell("all-fast") << " | " << cell("reverse") << " | "
       << (random.empty() ? "-" : random) << " | " << (stuck.empty() ? "none" : stuck) << " | "
       << (rep.passed() ? "pass" : "FAIL") << " |\n";
  }
  for (const auto& rep : reports)
    for (const auto& f : rep.failures) os << LevelId(rep.level, rep.hard).Name() << ": " << f << "\n";
  return os.str();
}

}  // namespace velgard

namespace velgard {

std::string ReportRuns(const LevelReport& report) {
  std::ostringstream os;
  for (const auto& r : report.runs) {
    os << LevelId(report.level, report.hard).Name() << " " << r.name << ": " << r.Cell();
    // Only a decided run has a deciding frame to show; for the others the cell has to say enough.
    if (r.outcome.decided) os << " at frame " << r.outcome.frames;
    if (!r.error.empty()) os << " (" << r.error << ")";
    os << "; input: " << r.input << "\n";
  }
  return os.str();
}

}  // namespace velgard
