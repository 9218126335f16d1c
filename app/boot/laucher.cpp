#include "app/boot/laucher.h"

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/publisher/quorvel_sdk.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/tweening/tween_runner.h"

VG_REGISTER_COMPONENT(Laucher);

namespace {

engine::Task<void> waitForMenuTemplates() {
  // Named awaitables: g++ 12 destroys a braced temporary in co_await twice.
  engine::async::WaitUntil levelAndRoom{[] {
    auto* b = BridgeData::Instance();
    return b && b->nextLevelLoaded && b->menuRoomPrefab;
  }};
  co_await levelAndRoom;
  engine::async::WaitUntil intro{[] {
    if (Data::StoryIntro()) return true;
    auto* b = BridgeData::Instance();
    return b && b->introPrefab;
  }};
  co_await intro;
  engine::log::info("boot: the menu's templates are in the bridge");
}

// Worker side of WaitGamePlay: it only posts, so it may run after the launcher is gone.
void handOverWait(const std::weak_ptr<engine::Dispatcher>& mainThread) {
  if (auto main = mainThread.lock()) main->post([] { waitForMenuTemplates(); });
}

}  // namespace

void Laucher::start() {
  auto& eng = engine::Engine::current();
  mainThread_ = eng.dispatcherHandle();
  if (bg) bg->gameObject().setActive(true);
  Utils::showNewRoom = false;
  Utils::isHardMode = false;
  engine::Haptics::of(eng).setEnabled(Data::UserVibrate());
  engine::TweenRunner::of(eng).initialize();
  if (!eng.assets().initialized()) eng.assets().initialize();
  Quorvel::Api::QuorvelSDK::initSDK();
  if (auto* bridge = BridgeData::Instance())
    bridge->StartDetectCountry();
  else
    engine::log::error("boot: no BridgeData in the boot scene; nothing is preloaded");
  LoadMenu();
  LoadIntro();
  LoadLevel();
  LoadRoom();
}

void Laucher::LoadMenu() {
  Forgeline::Loading::SceneLoadedHandler handler(
      *this, [this](engine::Scene& s, engine::LoadSceneMode m) { OnSceneLoaded(s, m); });
  if (!loader) {
    engine::log::error("boot: the launcher has no loader; loading \"MainMenu\" without a loading screen");
    engine::Engine::current().scenes().loadSceneAsync("MainMenu");
    return;
  }
  // The action holds the dispatcher handle itself: the worker must not reach into this object.
  loader->Load("MainMenu", handler,
               std::vector<Forgeline::Loading::Loader::Action>{[main = mainThread_] { handOverWait(main); }});
}

void Laucher::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {}

void Laucher::WaitGamePlay() { handOverWait(mainThread_); }

engine::Task<void> Laucher::LoadIntro() {
  if (Data::StoryIntro()) co_return;
  auto& assets = engine::Engine::current().assets();
  // The intro is optional content: a build without it says so once.
  if (!assets.hasKey("Intros")) {
    engine::log::warn("boot: no story intro in this build (\"Intros\" is not in the catalogue)");
    co_return;
  }
  auto intro = co_await assets.loadAsync<engine::Template>("Intros");
  if (!intro) co_return;
  if (auto* bridge = BridgeData::Instance()) bridge->introPrefab = std::move(intro);
}

engine::Task<void> Laucher::LoadLevel() {
  auto* bridge = BridgeData::Instance();
  if (!bridge) co_return;
  auto loaded = co_await bridge->GetLevel(Utils::CurrentLevel());
  if (!loaded.level) co_return;
  // The bridge lives on across scenes, but look it up again: this task may outlive the boot.
  if (auto* b = BridgeData::Instance()) {
    LevelTemplate level{loaded.level, loaded.index};
    b->nextLevelLoaded = level;
    b->previousLevelLoaded = level;
  }
}

engine::Task<void> Laucher::LoadRoom() {
  auto* bridge = BridgeData::Instance();
  if (!bridge) co_return;
  // Rooms are optional content: a build without this one says so once.
  const std::string key = BridgeData::RoomKey(Utils::CurrentMenuRoom());
  if (!engine::Engine::current().assets().hasKey(key)) {
    engine::log::warn("boot: no menu room in this build (\"{}\" is not in the catalogue)", key);
    co_return;
  }
  auto room = co_await bridge->GetRoom(Utils::CurrentMenuRoom());
  if (!room) co_return;
  if (auto* b = BridgeData::Instance()) b->menuRoomPrefab = std::move(room);
}

void Laucher::visit(engine::FieldVisitor& v) {
  engine::field(v, "loader", loader);
  engine::field(v, "bg", bg);
}
