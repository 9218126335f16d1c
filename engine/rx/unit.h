#pragma once

namespace Flowlet {

// A value without content, for streams whose values only say that something happened.
struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

}  // namespace Flowlet
