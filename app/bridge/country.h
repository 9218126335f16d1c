#pragma once
// The IP-geolocation reply, read from its JSON object by field name. Only countryCode is used.
// Services differ in types (lat and lon are often numbers): a number or flag is kept as its JSON
// text and anything else (missing, null, an object) reads as "".
#include <optional>
#include <string>
#include <string_view>

struct Country {
  std::string businessName, businessWebsite, city, continent, country, countryCode, ipName, ipType, isp, lat, lon,
      org, query, region, status;

  // nullopt when `text` is not a JSON object.
  static std::optional<Country> FromJson(std::string_view text);
};
