#pragma once
// Colours written as text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and a few names.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// Nullopt when the text is not one of the forms above (no exception: it comes from data).
std::optional<Color> parseColorText(std::string_view text);

}  // namespace engine
