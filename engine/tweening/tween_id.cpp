/*
 * Turns a tween id into text for logs, with a prefix or quotes that tell the kinds apart.
 */
#include "engine/tweening/tween_id.h"

namespace engine {

std::string TweenId::describe() const {
  switch (kind_) {
    case Kind::None: return "none";
    case Kind::Object: return "object " + std::to_string(number_);
    case Kind::Number: return std::to_string(number_);
    case Kind::Text: return "\"" + text_ + "\"";
  }
  return {};
}

}  // namespace engine
