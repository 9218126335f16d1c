/*
 * Keeps the parameter table of an object's animation logic and passes a playback speed to the
 * skeleton players beside it. Reads go through a lookup that never inserts, so asking for an
 * unknown id leaves the table as it was, while a write makes the entry. The trigger calls share a
 * flag and a counter: setting raises both, consuming lowers only the flag.
 */
#include "engine/anim/animator.h"

#include "engine/anim/skeleton_player.h"
#include "engine/core/game_object.h"

namespace engine {

VG_REGISTER_COMPONENT(Animator);

int Animator::stringToHash(std::string_view name) {
  // FNV-1a, 32 bits (Fowler, Noll, Vo): offset basis 2166136261, prime 16777619.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    // The unsigned byte keeps values of 0x80 and above from being sign-extended, which would flip
    // the upper bits of h here.
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

bool Animator::getBool(int id) const {
  const Param* p = find(id);
  return p && p->b;
}
float Animator::getFloat(int id) const {
  const Param* p = find(id);
  return p ? p->f : 0.f;
}
int Animator::getInteger(int id) const {
  const Param* p = find(id);
  return p ? p->i : 0;
}

void Animator::setTrigger(int id) {
  Param& p = params_[id];
  p.trigger = true;
  ++p.sets;
}
bool Animator::isTriggerSet(int id) const {
  const Param* p = find(id);
  return p && p->trigger;
}
bool Animator::consumeTrigger(int id) {
  auto it = params_.find(id);
  if (it == params_.end() || !it->second.trigger) return false;
  it->second.trigger = false;
  return true;
}
int Animator::triggerCount(int id) const {
  const Param* p = find(id);
  return p ? p->sets : 0;
}

void Animator::setSpeed(float s) {
  speed_ = s < 0 ? 0 : s;
  for (auto& c : gameObject().components())
    if (auto* player = dynamic_cast<SkeletonPlayer*>(c.get()); player && player->valid()) player->setTimeScale(speed_);
}

// visit only fills the field, so the authored speed goes through setSpeed here: a negative one
// becomes 0 and the valid players receive it.
void Animator::awake() { setSpeed(speed_); }

void Animator::visit(FieldVisitor& v) { field(v, "speed", speed_); }

}  // namespace engine
