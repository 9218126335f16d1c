#pragma once
// What a bomb's blast calls on each receiver in its circle.
#include "engine/core/object.h"

class BombItem;

class IExplodeReceiver {
 public:
  virtual ~IExplodeReceiver() = default;
  // `bomb` reads empty when the bomb's object is already gone.
  virtual void OnExplodedAt(const engine::Ref<BombItem>& bomb) = 0;
};
