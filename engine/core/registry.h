#pragma once
// The one component registry: type name -> factory. Templates and scenes are loaded through it,
// and instantiate copies components through the same factories and field lists.
//
//   class Spinner : public engine::Component { VG_COMPONENT(Spinner) ... };
//   VG_REGISTER_COMPONENT(Spinner);   // in spinner.cpp
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static ComponentRegistry& global();
  void add(std::string name, Factory make);
  // Null when unknown.
  const Factory* find(std::string_view name) const;
  std::unique_ptr<Component> create(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

namespace detail {
struct ComponentRegistrar {
  ComponentRegistrar(const char* name, ComponentRegistry::Factory f) { ComponentRegistry::global().add(name, std::move(f)); }
};
}  // namespace detail

// frameCallbacks answers for Type only: a subclass that does not name itself calls them all.
#define VG_COMPONENT(Type)                                                                                   \
 public:                                                                                                     \
  static constexpr std::string_view kTypeName = #Type;                                                       \
  std::string_view typeName() const override { return kTypeName; }                                           \
  unsigned frameCallbacks() const override {                                                                 \
    return typeid(*this) == typeid(Type)                                                                     \
               ? ::engine::detail::callbackMask<decltype(&Type::fixedUpdate), decltype(&Type::update),       \
                                                decltype(&Type::lateUpdate)>()                               \
               : ::engine::Component::kAllFrameCallbacks;                                                    \
  }                                                                                                          \
                                                                                                             \
 private:

#define VG_CONCAT_INNER(a, b) a##b
#define VG_CONCAT(a, b) VG_CONCAT_INNER(a, b)
#define VG_REGISTER_COMPONENT(Type)                                                           \
  static const ::engine::detail::ComponentRegistrar VG_CONCAT(vg_registrar_, __LINE__)( \
      #Type, [] { return std::unique_ptr<::engine::Component>(new Type()); })

}  // namespace engine
