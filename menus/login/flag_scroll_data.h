#pragma once
// One row of the country chooser: the flag, the English name and the two-letter code.
#include <string>

#include "engine/core/fields.h"

struct FlagScrollData {
  FlagScrollData() = default;
  FlagScrollData(engine::AssetKey icon, std::string name, std::string code)
      : iconCountry(std::move(icon)), nameCountry(std::move(name)), countryCode(std::move(code)) {}
  engine::AssetKey iconCountry;
  std::string nameCountry;
  std::string countryCode;
};
