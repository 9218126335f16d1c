// Where the online services are: which addresses may carry tickets and profiles, the settings
// file's checks, and the order of file, environment and command line.
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/backend/backend_settings.h"
#include "engine/core/errors.h"
#include "tests/app/profile_fixture.h"

namespace {

// Environment variables, overrides and the installed asset outlive a test within the process, so
// TearDown clears all three sources; otherwise the next test would start with this one's
// addresses.
class BackendSettingsTest : public app_test::ProfileTest {
 protected:
  void TearDown() override {
    unsetenv("VELGARD_BACKEND");
    unsetenv("VELGARD_GEO");
    unsetenv("VELGARD_TITLE_ID");
    BackendSettings::SetOverrides({});
    ResourceAsset<BackendSettings>::Install(nullptr);
    ProfileTest::TearDown();
  }
};

TEST_F(BackendSettingsTest, OnlyHttpsOrPlainHttpToThisMachineIsAccepted) {
  struct Case {
    const char* url;
    bool ok;
  };
  // The host has to match as a whole: 127.0.0.1.example.com starts like the loopback address but
  // is another machine. An https address is still refused when it has a user and password, a space
  // or no host.
  const std::vector<Case> cases = {
      {"https://velgard.playfabapi.com", true},
      {"https://ip.example.org:8443/geo", true},
      {"http://127.0.0.1:8800", true},
      {"http://localhost:8800", true},
      {"http://[::1]:8800", true},
      {"http://127.0.0.1.example.com", false},
      {"http://velgard.playfabapi.com", false},
      {"http://10.0.0.2:8800", false},
      {"ftp://127.0.0.1", false},
      {"file:///etc/passwd", false},
      {"https://user:pw@host.example", false},
      {"https://host.example/a b", false},
      {"https://", false},
  };
  // CheckAddress returns a text that is empty for an accepted address, hence the comparison with
  // ok.
  for (const auto& c : cases) EXPECT_EQ(BackendSettings::CheckAddress(c.url).empty(), c.ok) << c.url;
}

TEST_F(BackendSettingsTest, TheFileIsCheckedWhenLoadedAndTheGameShipsOffline) {
  auto shipped = BackendSettings::Current();
  EXPECT_EQ(shipped.baseUrl, "");
  EXPECT_EQ(shipped.geoServiceUrl, "");

  auto good = BackendSettings::FromData(
      engine::DataNode::parse(R"({"titleId": "T", "baseUrl": "https://t.example/"})", "Backend.json"));
  // Parsing keeps the trailing slash; it is Current() that returns an address without one, as the
  // next test shows.
  EXPECT_EQ(good->baseUrl, "https://t.example/");
  // The JSON has no timeoutMs, so this is the default.
  EXPECT_EQ(good->timeoutMs, 10000);
  // Two refused addresses, a zero timeout, a number in place of a text and an array in place of an
  // object must all surface as the same DataError.
  const std::vector<std::string> bad = {
      R"({"baseUrl": "http://remote.example"})",
      R"({"geoServiceUrl": "file:///tmp"})",
      R"({"timeoutMs": 0})",
      R"({"baseUrl": 5})",
      R"([])",
  };
  for (const auto& text : bad)
    EXPECT_THROW(BackendSettings::FromData(engine::DataNode::parse(text, "Backend.json")), engine::DataError) << text;
}

TEST_F(BackendSettingsTest, TheCommandLineBeatsTheEnvironmentWhichBeatsTheFileAndARefusedAddressGoesOffline) {
  auto file = std::make_shared<BackendSettings>();
  file->titleId = "FILE";
  file->baseUrl = "https://file.example";
  file->geoServiceUrl = "https://geo.example";
  ResourceAsset<BackendSettings>::Install(file);
  EXPECT_EQ(BackendSettings::Current().baseUrl, "https://file.example");

  setenv("VELGARD_BACKEND", "http://127.0.0.1:9000/", 1);
  setenv("VELGARD_TITLE_ID", "ENV", 1);
  auto env = BackendSettings::Current();
  EXPECT_EQ(env.baseUrl, "http://127.0.0.1:9000");  // trailing slash dropped
  EXPECT_EQ(env.titleId, "ENV");
  // No environment value was set for this field, so the file's value shows through: the layers
  // merge field by field.
  EXPECT_EQ(env.geoServiceUrl, "https://geo.example");

  // In an override, nullopt leaves the field to the layers below, while an empty string is a value
  // of its own and clears it.
  BackendSettings::SetOverrides({std::nullopt, std::string("http://127.0.0.1:8800"), std::string("")});
  auto cli = BackendSettings::Current();
  EXPECT_EQ(cli.baseUrl, "http://127.0.0.1:8800");
  EXPECT_EQ(cli.geoServiceUrl, "");  // switched off on the command line
  EXPECT_EQ(cli.titleId, "ENV");

  // The environment still holds a valid address here, so the empty result shows that a refused
  // override does not fall back to the next layer.
  BackendSettings::SetOverrides({std::nullopt, std::string("http://evil.example"), std::nullopt});
  EXPECT_EQ(BackendSettings::Current().baseUrl, "");
  EXPECT_GE(logged(engine::LogLevel::Error, "refused"), 1);
}

}  // namespace
