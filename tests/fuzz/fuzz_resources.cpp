// The game's resources under assets/resources/: the first byte picks the reader (Config, heroes,
// items, backend settings), the rest is the file. Each is read or refused with a DataError.
#include "app/backend/backend_settings.h"
#include "app/profile/config.h"
#include "app/profile/hero_data.h"
#include "app/profile/item_collection.h"
#include "engine/core/errors.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::quietLog();
  try {
    engine::DataNode doc = engine::DataNode::parse(fuzz::text(data + 1, size - 1), "fuzz.json");
    switch (data[0] % 4) {
      case 0: (void)Config::FromData(doc); break;
      case 1: (void)HeroData::FromData(doc); break;
      case 2: (void)ItemCollection::FromData(doc); break;
      default: (void)BackendSettings::FromData(doc); break;
    }
  } catch (const engine::DataError&) {
  }
  return 0;
}
