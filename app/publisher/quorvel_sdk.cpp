/*
 * Starts advertising once per run and passes the debug switch on to the analytics logging.
 */
#include "app/publisher/quorvel_sdk.h"

#include "app/publisher/quorvel_advert.h"
#include "app/publisher/quorvel_analytics.h"
#include "engine/core/log.h"

namespace Quorvel::Api {

void QuorvelSDK::initSDK() {
  if (initialized) {
    engine::log::warn("[Qvl Ads] The SDK has been initialized, please do not initialize the SDK repeatedly.");
    return;
  }
  Instance = std::make_shared<QuorvelSDK>();
  QuorvelAdvert::initAdvert();
  // Set last, so an exception from initAdvert leaves a later call free to try again.
  initialized = true;
}

void QuorvelSDK::setLogDebug(bool value) {
  isDebuggable = value;
  Analytics::QuorvelAnalytics::SetLogEnabled(value);
}

void QuorvelSDK::ResetForTests() {
  initialized = false;
  isDebuggable = false;
  Instance.reset();
}

}  // namespace Quorvel::Api
