#pragma once
// Bindings of a particle system: whether it plays (true plays it, false stops emitting; a one-shot
// system that ends by itself reads false) and its playback time in the cycle.
#include "bindings/member_binding.h"
#include "engine/render/particle_system.h"

namespace ExtraFlowlet::Bindings {

struct ParticleSystemExtensions {
  VG_MEMBER_BINDING_DECL(BindPlayTo, engine::ParticleSystem, bool);
  VG_MEMBER_BINDING_DECL(BindTimeTo, engine::ParticleSystem, float);
};

}  // namespace ExtraFlowlet::Bindings
