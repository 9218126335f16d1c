#pragma once
// The coin sound of gems appearing or being collected: one of the sound manager's coin clips,
// picked at random, 0.1 s later; nothing without a sound manager.
#include "engine/core/object.h"

namespace CoinSound {
void PlayRandom(const engine::Object& owner);
}
