#pragma once
// Engine objects and weak handles. Every engine object has an id and a life token; a `Ref<T>` to an
// object compares equal to empty once the object is destroyed, so cached singletons, stored
// targets and static fields that are never cleared stay safe to test.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/errors.h"

namespace engine {

using ObjectId = std::uint64_t;

struct Life {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  bool alive() const { return life_->alive; }
  const std::shared_ptr<Life>& life() const { return life_; }

 protected:
  friend class Engine;
  void markDead() { life_->alive = false; }

 private:
  ObjectId id_;
  std::shared_ptr<Life> life_;
};

// Weak, non-owning handle. Dereferencing an empty handle throws MissingReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.get()), life_(ptr_ ? o.lifeToken() : nullptr) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) throw MissingReferenceError("The object of a handle has been destroyed or was never set.");
    return *p;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  template <class U>
  bool operator==(const U* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; life_.reset(); }
  const std::shared_ptr<const Life>& lifeToken() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const Life> life_;
};

template <class U, class T>
Ref<U> refCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
