#include "level/enemies/enemy_contacts.h"

#include <algorithm>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"

namespace enemy_contacts {

GameManager* gm() { return GameManager::instance.get(); }

bool gameEnded() {
  auto* g = gm();
  return g && (g->gameState == GameState::WIN || g->gameState == GameState::LOSE);
}

void playClip(const std::string& clip) {
  if (auto* sound = SoundManager::Instance(); sound && !clip.empty()) sound->PlaySound(clip);
}

void playClip(std::string SoundManager::*clip) {
  if (auto* sound = SoundManager::Instance(); sound && !(sound->*clip).empty()) sound->PlaySound(sound->*clip);
}

HostageManager* HostageOf(const engine::GameObject& o) {
  if (auto* her = o.getComponentInParent<HostageManager>()) return her;
  return o.name() == kHostageName ? o.getComponentInChildren<HostageManager>(true) : nullptr;
}

namespace {

const engine::Component* ComponentNamed(const engine::GameObject& o, std::string_view type) {
  for (const auto& c : o.components())
    if (c->alive() && c->typeName() == type) return c.get();
  return nullptr;
}

// Reads one bool field of a component by its data name (the trap kinds live beside the enemies
// and are told apart by their registered names).
class BoolReader final : public engine::FieldVisitor {
 public:
  explicit BoolReader(std::string_view name) : name_(name) {}
  bool found = false, result = false;
  bool reading() const override { return true; }
  void value(std::string_view n, bool& v) override {
    if (n == name_) found = true, result = v;
  }
  void value(std::string_view, std::int32_t&) override {}
  void value(std::string_view, std::int64_t&) override {}
  void value(std::string_view, float&) override {}
  void value(std::string_view, double&) override {}
  void value(std::string_view, std::string&) override {}
  void value(std::string_view, engine::Vec2&) override {}
  void value(std::string_view, engine::Vec3&) override {}
  void value(std::string_view, engine::Vec4&) override {}
  void value(std::string_view, engine::Color&) override {}
  void value(std::string_view, engine::Rect&) override {}
  void value(std::string_view, engine::LayerMask&) override {}
  void value(std::string_view, engine::AssetKey&) override {}
  void enumeration(std::string_view, int&, std::span<const engine::EnumEntry>) override {}
  void reference(std::string_view, engine::RefSlot&) override {}
  bool beginList(std::string_view, std::size_t&) override { return false; }
  void endList() override {}
  bool beginRecord(std::string_view) override { return false; }
  void endRecord() override {}

 private:
  std::string_view name_;
};

}  // namespace

bool CarriesOneShotTrap(const engine::GameObject& o) { return ComponentNamed(o, "Trap4") != nullptr; }

bool LeverBoundMine(const engine::GameObject& o) {
  auto* bomb = const_cast<engine::Component*>(ComponentNamed(o, "BombItem"));
  if (!bomb) return false;
  BoolReader r("isLeverActivated");
  bomb->visit(r);
  return r.found && r.result;
}

void RemoveArrow(engine::GameObject& arrow) {
  arrow.setActive(false);
  if (auto* g = gm()) std::erase_if(g->targetCollects, [&](const auto& r) { return r.get() == &arrow; });
}

void ToDeadBodyLayer(engine::GameObject& o) {
  const int layer = engine::Engine::current().settings().layerIndex("DeadBody");
  if (layer >= 0) o.setLayer(layer);
}

void WinKillLevelWhenCleared() {
  auto* map = MapLevelManager::Instance.get();
  auto* hero = PlayerManager::Instance.get();
  if (!map || map->questType != MapLevelManager::QUEST_TYPE::KILL) return;
  if (!map->lstAllEnemies.empty() || !map->allCannonEnemies.empty()) return;
  if (hero && hero->state != EUnitState::Die) hero->OnWin(false, false);
}

}  // namespace enemy_contacts
