/*
 * Builds a liquid group and drives it. awake settles the particle list, either as authored or by
 * filling a box from the template and then gathering the children; start and update work by the
 * group's kind. Lava gets one delayed sound, gas a drift step per frame.
 */
#include "level/liquids/spawn_object.h"

#include <algorithm>

#include "app/sound/sound_manager.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/timer_service.h"

VG_REGISTER_COMPONENT(SpawnObject);

void SpawnObject::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "gGems", gGems);
  field(v, "_spawnType", _spawnType);
  field(v, "unitPrefab", unitPrefab);
  field(v, "fillSize", fillSize);
  field(v, "spacing", spacing);
}

engine::Component::LoadProblem SpawnObject::checkLoaded() const {
  if (!unitPrefab.empty() || !gGems.empty() || gameObject().childCount() > 0) return {};
  return {"unitPrefab", "a liquid group without particles: name a particle template here or place particles under it"};
}

void SpawnObject::awake() {
  // A list made by hand wins: nothing is filled in or gathered.
  if (!gGems.empty()) return;
  if (!unitPrefab.empty() && fillSize.x > 0 && fillSize.y > 0 && spacing > 0) {
    std::string error;
    auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(unitPrefab.key, &error);
    if (!t) {
      engine::log::error("liquid \"{}\": particle template \"{}\": {}", gameObject().name(), unitPrefab.key, error);
    } else {
      // Fractions are cut off, with at least one column and row. A 2 by 1 box at spacing 0.5 gives
      // 4 columns and 2 rows, starting at x -0.75 and y -0.25; the odd row holds 3, from -0.5 to
      // 0.5, so 7 particles in all.
      const int cols = std::max(1, static_cast<int>(fillSize.x / spacing));
      const int rows = std::max(1, static_cast<int>(fillSize.y / spacing));
      const float x0 = -0.5f * spacing * static_cast<float>(cols - 1);
      const float y0 = -0.5f * spacing * static_cast<float>(rows - 1);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols - (r % 2); ++c) {
          // Odd rows sit half a step over, so the particles settle like a liquid, not a stack.
          const float shift = (r % 2) ? 0.5f * spacing : 0.f;
          engine::Vec3 local{x0 + shift + spacing * static_cast<float>(c), y0 + spacing * static_cast<float>(r), 0};
          engine::instantiate(*t, transform().transformPoint(local), 0, &transform());
        }
    }
  }
  // Runs after a failed template load too, so particles placed by hand under the group are still
  // found.
  for (Unit* u : gameObject().getComponentsInChildren<Unit>(true)) gGems.emplace_back(u);
}

void SpawnObject::start() {
  if (_spawnType != MapLevelManager::SPAWNTYPE::LAVA || !SoundManager::Instance()) return;
  engine::Engine::current().timers().after(*this, kLavaSoundDelay, [] {
    // Looked up again because the sound manager may be gone when the delay ends.
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acLavaApear);
  });
}

void SpawnObject::update() {
  if (_spawnType != MapLevelManager::SPAWNTYPE::GAS) return;
  const float dt = engine::Time::deltaTime();
  for (auto& u : gGems)
    if (u) u->OnUpdate(dt);
}
