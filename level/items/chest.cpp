/*
 * Settles what touches the chest: lava burns it and may cost the level through the hero's despair,
 * while the hero's body opens it and wins. LevelRules takes the outcome first, and animation,
 * particles, gem and sound follow. Opening finishes in two later steps: a timer starts the open
 * animation, and its completion returns through OnAnimationComplete.
 */
#include "level/items/chest.h"

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/timer_service.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "level/items/base_item.h"
#include "level/items/gem_handles.h"
#include "level/controller/map_level_manager.h"
#include "level/pools/object_pooler_manager.h"
#include "level/hero/player_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(Chest);

void Chest::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "fallingChest", fallingChest);
  field(v, "hasDetect", hasDetect);
  field(v, "saChest", saChest);
  field(v, "animOpen", animOpen);
  field(v, "iceAnimationName", iceAnimationName);
  field(v, "animFire", animFire);
  field(v, "spawnGem", spawnGem);
  field(v, "chestParticle", chestParticle);
  field(v, "fireParticle", fireParticle);
}

// Looked up again at each enable; Open skips the freeze when there is no body.
void Chest::onEnable() { rig2d = gameObject().getComponent<engine::Rigidbody2D>(); }

void Chest::start() {
  if (chestParticle) chestParticle->gameObject().setActive(true);
  auto* map = MapLevelManager::Instance.get();
  // A falling chest does not become the map's target, even in an open-chest quest.
  if (map && map->questType == MapLevelManager::QUEST_TYPE::OPEN_CHEST && !fallingChest) map->trTarget = &gameObject();
  if (saChest && saChest->valid())
    saChest->state().onComplete.subscribe(*this, [this](const engine::TrackEntry&) { OnAnimationComplete(); });
}

void Chest::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  auto* rules = LevelRules::Current();
  if (o.compareTag("Trap_Lava")) Burn(o);
  // The loss is checked here because Open declares the win without a check of its own.
  if (o.compareTag("BodyPlayer") && rules && !rules->Lost()) Open();
}

void Chest::Burn(engine::GameObject& lava) {
  auto* rules = LevelRules::Current();
  auto* hero = PlayerManager::Instance.get();
  // Only a standing hero (Playing, not Running) despairs over a burning chest.
  if (!hasDetect && hero && hero->state == EUnitState::Playing && rules && rules->KillHero(EDieReason::Despair)) {
    if (saChest && saChest->valid() && !animFire.empty()) {
      try {
        saChest->setStartingAnimation(animFire);
        saChest->reinitialize();
      } catch (const std::exception& e) {
        engine::log::warn("chest \"{}\": {}", gameObject().name(), e.what());
      }
    }
    if (fireParticle) fireParticle->gameObject().setActive(true);
    if (auto* pools = ObjectPoolerManager::Instance())
      ObjectPoolerManager::ShowPooled(pools->effectDestroyPooler, lava.transform().position());
  }
  // Set whatever the outcome, so only the first lava contact counts: if the hero was running then,
  // later lava on this chest no longer makes him despair.
  hasDetect = true;
}

void Chest::Open() {
  if (auto* rules = LevelRules::Current()) rules->Win();
  // Adds the position freeze to the existing constraints, so a rotation freeze, for example, is
  // kept.
  if (rig2d) rig2d->setConstraints(rig2d->constraints() | engine::kFreezePosition);
  if (auto* hero = PlayerManager::Instance.get()) hero->OnWin(true, false);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acOpenChest);
  if (auto* map = MapLevelManager::Instance.get()) map->FetchGemObject(spawnGem.get());
  if (spawnGem) spawnGem->gameObject().setActive(true);
  engine::Ref<Chest> self(this);
  // The win is already settled; only the lid's animation waits. The chest and its skeleton are
  // checked again because either may be gone by then.
  engine::Engine::current().timers().after(*this, kOpenDelay, [self] {
    Chest* c = self.get();
    if (!c || !c->saChest || !c->saChest->valid() || c->animOpen.empty()) return;
    try {
      c->saChest->state().setAnimation(0, c->animOpen, false);
    } catch (const std::exception& e) {
      engine::log::warn("chest \"{}\": {}", c->gameObject().name(), e.what());
    }
  });
}

void Chest::OnAnimationComplete() {
  // Completions of other animations, such as an idle loop, must not set off the burst.
  if (animOpen.empty() || saChest->animationName(0) != animOpen) return;
  if (chestParticle) chestParticle->play();
  if (auto* hero = PlayerManager::Instance.get()) hero->OnWin(true, false);
}

// Applies the same rule as the big stone through the static helper, whatever fallingChest says.
void Chest::onCollisionEnter2D(const engine::Collision2D& c) { BaseItem::BreakCannonOn(c.gameObject()); }
