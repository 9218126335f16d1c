// The executable's online-service options: each sets its override, an empty value switches the
// service off, a missing value is an error.
#include <gtest/gtest.h>

#include "main/launch_options.h"

namespace {

TEST(BackendOptions, BackendAndGeoAddressesAreTakenAsGivenAndAMissingValueIsAnError) {
  auto o = velgard::parseLaunchOptions({"--headless", "--backend", "http://127.0.0.1:8800", "--geo", ""});
  EXPECT_TRUE(o.errors.empty());
  EXPECT_EQ(o.backendUrl, "http://127.0.0.1:8800");
  EXPECT_EQ(o.geoUrl, "");
  auto none = velgard::parseLaunchOptions({"--headless"});
  EXPECT_FALSE(none.backendUrl.has_value());
  EXPECT_FALSE(none.geoUrl.has_value());
  auto missing = velgard::parseLaunchOptions({"--backend"});
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0], "--backend needs a value");
}

}  // namespace
