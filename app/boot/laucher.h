#pragma once
// Laucher: the boot scene's launcher. When its object starts it shows the background, resets the
// per-run flags, applies the vibration setting, initialises the tweening library, the asset
// catalogue and the publisher SDK, starts the country detection, has the loader bring up
// "MainMenu" behind the loading screen and starts the preloads of the story intro, the next level
// and the menu room into the asset bridge (which must be in the boot scene).
//
//   {"type": "Laucher", "loader": {"ref": "loading"}, "bg": {"ref": "background"}}
#include <memory>

#include "app/loading/loader.h"
#include "engine/core/dispatcher.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/render/sprite_renderer.h"

class Laucher : public engine::Component {
  VG_COMPONENT(Laucher)
 public:
  engine::Ref<Forgeline::Loading::Loader> loader;
  engine::Ref<engine::SpriteRenderer> bg;  // the boot scene's background picture

  // The boot sequence.
  void start() override;

  void LoadMenu();
  // Does nothing; registered with the loader, so it would hear every scene load while it lives.
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  engine::Task<void> LoadIntro();
  engine::Task<void> LoadLevel();
  engine::Task<void> LoadRoom();
  // Runs on the loader's worker thread: hands its wait to the main thread and returns at once, so
  // the menu's load does not wait for the templates. The wait (until the bridge holds the next
  // level, the menu room and, while the intro is unseen, the intro) changes nothing.
  void WaitGamePlay();

  void visit(engine::FieldVisitor& v) override;

 private:
  std::weak_ptr<engine::Dispatcher> mainThread_;
};
