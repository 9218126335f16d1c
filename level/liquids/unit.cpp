#include "level/liquids/unit.h"

#include <algorithm>
#include <string_view>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/timer_service.h"
#include "foundation/random_faster.h"
#include "level/controller/game_manager.h"
#include "level/pools/object_pooler_manager.h"
#include "level/pins/stick_barrier.h"

VG_REGISTER_COMPONENT(Unit);

namespace {
constexpr std::string_view kTagStone = "Tag_Stone";
constexpr float kPinSoundDelay = 0.2f;

Forgeline::Utility::RandomFaster& Rng() { return Forgeline::Utility::RandomInstance::This(); }
}  // namespace

void Unit::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "spriteGem", spriteGem);
  field(v, "_spawnType", _spawnType);
  field(v, "effect", effect);
  field(v, "effect2", effect2);
  field(v, "sp", sp);
  field(v, "rid", rid);
  field(v, "activeChangeStone", activeChangeStone);
  field(v, "check", check);
  field(v, "colliderBegin", colliderBegin);
  field(v, "stoneRenderer", stoneRenderer);
  field(v, "stoneSprite", stoneSprite);
  field(v, "iceStoneSprite", iceStoneSprite);
  field(v, "StoneState", StoneState);
  field(v, "randomDisplayEffect", randomDisplayEffect);
  field(v, "speedMove", speedMove);
  field(v, "isGravity", isGravity);
  field(v, "timeFly", timeFly);
  field(v, "ranGas", ranGas);
}

void Unit::awake() {
  // The liquid look and the body default to the particle's own.
  if (!sp) sp = gameObject().getComponent<engine::SpriteRenderer>();
  if (!rid) rid = gameObject().getComponent<engine::Rigidbody2D>();
}

void Unit::ChangeStone(bool isIce) {
  if (activeChangeStone) return;
  auto* gm = GameManager::instance.get();
  if (colliderBegin) {
    colliderBegin->gameObject().setLayer(kStoneLayer);
    if (gm) colliderBegin->setSharedMaterial(gm->matStone);
  }
  if (rid && gm) rid->setSharedMaterial(gm->matStone);
  activeChangeStone = true;
  StoneState = isIce ? EStoneState::IceStone : EStoneState::Stone;
  startRoutine(DelayChangeStone(isIce));
}

engine::Routine Unit::DelayChangeStone(bool isIce) {
  co_await engine::WaitSeconds{kHardenDelay};
  if (check) check->setActive(false);
  // From now on a stone for the stone rules of the liquids, the hero's hops and its head sensor,
  // which know stone by its tag. A particle only hardening is not one yet, so what it touches at
  // this moment does not depend on the order in which one step's contacts arrive.
  if (colliderBegin) colliderBegin->gameObject().setTag(std::string(kTagStone));
  if (stoneRenderer) stoneRenderer->gameObject().setActive(true);
  ChangeStoneType(isIce);
  if (sp) sp->gameObject().setActive(false);
  if (effect) effect->setActive(false);
  if (effect2) effect2->setActive(false);
  if (Rng().Next(0, 100) <= kEffectChance - 1) {
    if (auto* pools = ObjectPoolerManager::Instance()) {
      if (auto* gm = GameManager::instance.get()) gm->PlaySoundLavaOnWater();
      ObjectPoolerManager::ShowPooled(pools->effectWaterFirePooler, transform().position());
    }
  }
}

void Unit::ChangeStoneType(bool isIce) {
  if (stoneRenderer) stoneRenderer->setSprite(isIce ? iceStoneSprite : stoneSprite);
}

void Unit::DisableSprite() {
  if (spriteGem.empty()) return;
  randomDisplayEffect = Rng().Next(0, static_cast<int>(spriteGem.size()));
  if (sp) sp->setSprite(spriteGem[static_cast<std::size_t>(randomDisplayEffect)]);
}

void Unit::BeginCreateGas() {
  ranGas = 0.5f + 0.5f * static_cast<float>(Rng().NextDouble());
  if (rid) rid->setGravityScale(isGravity ? 0.f : 0.1f);
  transform().setLocalScale({ranGas, ranGas, ranGas});
  speedMove = 1.f + 0.5f * static_cast<float>(Rng().NextDouble());
}

bool Unit::IsHardeningStone(const engine::Collider2D& c) {
  const engine::GameObject& o = c.gameObject();
  if (!o.compareTag(kTagStone)) return false;
  if (o.name() == "BigStone" || o.name() == "BigStoneBomb") return false;
  // Mines keep their own contact rules; looked up by registered name so that the rule holds
  // whether or not the mine's library is linked in.
  for (const engine::GameObject* p = &o; p; p = p->parent())
    for (const auto& comp : p->components())
      if (comp->alive() && comp->typeName() == "MineItem") return false;
  return true;
}

bool Unit::IsIceStone(const engine::Collider2D& c) {
  const Unit* u = c.gameObject().getComponentInParent<Unit>();
  return u && u->StoneState == EStoneState::IceStone;
}

void Unit::OnPinLeaves(engine::GameObject& other, bool& levelFlag) {
  if (!other.compareTag("StickBarrie")) return;
  const auto* pin = other.getComponent<StickBarrier>();
  if (!pin || !pin->beginMove || levelFlag) return;
  levelFlag = true;
  if (!SoundManager::Instance()) return;
  engine::Engine::current().timers().after(*this, kPinSoundDelay, [] {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acLavaApear);
  });
}
