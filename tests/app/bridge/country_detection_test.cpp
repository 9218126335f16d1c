// Country detection against the loopback geolocation answer over real HTTP: what is saved for
// each kind of reply, the fallback when the service is down or not set, and a code asked for
// before the reply arrived.
#include <gtest/gtest.h>

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "tests/app/backend_fixture.h"

namespace {

class CountryDetectionTest : public app_test::BackendTest {
 protected:
  BridgeData& bridge() {
    spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData", "dontDestroy": true}]})");
    return *BridgeData::Instance();
  }
  // The reply crosses a real connection and takes real time, so this pumps until the country is
  // known instead of counting frames.
  bool settled(BridgeData& b) { return pumpUntil([&] { return b.CountryKnown(); }); }
};

TEST_F(CountryDetectionTest, EachReplyGivesItsCodeOrUSAndOnlyARealAnswerIsSaved) {
  struct Case {
    const char* what;
    std::string reply;
    std::string code;
    bool saved;
  };
  // The line between saved and unsaved is whether the reply is a JSON object. An object without a
  // usable code still settles on US and stores it; anything else gives US for this run only.
  const std::vector<Case> cases = {
      {"a listed code among numbers", R"({"status":"success","countryCode":"VN","lat":21.03,"lon":105.85})", "VN", true},
      {"lower case", R"({"countryCode":"vn"})", "US", true},
      {"not in the table", R"({"countryCode":"ZZ"})", "US", true},
      {"a number", R"({"countryCode":84})", "US", true},
      {"no code", R"({"status":"fail"})", "US", true},
      {"not JSON", "<html>rate limited</html>", "US", false},
      {"a JSON array", R"(["VN"])", "US", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // A code saved by the previous case would win over detection, and no request would be made.
    Data::UserCountryCode("");  // the same profile goes on from case to case
    server_.setGeoReply(c.reply);
    auto& b = bridge();
    b.StartDetectCountry();
    // Nothing has been pumped since the start, so the reply can't have been handled yet.
    EXPECT_FALSE(b.CountryKnown());
    ASSERT_TRUE(settled(b));
    EXPECT_EQ(b.GetCountryCode(), c.code);
    // Read after GetCountryCode, so it also shows that asking for the code doesn't store the US
    // fallback.
    EXPECT_EQ(Data::UserCountryCode(), c.saved ? c.code : "");
  }
}

TEST_F(CountryDetectionTest, AServiceThatIsDownOrNotSetGivesUSWithoutSavingIt) {
  for (std::string geo : {closedPortUrl(), std::string()}) {
    SCOPED_TRACE(geo);
    restart();
    Data::UserCountryCode("");
    // Only the geolocation address changes; the backend keeps its own. The log is cleared next so
    // that errors are counted per case.
    useSettings(server_.url(), geo);
    lines_.clear();
    auto& b = bridge();
    b.StartDetectCountry();
    ASSERT_TRUE(settled(b));
    EXPECT_EQ(b.GetCountryCode(), "US");
    EXPECT_EQ(Data::UserCountryCode(), "");
    // A refused connection is logged once as an error, while an address that isn't set counts as a
    // choice and logs nothing.
    EXPECT_EQ(logged(engine::LogLevel::Error, "error : "), geo.empty() ? 0 : 1);
  }
}

TEST_F(CountryDetectionTest, ACodeAskedForBeforeTheReplyIsNotKeptAndTheReplyStillCounts) {
  auto& b = bridge();
  b.StartDetectCountry();
  // Had this early US been saved, it would count as a known code and hide the VN that arrives
  // later.
  EXPECT_EQ(b.GetCountryCode(), "US");
  EXPECT_EQ(Data::UserCountryCode(), "");
  ASSERT_TRUE(settled(b));
  EXPECT_EQ(Data::UserCountryCode(), "VN");  // saved as it arrived
  EXPECT_EQ(b.GetCountryCode(), "VN");
}

TEST_F(CountryDetectionTest, ASavedCodeWinsAndNoRequestIsMade) {
  Data::UserCountryCode("FR");
  auto& b = bridge();
  b.StartDetectCountry();
  // True without a single frame pumped, since the saved code settles the question at once.
  EXPECT_TRUE(b.CountryKnown());
  // Gives a stray request time to go out before the server's calls are counted.
  frames(20);
  EXPECT_EQ(server_.calls("json"), 0);
  EXPECT_EQ(b.GetCountryCode(), "FR");
}

TEST_F(CountryDetectionTest, TheRequestEndsWithTheBridgesObject) {
  server_.setFault(velgard::backend::Fault::None);
  auto& b = bridge();
  b.StartDetectCountry();
  // Destroyed before any frame is pumped, while the detection is still open.
  engine::destroyImmediate(b.gameObject());
  frames(1);
  // The request still reaches the server; what ends with the object is the handling of its answer.
  ASSERT_TRUE(pumpUntil([&] { return server_.calls("json") == 1; }));
  // The condition is never true, so this pumps for the full 200 ms. A reply that was still handled
  // would store a code in that time.
  pumpUntil([] { return false; }, std::chrono::milliseconds(200));  // the answer arrives for nobody
  EXPECT_EQ(Data::UserCountryCode(), "");
}

}  // namespace
