#pragma once
// The one reader of data files. A DataNode is one JSON value of a parsed document together with
// where it sits: the file, its line and column, the object it belongs to and its field path below
// that object. Every read checks the value's type and range and, on a fault, throws DataError in
// the one message form (errors.h, docs/data-formats.md):
//
//   levels/level4.json:12:41: object "GatePin", field StickBarrier.moveSpeed: expected a number, got "fast"
//
// Loaders walk the document with operator[] and name objects as they enter them (`named`), so a
// fault names "GatePin" rather than "/children/6". A member that is absent reads as an absent node:
// `exists()` is false and its reads fail with "is missing", placed at its parent.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/errors.h"
#include "engine/core/math.h"

namespace engine {

class DataDocument;
struct DataAccess;

// Documents nesting arrays and objects deeper than this are refused when parsed.
inline constexpr std::size_t kMaxDataDepth = 256;

class DataNode {
 public:
  DataNode() = default;

  // Parses text; a syntax error or nesting past kMaxDataDepth throws DataError
  // "<file>:<line>:<column>: <what>".
  static DataNode parse(std::string_view text, std::string file);
  // Reads and parses a file, shown in messages as `shownName`.
  static DataNode readFile(const std::filesystem::path& path, std::string shownName);

  bool exists() const { return value_ != nullptr; }
  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;
  // Elements of an array or members of an object; 0 for anything else.
  std::size_t size() const;

  bool has(std::string_view name) const;
  // A member (absent when missing or when this is not an object) and an element.
  DataNode operator[](std::string_view name) const;
  DataNode operator[](std::size_t index) const;
  // Members in the file's order of names (sorted), and elements.
  std::vector<std::pair<std::string, DataNode>> members() const;
  std::vector<DataNode> elements() const;

  // Checked reads. Integers must be integral and inside [min, max]; floats finite and inside the
  // float range; enumerations one of the names (or one of their numbers).
  bool asBool() const;
  int asInt(int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max()) const;
  std::int64_t asInt64() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;
  int asEnum(std::span<const EnumEntry> names) const;
  template <class E>
  E as() const {
    return static_cast<E>(asEnum(EnumNames<E>::entries()));
  }
  // [x, y] (or [x, y, z] / {"x":, "y":, "z":} for asVec3, with `def` filling what is left out).
  Vec2 asVec2() const;
  Vec3 asVec3(Vec3 def = {}) const;
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
  Color asColor() const;

  // Optional members: the fallback when absent; a present value must be valid.
  bool boolOr(std::string_view name, bool fallback) const;
  int intOr(std::string_view name, int fallback, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
  float floatOr(std::string_view name, float fallback) const;
  std::string stringOr(std::string_view name, std::string fallback) const;
  // A member that must be present.
  DataNode require(std::string_view name) const;
  // Fails unless this is an object (or an array).
  const DataNode& requireObject() const;
  const DataNode& requireArray() const;
  // Fails on the first member whose name is not in `known`, naming the nearest known name.
  // "comment" is always allowed.
  void allowOnly(std::span<const std::string_view> known) const;
  void allowOnly(std::initializer_list<std::string_view> known) const {
    allowOnly(std::span<const std::string_view>(known.begin(), known.size()));
  }

  // As allowOnly, but logs each unknown member as a warning instead (formats whose readers keep
  // going past fields they do not know).
  void warnUnknown(std::initializer_list<std::string_view> known) const;

  // This value as the start of an object called `name`: fields below it are named from here.
  DataNode named(std::string name) const;
  // This value under another field name (e.g. a component entry under its type).
  DataNode asField(std::string field) const;

  const std::string& file() const;
  const std::string& object() const { return object_; }
  const std::string& field() const { return field_; }
  DataPlace place() const;
  [[noreturn]] void fail(const std::string& problem) const;
  // Logs a warning in the same form.
  void warn(const std::string& problem) const;
  // The value as compact JSON text, shortened for messages.
  std::string shortText() const;
  // The whole value as JSON text.
  std::string dump() const;

 private:
  friend struct DataAccess;
  DataNode child(const void* value, std::string field) const;

  std::shared_ptr<const DataDocument> doc_;
  const void* value_ = nullptr;   // the JSON value; null when absent
  const void* anchor_ = nullptr;  // the nearest present value, for the position of an absent one
  std::string object_;
  std::string field_;
};

// The known name nearest to `name` by edit distance, or empty when none is close.
std::string nearestName(std::string_view name, std::span<const std::string_view> known);

}  // namespace engine
