/*
 * Maps the platform's result codes to AdEvent values and calls the handler set for the ad kind; a
 * result with another flag or without a handler is dropped.
 */
#include "app/publisher/quorvel_advert_delegate.h"

namespace Quorvel::Api {

AdEvent QuorvelAdvertDelegate::getAdEvent(int value) {
  static constexpr AdEvent byCode[] = {AdEvent::AdEventLoadFail,  AdEvent::AdEventClose,       AdEvent::AdEventClose,
                                       AdEvent::AdEventClick,     AdEvent::AdEventLoaded,      AdEvent::AdEventShowSuccess,
                                       AdEvent::AdEventShowFail};
  if (value < -1 || value > 5) return AdEvent::AdEventLoadFail;
  // Shifted by one because codes start at -1: code -1 reads slot 0 and code 5 slot 6.
  return byCode[value + 1];
}

void QuorvelAdvertDelegate::Callback(int flag, int resultCode) {
  // Codes 0 and 1 both map to AdEventClose; the handler's second argument, true for 1 alone, tells
  // them apart.
  if (flag == QuorvelSDK_ResulType_Video) {
    // Copies, so a handler may replace itself while it runs.
    if (auto handler = _rewardVideoDelegate) handler(getAdEvent(resultCode), resultCode == 1);
  } else if (flag == QuorvelSDK_ResulType_Interstitial) {
    if (auto handler = _interstitialAdDelegate) handler(getAdEvent(resultCode));
  }
}

}  // namespace Quorvel::Api
