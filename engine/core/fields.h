#pragma once
// Field visiting: a component lists its authored fields once, in `visit`, and the same list serves
// loading from JSON, copying on instantiate and writing back out. Visitors either read values out
// of the object (`reading()`) or write values into it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

// Physics layers as a bit mask (bit n = layer n); authored as a list of layer names or a number.
struct LayerMask {
  std::uint32_t bits = 0;
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
};

// Type-erased access to a Ref<T> member, so visitors can resolve and remap references.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual Object* get() const = 0;
  // Stores `target` when it is (or, for a component type, holds on its object) a T; else empties.
  virtual bool set(Object* target) = 0;
  // Valid while the member it points at lives.
  virtual std::unique_ptr<RefSlot> clone() const = 0;
};

// A reference to another asset by key (a template, a sprite, a skeleton ...). Resolved on use.
// A key declared as a template key must name a catalogue entry when its file loads; other keys
// (sprites, skeletons) are looked up when used, and a missing one is reported then.
enum class AssetKind { Any, Template };
struct AssetKey {
  std::string key;
  AssetKind kind = AssetKind::Any;
  bool empty() const { return key.empty(); }
  bool operator==(const AssetKey& o) const { return key == o.key; }
};
// A template key field: `engine::AssetKey unitPrefab = engine::templateKey();`.
inline AssetKey templateKey(std::string key = {}) { return {std::move(key), AssetKind::Template}; }

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // True when the visitor takes values out of the object (copy source, JSON writer).
  virtual bool reading() const = 0;

  virtual void value(std::string_view name, bool& v) = 0;
  virtual void value(std::string_view name, std::int32_t& v) = 0;
  virtual void value(std::string_view name, std::int64_t& v) = 0;
  virtual void value(std::string_view name, float& v) = 0;
  virtual void value(std::string_view name, double& v) = 0;
  virtual void value(std::string_view name, std::string& v) = 0;
  virtual void value(std::string_view name, Vec2& v) = 0;
  virtual void value(std::string_view name, Vec3& v) = 0;
  virtual void value(std::string_view name, Vec4& v) = 0;
  virtual void value(std::string_view name, Color& v) = 0;
  virtual void value(std::string_view name, Rect& v) = 0;
  virtual void value(std::string_view name, LayerMask& v) = 0;
  virtual void value(std::string_view name, AssetKey& v) = 0;
  virtual void enumeration(std::string_view name, int& v, std::span<const EnumEntry> names) = 0;
  virtual void reference(std::string_view name, RefSlot& slot) = 0;
  // Lists: the visitor reports (reading) or sets (writing) the count; elements follow, named "".
  // Returns false when the field is absent and the list is to be left as it is.
  virtual bool beginList(std::string_view name, std::size_t& count) = 0;
  virtual void endList() = 0;
  // Nested records; returns false when absent (the record keeps its values).
  virtual bool beginRecord(std::string_view name) = 0;
  virtual void endRecord() = 0;
};

namespace detail {
template <class T>
class RefSlotOf final : public RefSlot {
 public:
  explicit RefSlotOf(Ref<T>& r) : r_(r) {}
  Object* get() const override { return r_.get(); }
  bool set(Object* target) override;
  std::unique_ptr<RefSlot> clone() const override { return std::make_unique<RefSlotOf>(r_); }

 private:
  Ref<T>& r_;
};

template <class T>
concept Record = requires(T t, FieldVisitor& v) { t.visit(v); };
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

// The front end used in `visit`: field(v, "speed", speed).
template <class T>
void field(FieldVisitor& v, std::string_view name, T& member);

template <class T>
void field(FieldVisitor& v, std::string_view name, T& member) {
  if constexpr (std::is_enum_v<T>) {
    int tmp = static_cast<int>(member);
    v.enumeration(name, tmp, EnumNames<T>::entries());
    member = static_cast<T>(tmp);
  } else if constexpr (detail::IsRef<T>::value) {
    detail::RefSlotOf slot(member);
    v.reference(name, slot);
  } else if constexpr (detail::IsVector<T>::value) {
    std::size_t n = member.size();
    if (!v.beginList(name, n)) return;
    if (!v.reading()) member.resize(n);
    for (auto& e : member) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool b = e;
        field(v, "", b);
        e = b;
      } else {
        field(v, "", e);
      }
    }
    v.endList();
  } else if constexpr (detail::Record<T>) {
    if (!v.beginRecord(name)) return;
    member.visit(v);
    v.endRecord();
  } else {
    v.value(name, member);
  }
}

}  // namespace engine
