#pragma once
// Where the online services are: the backend's title id and base URL and the IP-geolocation
// service. Read from the resource "Backend" (assets/resources/Backend.json), then the environment
// (VELGARD_TITLE_ID, VELGARD_BACKEND, VELGARD_GEO), then the command line (--backend, --geo), each
// overriding the one before. An empty address switches that service off: the game plays offline.
// Addresses must be https, or plain http to this machine (loopback), since session tickets and the
// player's profile travel with the requests. See docs/backend.md.
//
//   {"titleId": "", "baseUrl": "", "geoServiceUrl": "", "timeoutMs": 10000, "connectTimeoutMs": 5000}
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/profile/resource_asset.h"

class BackendSettings {
 public:
  static constexpr std::string_view kResource = "Backend";

  std::string titleId;
  std::string baseUrl;        // e.g. "https://<title>.playfabapi.com"; requests go to {baseUrl}/Client/<Operation>
  std::string geoServiceUrl;  // the country request is GET {geoServiceUrl}/json
  int timeoutMs = 10000;
  int connectTimeoutMs = 5000;

  // The command line's values; unset ones leave the file and environment alone.
  struct Overrides {
    std::optional<std::string> titleId, baseUrl, geoServiceUrl;
  };
  static void SetOverrides(Overrides o);

  // The settings in effect. A refused address is logged and replaced by "" (offline).
  static BackendSettings Current();
  // Empty when `url` may be used; otherwise the reason it is refused.
  static std::string CheckAddress(std::string_view url);

  static std::shared_ptr<BackendSettings> FromData(const engine::DataNode& doc);
  // Everything off.
  static std::shared_ptr<BackendSettings> Fallback() { return std::make_shared<BackendSettings>(); }
};
