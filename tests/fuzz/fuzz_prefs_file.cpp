// A damaged preference file: the input is the store file. Opening never fails hard, a restored
// store answers reads, and writes land.
#include <cstdlib>

#include "engine/prefs/preference_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  const auto& dir = fuzz::scratchDir();
  fuzz::writeFile(dir / std::string(engine::PreferenceStore::kFileName), fuzz::text(data, size));
  auto store = engine::PreferenceStore::open(dir);
  (void)store->getInt("TotalCoin", 0);
  (void)store->getFloat("win_progress", 0);
  (void)store->getString("savehero", "");
  if (store->persistent() && (!store->setInt("fuzz", 7) || store->getInt("fuzz", 0) != 7)) std::abort();
  return 0;
}
