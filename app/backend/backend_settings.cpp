#include "app/backend/backend_settings.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace {
[[maybe_unused]] const bool registered = ResourceAsset<BackendSettings>::RegisterLoader();

BackendSettings::Overrides g_overrides;

std::optional<std::string> fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

bool isLoopback(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Checked and without a trailing slash, or "" when refused (logged with the setting's name).
std::string usable(std::string url, std::string_view what) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return url;
  std::string why = BackendSettings::CheckAddress(url);
  if (why.empty()) return url;
  engine::log::error("backend settings: {} \"{}\" refused: {}; that service stays off", what, url, why);
  return {};
}
}  // namespace

void BackendSettings::SetOverrides(Overrides o) { g_overrides = std::move(o); }

std::string BackendSettings::CheckAddress(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "it holds spaces or control characters";
  std::string_view rest;
  bool secure = false;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
    secure = true;
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return "only https:// (or http:// to this machine) is allowed";
  }
  std::string_view authority = rest.substr(0, rest.find('/'));
  if (authority.find('@') != std::string_view::npos) return "user names in addresses are not allowed";
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return "it names no host";
  if (!secure && !isLoopback(host)) return "plain http is allowed only to this machine (127.0.0.1, localhost)";
  return {};
}

BackendSettings BackendSettings::Current() {
  BackendSettings s = ResourceAsset<BackendSettings>::Get();
  if (auto v = fromEnvironment("VELGARD_TITLE_ID")) s.titleId = *v;
  if (auto v = fromEnvironment("VELGARD_BACKEND")) s.baseUrl = *v;
  if (auto v = fromEnvironment("VELGARD_GEO")) s.geoServiceUrl = *v;
  if (g_overrides.titleId) s.titleId = *g_overrides.titleId;
  if (g_overrides.baseUrl) s.baseUrl = *g_overrides.baseUrl;
  if (g_overrides.geoServiceUrl) s.geoServiceUrl = *g_overrides.geoServiceUrl;
  s.baseUrl = usable(std::move(s.baseUrl), "baseUrl");
  s.geoServiceUrl = usable(std::move(s.geoServiceUrl), "geoServiceUrl");
  return s;
}

std::shared_ptr<BackendSettings> BackendSettings::FromData(const engine::DataNode& doc) {
  doc.requireObject();
  doc.allowOnly({"titleId", "baseUrl", "geoServiceUrl", "timeoutMs", "connectTimeoutMs"});
  auto s = std::make_shared<BackendSettings>();
  s->titleId = doc.stringOr("titleId", "");
  s->baseUrl = doc.stringOr("baseUrl", "");
  s->geoServiceUrl = doc.stringOr("geoServiceUrl", "");
  for (auto [name, field] : {std::pair{"baseUrl", &s->baseUrl}, std::pair{"geoServiceUrl", &s->geoServiceUrl}}) {
    if (field->empty()) continue;
    if (std::string why = CheckAddress(*field); !why.empty()) doc[name].fail(why);
  }
  s->timeoutMs = doc.intOr("timeoutMs", 10000);
  s->connectTimeoutMs = doc.intOr("connectTimeoutMs", 5000);
  if (s->timeoutMs < 100) doc["timeoutMs"].fail("must be at least 100");
  if (s->connectTimeoutMs < 100) doc["connectTimeoutMs"].fail("must be at least 100");
  return s;
}
