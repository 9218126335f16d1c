#pragma once
// The parameters of an object's animation logic: named bools, floats, integers and triggers that
// scripts set and read (a trigger stays set until it is consumed or reset), and the playback speed
// of the skeleton players on the same object. A parameter is addressed by its name or by its id,
// `stringToHash(name)`; a parameter never written reads as false or zero, and the first write of a
// name makes it. A name holds one value of each kind, so a bool and a trigger may share it.
//
// Authored fields: "speed" (1).
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/registry.h"

namespace engine {

class Animator : public Component {
  VG_COMPONENT(Animator)
 public:
  // 32-bit FNV-1a of the name's bytes.
  static int stringToHash(std::string_view name);

  bool getBool(std::string_view name) const { return getBool(stringToHash(name)); }
  bool getBool(int id) const;
  void setBool(std::string_view name, bool value) { setBool(stringToHash(name), value); }
  void setBool(int id, bool value) { params_[id].b = value; }
  float getFloat(std::string_view name) const { return getFloat(stringToHash(name)); }
  float getFloat(int id) const;
  void setFloat(std::string_view name, float value) { setFloat(stringToHash(name), value); }
  void setFloat(int id, float value) { params_[id].f = value; }
  int getInteger(std::string_view name) const { return getInteger(stringToHash(name)); }
  int getInteger(int id) const;
  void setInteger(std::string_view name, int value) { setInteger(stringToHash(name), value); }
  void setInteger(int id, int value) { params_[id].i = value; }

  void setTrigger(std::string_view name) { setTrigger(stringToHash(name)); }
  void setTrigger(int id);
  void resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
  void resetTrigger(int id) { params_[id].trigger = false; }
  bool isTriggerSet(std::string_view name) const { return isTriggerSet(stringToHash(name)); }
  bool isTriggerSet(int id) const;
  // True once for each run of sets: reads the trigger and clears it.
  bool consumeTrigger(std::string_view name) { return consumeTrigger(stringToHash(name)); }
  bool consumeTrigger(int id);
  // How many times the trigger was set since the animator was made (sets while it was already set
  // count too).
  int triggerCount(int id) const;

  float speed() const { return speed_; }
  // Also the time scale of every loaded skeleton player on this object.
  void setSpeed(float s);

  void awake() override;
  void visit(FieldVisitor& v) override;

 private:
  struct Param {
    bool b = false;
    float f = 0;
    int i = 0;
    bool trigger = false;
    int sets = 0;
  };
  const Param* find(int id) const {
    auto it = params_.find(id);
    return it == params_.end() ? nullptr : &it->second;
  }
  std::unordered_map<int, Param> params_;
  float speed_ = 1;
};

}  // namespace engine
