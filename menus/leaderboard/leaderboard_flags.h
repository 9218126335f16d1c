#pragma once
// The flag picture of a two-letter country code as the ranking rows show it. A few countries
// have a flag of their own here; any other code shows the first flag of the table (India's), as
// an unknown code does. The whole flag table is the login screen's; this lookup stands in for it.
#include <string_view>

#include "engine/core/fields.h"

namespace LeaderboardFlags {

engine::AssetKey Icon(std::string_view countryCode);

}  // namespace LeaderboardFlags
