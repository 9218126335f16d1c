/*
 * Pairs a getter with a setter for a particle system's play state and time, and hands each pair to
 * the macros that define the public bindings.
 */
#include "bindings/particle_system_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
using engine::ParticleSystem;
detail::Member<bool> playing(ParticleSystem& p) {
  // The state is read from the system itself, while a write becomes a `play` or `stop` call.
  return detail::member<bool>(p, [](ParticleSystem& s) { return s.isPlaying(); },
                              [](ParticleSystem& s, bool on) { on ? s.play() : s.stop(); });
}
detail::Member<float> time(ParticleSystem& p) {
  return detail::member<float>(p, [](ParticleSystem& s) { return s.time(); },
                               [](ParticleSystem& s, float t) { s.setTime(t); });
}
}  // namespace

VG_MEMBER_BINDING_DEF(ParticleSystemExtensions, BindPlayTo, ParticleSystem, bool, playing)
VG_MEMBER_BINDING_DEF(ParticleSystemExtensions, BindTimeTo, ParticleSystem, float, time)

}  // namespace ExtraFlowlet::Bindings
