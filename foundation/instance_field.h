#pragma once
// InstanceField<T>: the static instance field of a controller that is not a Singleton (the
// level's controllers, the data controller). The controller takes the field in its creation hook;
// the field empties itself when the object it names is destroyed, and only then, so a copy that
// goes never clears a field another copy has since taken. It reads as the engine handle it is
// (`if (GameManager::instance)`, `instance->x`, `instance.get()`). Main thread only.
//
//   void GameManager::awake() { instance.take(*this); }           // the newest copy wins
//   if (!instance.takeFirst(*this)) { destroyImmediate(...); }    // the first copy wins
#include "engine/core/object.h"

template <class T>
class InstanceField : public engine::Ref<T> {
 public:
  using engine::Ref<T>::Ref;

  // This copy becomes the instance, whichever held the field before.
  void take(T& self) { engine::Ref<T>::operator=(engine::Ref<T>(&self)); }
  // This copy becomes the instance unless a live one holds the field; true when it is the
  // instance now (also when it already was).
  bool takeFirst(T& self) {
    if (*this && this->get() != &self) return false;
    take(self);
    return true;
  }
};
