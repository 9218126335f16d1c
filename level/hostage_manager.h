#pragma once
// The hostage: the goal of a save-the-hostage level. `instance` is the hostage of the running
// level, set when she is created.
#include "engine/core/registry.h"
#include "level/chars_base.h"

class HostageManager : public CharsBase {
  VG_COMPONENT(HostageManager)
 public:
  static inline engine::Ref<HostageManager> instance;

  void awake() override { instance = this; }
};
