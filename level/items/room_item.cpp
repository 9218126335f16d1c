/*
 * Takes a room piece from its set-up to its win or its burning. At the first frame start looks the
 * piece up in the saved list: a new piece announces itself to the game manager and Utils, while an
 * owned one is replaced by a chest. From then on contacts decide: the hero's touch leads to Take
 * and lava to Burn, and both go through LevelRules for the win or the loss. _detected lets only
 * the first lava contact count.
 */
#include "level/items/room_item.h"

#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "app/sound/sound_manager.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/timer_service.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/hero/player_manager.h"
#include "level/items/base_item.h"
#include "level/pools/object_pooler_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(RoomItem);

void RoomItem::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "chest", chest);
  field(v, "roomId", roomId);
  // "id" names an object in a template, so the slot is authored as "itemId".
  field(v, "itemId", id);
  field(v, "falling", falling);
  field(v, "flashEffect", flashEffect);
  field(v, "smokeEffect", smokeEffect);
  field(v, "_detected", _detected);
  field(v, "skeleton", skeleton);
}

void RoomItem::start() {
  auto* map = MapLevelManager::Instance.get();
  if (!map || map->questType != MapLevelManager::QUEST_TYPE::COLLECT_ROOM_ITEM) return;
  auto* dc = DataController::instance.get();
  // Room 2, slot 3 gives 2 * 8 + 3 = 19; the last piece, room 11, slot 7, gives 95.
  const int index = roomId * 8 + id;
  // Without the profile's item list (a level played on its own) the piece is an ordinary goal.
  if (!dc) return;
  // Checked before the list is indexed; a piece with bad ids stays in the level but is neither
  // announced nor made the target.
  if (index < 0 || index >= static_cast<int>(dc->saveItems.size())) {
    engine::log::error("room item \"{}\": roomId {} itemId {} is not one of the 96 pieces", gameObject().name(), roomId, id);
    return;
  }
  if (dc->saveItems[static_cast<std::size_t>(index)].unlock) {
    // An owned piece: the level is played for a chest instead.
    map->questType = MapLevelManager::QUEST_TYPE::OPEN_CHEST;
    std::string error;
    auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(chest.key, &error);
    if (t) {
      auto copy = engine::instantiate(*t, transform().position(), 0, transform().parent());
      // The chest stands where the piece stood, under the same parent, and takes over as the
      // level's target.
      map->trTarget = copy;
    } else {
      engine::log::error("room item \"{}\": chest \"{}\": {}", gameObject().name(), chest.key, error);
    }
    gameObject().setActive(false);
    if (auto* gm = GameManager::instance.get()) gm->OnInitQuestText(MapLevelManager::QUEST_TYPE::OPEN_CHEST);
    return;
  }
  // LevelEndActions reads this flag when a level is skipped, to reveal the piece before moving on.
  if (auto* gm = GameManager::instance.get()) gm->LevelContainRoomItem = true;
  Utils::roomId = roomId;
  Utils::roomItemId = id;
  if (!falling) map->trTarget = &gameObject();
}

void RoomItem::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("Trap_Lava")) Burn(o);
  auto* rules = LevelRules::Current();
  // Once the level is lost, or when there are no rules, touching the piece no longer takes it.
  if (o.compareTag("BodyPlayer") && rules && !rules->Lost()) Take();
}

void RoomItem::Burn(engine::GameObject& lava) {
  auto* rules = LevelRules::Current();
  auto* hero = PlayerManager::Instance.get();
  // KillHero stands last, so it is asked only at the first lava contact and only while the hero is
  // playing; the burn effects follow only when it returns true.
  if (!_detected && hero && hero->state == EUnitState::Playing && rules && rules->KillHero(EDieReason::Despair)) {
    if (skeleton && skeleton->valid()) {
      // A failing animation is only logged, so that the smoke and the pooled effect still appear.
      try {
        skeleton->state().setAnimation(0, "Die", false);
      } catch (const std::exception& e) {
        engine::log::warn("room item \"{}\": {}", gameObject().name(), e.what());
      }
    }
    if (smokeEffect) smokeEffect->setActive(true);
    if (auto* pools = ObjectPoolerManager::Instance())
      ObjectPoolerManager::ShowPooled(pools->effectDestroyPooler, lava.transform().position());
  }
  // Set even when the hero was not killed, so a later lava contact cannot burn the piece.
  _detected = true;
}

void RoomItem::Take() {
  if (auto* gm = GameManager::instance.get()) gm->FlagGetRoomItem = true;
  if (auto* rules = LevelRules::Current()) rules->Win();
  if (auto* hero = PlayerManager::Instance.get()) hero->OnWin(true, true);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acOpenChest);
  engine::Ref<RoomItem> self(this);
  // The flash and the looping animation start 0.3 s after the touch; the piece may be gone by
  // then, hence the check.
  engine::Engine::current().timers().after(*this, kRevealDelay, [self] {
    RoomItem* item = self.get();
    if (!item) return;
    if (item->flashEffect) item->flashEffect->setActive(true);
    if (item->skeleton && item->skeleton->valid()) {
      try {
        item->skeleton->state().setAnimation(0, "animation", true);
      } catch (const std::exception& e) {
        engine::log::warn("room item \"{}\": {}", item->gameObject().name(), e.what());
      }
    }
  });
}

// RoomItem does not derive from BaseItem, so it borrows the static helper for breaking cannons.
void RoomItem::onCollisionEnter2D(const engine::Collision2D& c) { BaseItem::BreakCannonOn(c.gameObject()); }
