#pragma once
// Enum names for authoring: `EnumNames<E>::entries()` is a span of {name, value}, declared once per
// enum with VG_ENUM_NAMES. Data files name enum values; the reader accepts only these.
#include <span>
#include <string_view>

namespace engine {

struct EnumEntry {
  std::string_view name;
  int value;
};
template <class E>
struct EnumNames;  // specialise with VG_ENUM_NAMES

#define VG_ENUM_NAMES(E, ...)                                              \
  template <>                                                              \
  struct engine::EnumNames<E> {                                            \
    static constexpr engine::EnumEntry kEntries[] = {__VA_ARGS__};         \
    static std::span<const engine::EnumEntry> entries() { return kEntries; } \
  }

template <class E>
std::string_view enumName(E value) {
  for (const auto& e : EnumNames<E>::entries())
    if (e.value == static_cast<int>(value)) return e.name;
  return {};
}

}  // namespace engine
