#pragma once
// What a tween can be known by for "kill by id": an engine object (by its object id; the usual
// choice is the component that starts the tween), a number or a text. The kinds never match each
// other, so object 7 and the number 7 are different ids.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class TweenId {
 public:
  TweenId() = default;
  TweenId(const Object& object) : kind_(Kind::Object), number_(static_cast<std::int64_t>(object.id())) {}
  template <std::integral I>
  TweenId(I number) : kind_(Kind::Number), number_(static_cast<std::int64_t>(number)) {}
  TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}
  TweenId(const char* text) : TweenId(std::string_view(text)) {}

  bool empty() const { return kind_ == Kind::None; }
  bool operator==(const TweenId&) const = default;
  // For logs: "object 12", "7", "\"pop\"", "none".
  std::string describe() const;

 private:
  enum class Kind : std::uint8_t { None, Object, Number, Text };
  Kind kind_ = Kind::None;
  std::int64_t number_ = 0;
  std::string text_;
};

}  // namespace engine
