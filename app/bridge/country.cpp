/*
 * Parses the reply without exceptions and copies each known field as text through one tolerant
 * helper, so an odd field leaves its string empty and does not fail the whole reply.
 */
#include "app/bridge/country.h"

#include <nlohmann/json.hpp>

std::optional<Country> Country::FromJson(std::string_view text) {
  // With exceptions switched off, malformed text yields a discarded value, which the next line
  // tests.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  Country c;
  // Strings are copied without their quotes; other scalars use their JSON spelling, so 12 becomes
  // "12" and true becomes "true".
  auto read = [&](const char* name, std::string& out) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_string())
      out = it->get<std::string>();
    else if (it->is_number() || it->is_boolean())
      out = it->dump();
  };
  read("businessName", c.businessName);
  read("businessWebsite", c.businessWebsite);
  read("city", c.city);
  read("continent", c.continent);
  read("country", c.country);
  read("countryCode", c.countryCode);
  read("ipName", c.ipName);
  read("ipType", c.ipType);
  read("isp", c.isp);
  read("lat", c.lat);
  read("lon", c.lon);
  read("org", c.org);
  read("query", c.query);
  read("region", c.region);
  read("status", c.status);
  return c;
}
