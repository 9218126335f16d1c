#pragma once
// A level's gem set. At its first frame it sets how many gems the level still needs (lava burning
// that many loses the level) and plays the gem sound.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class Gems;

class GemHandles : public engine::Component {
  VG_COMPONENT(GemHandles)
 public:
  std::vector<engine::Ref<Gems>> gems;

  void visit(engine::FieldVisitor& v) override;
  void start() override;
  void PlaySoundGem();

  // Gems still needed out of n: the level is lost once only trunc(n * 0.3) are left.
  static int NeededGems(int n) { return n - static_cast<int>(static_cast<float>(n) * 0.3f); }
};
