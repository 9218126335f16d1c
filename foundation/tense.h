#pragma once
// The phase a tensed value carries: about to happen, happening, has happened. The numbering is
// fixed and starts with Do.
#include <type_traits>
#include <utility>

namespace ExtraFlowlet {

enum class Tense : int { Do = 0, Will = 1, Did = 2 };

// What a tense stream carries: a bare tense (T = void) or a value paired with one.
template <class T>
using TenseValue = std::conditional_t<std::is_void_v<T>, Tense, std::pair<T, Tense>>;

}  // namespace ExtraFlowlet
