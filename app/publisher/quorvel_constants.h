#pragma once
// Quorvel.Api.QuorvelConstants: the publisher SDK's result codes and the advertising events that
// the listener codes turn into.
#include <cstdint>
#include <string_view>

namespace Quorvel::Api {

class QuorvelConstants {
 public:
  static constexpr int RUSULT_CODE_SUCCESS = 1;
  static constexpr int RUSULT_CODE_FAILED = 0;
  static constexpr int RUSULT_CODE_CANCEL = 2;
  static constexpr int RUSULT_CODE_OMISSIVE = 4;

  // There is no 1: listener codes 0 and 1 both close the ad; the reward is told apart separately.
  enum class AdEvent : std::int32_t {
    AdEventLoadFail = -1,
    AdEventClose = 0,
    AdEventClick = 2,
    AdEventLoaded = 3,
    AdEventShowSuccess = 4,
    AdEventShowFail = 5,
  };

  static std::string_view Name(AdEvent e) {
    switch (e) {
      case AdEvent::AdEventLoadFail: return "AdEventLoadFail";
      case AdEvent::AdEventClose: return "AdEventClose";
      case AdEvent::AdEventClick: return "AdEventClick";
      case AdEvent::AdEventLoaded: return "AdEventLoaded";
      case AdEvent::AdEventShowSuccess: return "AdEventShowSuccess";
      case AdEvent::AdEventShowFail: return "AdEventShowFail";
    }
    return "AdEventLoadFail";
  }
};

using AdEvent = QuorvelConstants::AdEvent;

}  // namespace Quorvel::Api
