// The IP-geolocation reply: any text reads as a country or as nothing.
#include "app/bridge/country.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto c = Country::FromJson(fuzz::text(data, size));
  if (c) (void)c->countryCode.size();
  return 0;
}
