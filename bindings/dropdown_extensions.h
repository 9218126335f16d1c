#pragma once
// Bindings of a dropdown: its selected index, the caption of the selected option (found by exact
// text; no match, or no options, selects index 0), and its option list kept in step with a
// collection (see docs/bindings.md). While an options binding lives it owns the option list.
#include <functional>
#include <memory>
#include <string>

#include "bindings/member_binding.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/reactive_collection.h"
#include "engine/ui/dropdown.h"

namespace ExtraFlowlet::Bindings {

struct DropdownExtensions {
  VG_MEMBER_BINDING_DECL(BindValueTo, engine::Dropdown, std::int32_t);
  // Caption forms. Reading the caption with the index outside the option list throws
  // std::out_of_range; a two-way binding reads it every frame.
  VG_MEMBER_BINDING_DECL(BindValueTo, engine::Dropdown, std::string);

  template <class T>
  using TextLocator = std::function<std::string(const T&)>;
  template <class T>
  using SpriteLocator = std::function<engine::AssetKey(const T&)>;

  static Flowlet::Disposable BindOptionsTo(engine::Dropdown& input,
                                           const Flowlet::ReactiveCollection<std::string>& options);
  static Flowlet::Disposable BindOptionsTo(engine::Dropdown& input,
                                           const Flowlet::ReactiveCollection<engine::DropdownOption>& options);
  // `spriteLocator` may be empty: the options then carry no image.
  template <class T>
  static Flowlet::Disposable BindOptionsTo(engine::Dropdown& input, const Flowlet::ReactiveCollection<T>& options,
                                           std::type_identity_t<TextLocator<T>> textLocator,
                                           std::type_identity_t<SpriteLocator<T>> spriteLocator);
  // A plain collection reports no changes, so it is polled: filled at bind time and rebuilt in
  // each frame in which its count differs from the one last seen, for the binding's whole life.
  // Changes that keep the count are not seen.
  template <class C, class T = typename C::value_type>
  static Flowlet::Disposable BindOptionsTo(engine::Dropdown& input, std::shared_ptr<const C> options,
                                           std::type_identity_t<TextLocator<T>> textLocator,
                                           std::type_identity_t<SpriteLocator<T>> spriteLocator);

 private:
  template <class T>
  static engine::DropdownOption made(const T& v, const TextLocator<T>& text, const SpriteLocator<T>& sprite) {
    engine::DropdownOption o;
    o.text = text(v);
    if (sprite) o.image = sprite(v);
    return o;
  }
  // Follows the collection's add, replace and remove events; `replace(option, value)` edits the
  // option in place, or when empty the option is replaced by `make(value)`.
  template <class T, class Make, class Replace>
  static Flowlet::Disposable follow(engine::Dropdown& input, const Flowlet::ReactiveCollection<T>& options, Make make,
                                    Replace replace);
};

template <class T, class Make, class Replace>
Flowlet::Disposable DropdownExtensions::follow(engine::Dropdown& input, const Flowlet::ReactiveCollection<T>& options,
                                               Make make, [[maybe_unused]] Replace replace) {
  engine::Ref<engine::Dropdown> ref(&input);
  Flowlet::CompositeDisposable group;
  group.add(options.observeAdd().subscribe([ref, make](const Flowlet::CollectionAddEvent<T>& e) {
    auto& list = ref->options;
    list.insert(list.begin() + e.index, make(e.value));
  }));
  // Without a replace step an option is made again; each lambda captures only what it uses.
  if constexpr (std::is_same_v<Replace, std::nullptr_t>) {
    group.add(options.observeReplace().subscribe([ref, make](const Flowlet::CollectionReplaceEvent<T>& e) {
      auto& list = ref->options;
      list.erase(list.begin() + e.index);
      list.insert(list.begin() + e.index, make(e.newValue));
    }));
  } else {
    group.add(options.observeReplace().subscribe([ref, replace](const Flowlet::CollectionReplaceEvent<T>& e) {
      replace(ref->options.at(static_cast<std::size_t>(e.index)), e.newValue);
    }));
  }
  group.add(options.observeRemove().subscribe([ref](const Flowlet::CollectionRemoveEvent<T>& e) {
    auto& list = ref->options;
    list.erase(list.begin() + e.index);
  }));
  input.options.clear();
  for (const auto& v : options) input.options.push_back(make(v));
  return Flowlet::disposeWith(group, input);
}

template <class T>
Flowlet::Disposable DropdownExtensions::BindOptionsTo(engine::Dropdown& input,
                                                      const Flowlet::ReactiveCollection<T>& options,
                                                      std::type_identity_t<TextLocator<T>> textLocator,
                                                      std::type_identity_t<SpriteLocator<T>> spriteLocator) {
  auto make = [textLocator, spriteLocator](const T& v) { return made(v, textLocator, spriteLocator); };
  auto replace = [textLocator, spriteLocator](engine::DropdownOption& o, const T& v) {
    o.text = textLocator(v);
    if (spriteLocator) o.image = spriteLocator(v);
  };
  return follow<T>(input, options, make, replace);
}

template <class C, class T>
Flowlet::Disposable DropdownExtensions::BindOptionsTo(engine::Dropdown& input, std::shared_ptr<const C> options,
                                                      std::type_identity_t<TextLocator<T>> textLocator,
                                                      std::type_identity_t<SpriteLocator<T>> spriteLocator) {
  engine::Ref<engine::Dropdown> ref(&input);
  auto rebuild = [ref, options, textLocator, spriteLocator] {
    auto& list = ref->options;
    list.clear();
    for (const auto& v : *options) list.push_back(made(v, textLocator, spriteLocator));
    return options->size();
  };
  auto seen = std::make_shared<std::size_t>(rebuild());
  auto polling = Flowlet::everyUpdate().subscribe([options, seen, rebuild](std::int64_t) {
    if (options->size() != *seen) *seen = rebuild();
  });
  return Flowlet::disposeWith(polling, input);
}

}  // namespace ExtraFlowlet::Bindings
