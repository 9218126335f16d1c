/*
 * Turns a moving pin back when its head meets another pin. It only stops the body and sets
 * moveBack on the StickBarrier.
 */
#include "level/pins/head_stick.h"

#include "app/sound/sound_manager.h"
#include "app/profile/utils.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/pins/stick_barrier.h"

VG_REGISTER_COMPONENT(HeadStick);

void HeadStick::visit(engine::FieldVisitor& v) { engine::field(v, "stickBarrier", stickBarrier); }

void HeadStick::onTriggerEnter2D(engine::Collider2D& other) {
  StickBarrier* pin = stickBarrier.get();
  // A pin at rest ignores the touch, so being hit by another pin does not send it back.
  if (!pin || !other.gameObject().compareTag(Utils::TAG_STICKBARRIE) || !pin->beginMove) return;
  if (pin->_rig2D) pin->_rig2D->setVelocity({});
  pin->moveBack = true;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->acFoundOtherStick);
}
