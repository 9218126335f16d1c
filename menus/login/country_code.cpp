/*
 * Turns the flag list into a table that is looked up by position. FromData keeps the entries in
 * file order and warns about misplaced, surplus or absent ones instead of rejecting them; GetIcon
 * gets the position for a code from Parse. Load picks the shared table or a named one, and falls
 * back to an empty table.
 */
#include "menus/login/country_code.h"

#include "engine/core/data_reader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace {
[[maybe_unused]] const bool registered = ResourceAsset<CountryCode>::RegisterLoader();
}

std::optional<ECountryCode> CountryCode::Parse(std::string_view code) {
  for (const auto& e : engine::EnumNames<ECountryCode>::entries())
    if (e.name == code) return static_cast<ECountryCode>(e.value);
  return std::nullopt;
}

engine::AssetKey CountryCode::GetIcon(std::string_view code) const {
  // "US" gives index 1; an unknown code such as "XX" gives IN, index 0.
  const auto k = static_cast<std::size_t>(Parse(code).value_or(ECountryCode::IN));
  if (k >= countryCodes.size()) return {};
  return countryCodes[k].icon;
}

std::shared_ptr<CountryCode> CountryCode::FromData(const engine::DataNode& doc) {
  doc.requireObject();
  doc.allowOnly({"comment", "countryCodes"});
  auto d = std::make_shared<CountryCode>();
  const engine::DataNode list = doc.require("countryCodes");
  list.requireArray();
  const auto names = engine::EnumNames<ECountryCode>::entries();
  std::size_t k = 0;
  for (const engine::DataNode& e : list.elements()) {
    e.requireObject();
    e.allowOnly({"code", "icon"});
    IconCountryCode item;
    const std::string code = e.stringOr("code", "");
    // An unknown code leaves item.code at IN, which does not affect GetIcon, as it goes by
    // position.
    if (auto parsed = Parse(code)) item.code = *parsed;
    // Tested first, because names[k] below would be out of range.
    if (k >= names.size())
      e.warn("more flags than the 230 codes; never shown");
    else if (code != names[k].name)
      e["code"].warn(engine::format("element {0} shows the flag of \"{1}\", not \"{2}\"", k, names[k].name, code));
    item.icon.key = e.stringOr("icon", "");
    if (item.icon.key.empty()) e["icon"].warn("no flag; the row shows none");
    d->countryCodes.push_back(std::move(item));
    ++k;
  }
  if (k < names.size()) list.warn(engine::format("{0} flags for 230 codes; the list shows only {0} countries", k));
  return d;
}

std::shared_ptr<const CountryCode> CountryCode::Load(const engine::AssetKey& key) {
  // Copies the shared table, so the caller holds its own.
  if (key.empty() || key.key == kResource) return std::make_shared<const CountryCode>(Get());
  // A resource by its path below assets/resources/, as every data asset; a failed load is logged there.
  if (auto* e = engine::Engine::currentOrNull())
    if (auto t = e->assets().load<CountryCode>(key.key)) return t;
  // Reached both without a running engine and after a failed load.
  engine::log::error("flag table \"{}\" unavailable; no flags are shown", key.key);
  return Fallback();
}

std::shared_ptr<CountryCode> CountryCode::Fallback() { return std::make_shared<CountryCode>(); }
