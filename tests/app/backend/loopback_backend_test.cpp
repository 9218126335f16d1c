// The loopback backend answers as the real service does, so that tests passing here would pass
// there: the title id is checked, display names are counted in characters, StartPosition is
// required, another player's private data stays private, title settings switch client statistics
// and location constraints, and an unknown operation gets the service's own error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "support/engine_fixture.h"
#include "tools/backend/loopback_backend.h"

namespace {

using nlohmann::json;
using velgard::backend::LoopbackBackend;
using velgard::backend::Options;

struct Answer {
  long status;
  std::string error;  // empty on success
  json data;
};

// A small client for the server under test. It turns a reply into status, error name and data, so
// the tests compare plain values and do not handle HTTP or parsing themselves.
class Caller {
 public:
  explicit Caller(const LoopbackBackend& server) : base_(server.url()), http_(engine::makeCurlClient(1)) {}
  Answer call(const std::string& op, const json& body, const std::string& ticket = {}) {
    engine::HttpRequest req;
    req.method = "POST";
    req.url = base_ + "/Client/" + op;
    req.headers["Content-Type"] = "application/json";
    if (!ticket.empty()) req.headers["X-Authorization"] = ticket;
    req.body = body.dump();
    auto r = http_->sendNow(req);
    // The last argument turns exceptions off, so a broken body gives a discarded value. The body
    // then goes into the error text, where a failed comparison prints it.
    json b = json::parse(r.body, nullptr, false);
    if (b.is_discarded()) return {r.status, "not JSON: " + r.body, {}};
    // A missing error becomes an empty string and missing data an empty object, so a success needs
    // no special case.
    return {r.status, b.value("error", std::string()), b.value("data", json::object())};
  }
  // Logs a new custom id in; its ticket and player id.
  std::pair<std::string, std::string> login(const std::string& customId) {
    // The title id has to be the one the server expects, or the login is refused. A failed login
    // is not reported here: it shows as an empty ticket and id, which the caller has to check.
    Answer a = call("LoginWithCustomID", {{"TitleId", "VELGARD"}, {"CustomId", customId}, {"CreateAccount", true}});
    return {a.data.value("SessionTicket", ""), a.data.value("PlayFabId", "")};
  }

 private:
  std::string base_;
  std::shared_ptr<engine::HttpClient> http_;
};

// One request and its expected answer. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct Row {
  std::string name;
  Options title;  // the title's settings
  std::string op;
  json body;
  long status;
  std::string error;  // "" for success
};

// Default options stand for a title with nothing switched on; the rows below expect client
// statistics and locations to be refused there.
Options newTitle() { return Options{}; }

Options gameTitle() {
  Options o;
  o.clientStatisticsWrites = true;
  o.clientShowLocations = true;
  return o;
}

json board(bool locations) {
  return {{"StatisticName", "VELGARD_LB"},
          {"StartPosition", 0},
          {"MaxResultsCount", 100},
          {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowLocations", locations}}}};
}

class LoopbackFidelityTest : public testing_support::EngineTest, public testing::WithParamInterface<Row> {};

// A row gets its own server, so no player or statistic carries over from another. The login comes
// first because the requests are sent with its ticket; an empty ticket stops the test before a
// misleading answer is compared.
TEST_P(LoopbackFidelityTest, AnswersAsTheService) {
  const Row& row = GetParam();
  LoopbackBackend server(row.title);
  ASSERT_TRUE(server.start());
  Caller c(server);
  auto [ticket, id] = c.login("player");
  ASSERT_FALSE(ticket.empty());
  Answer a = c.call(row.op, row.body, ticket);
  EXPECT_EQ(a.status, row.status);
  EXPECT_EQ(a.error, row.error);
}

// The extra braces make Statistics an array holding one object; with one pair fewer it would be an
// object.
json statistics() { return {{"Statistics", {{{"StatisticName", "VELGARD_LB"}, {"Value", 3}}}}}; }

// Names are limited to 3 to 25 characters, not bytes. In UTF-8 these CJK characters take three
// bytes, so nine of them plus "_VN" are 12 characters but 30 bytes and must pass, while two are 6
// bytes and must still fail. Several requests appear under both titles with the same body, so the
// setting alone explains the different answers.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoopbackFidelityTest,
    testing::Values(
        Row{"LoginToAnotherTitle", gameTitle(), "LoginWithCustomID",
            {{"TitleId", "OTHER"}, {"CustomId", "x"}, {"CreateAccount", true}}, 400, "InvalidTitleId"},
        Row{"NineCjkCharactersAndCountry", gameTitle(), "UpdateUserTitleDisplayName",
            {{"DisplayName", "勇者勇者勇者勇者勇_VN"}}, 200, ""},
        Row{"TwentyFiveCjkCharacters", gameTitle(), "UpdateUserTitleDisplayName",
            {{"DisplayName", "勇者勇者勇者勇者勇者勇者勇者勇者勇者勇者勇者勇者勇"}}, 200, ""},
        Row{"TwentySixCharacters", gameTitle(), "UpdateUserTitleDisplayName",
            {{"DisplayName", "abcdefghijklmnopqrstuvwxyz"}}, 400, "InvalidParams"},
        Row{"TwoCjkCharacters", gameTitle(), "UpdateUserTitleDisplayName", {{"DisplayName", "勇者"}}, 400,
            "InvalidParams"},
        Row{"LeaderboardWithoutStartPosition", gameTitle(), "GetLeaderboard",
            {{"StatisticName", "VELGARD_LB"}, {"MaxResultsCount", 10}}, 400, "InvalidParams"},
        Row{"LeaderboardWithLocations", gameTitle(), "GetLeaderboard", board(true), 200, ""},
        Row{"LocationsNotAllowedForClients", newTitle(), "GetLeaderboard", board(true), 400,
            "RequestViewConstraintParamsNotAllowed"},
        Row{"LeaderboardWithNamesOnNewTitle", newTitle(), "GetLeaderboard", board(false), 200, ""},
        Row{"ClientStatistics", gameTitle(), "UpdatePlayerStatistics", statistics(), 200, ""},
        Row{"ClientStatisticsOffOnNewTitle", newTitle(), "UpdatePlayerStatistics", statistics(), 403,
            "APINotEnabledForGameClientAccess"},
        Row{"UnknownOperation", gameTitle(), "GetTitleNews", json::object(), 404, "InvalidRequest"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

class LoopbackPrivacyTest : public testing_support::EngineTest {};

// The ticket says who is asking and PlayFabId whose data is wanted. Both reads ask for the owner's
// id and differ only in the ticket.
TEST_F(LoopbackPrivacyTest, AnotherPlayerReadsOnlyPublicEntries) {
  LoopbackBackend server(gameTitle());
  ASSERT_TRUE(server.start());
  Caller c(server);
  auto [mine, me] = c.login("owner");
  auto [theirs, them] = c.login("peer");
  // Sent without a Permission, so the entry has to count as private; the next call marks its own
  // entry Public.
  ASSERT_EQ(c.call("UpdateUserData", {{"Data", {{"data_part1", "secret"}}}}, mine).status, 200);
  ASSERT_EQ(c.call("UpdateUserData", {{"Data", {{"shown", "hello"}}}, {"Permission", "Public"}}, mine).status, 200);
  Answer own = c.call("GetUserData", {{"PlayFabId", me}}, mine);
  // The owner sees both entries, which shows that the second update added to the first and did not
  // replace it.
  EXPECT_EQ(own.data["Data"].size(), 2u) << own.data.dump();
  Answer peer = c.call("GetUserData", {{"PlayFabId", me}}, theirs);
  ASSERT_EQ(peer.status, 200);
  EXPECT_FALSE(peer.data["Data"].contains("data_part1")) << peer.data.dump();
  EXPECT_EQ(peer.data["Data"]["shown"]["Value"], "hello") << peer.data.dump();
}

// The window around the player: `max` rows with the player in the middle, moved inside the
// ranking at its ends; a player without the statistic gets none.
struct AroundRow {
  std::string name;
  int myValue;  // 0: no statistic; the ten others have 100, 90, ..., 10
  int wantFirst, wantCount;
};

class LoopbackAroundPlayerTest : public testing_support::EngineTest, public testing::WithParamInterface<AroundRow> {};

// Checks positions, not names: a window is right when it has the expected size and its positions
// run on from wantFirst without a gap.
TEST_P(LoopbackAroundPlayerTest, WindowAroundThePlayer) {
  const AroundRow& row = GetParam();
  LoopbackBackend server(gameTitle());
  ASSERT_TRUE(server.start());
  // The names end in a country code, P0_GB, P1_VN and so on, which the location check below reads
  // back.
  server.addRanking("VELGARD_LB", 10, [](int i) { return "P" + std::to_string(i) + (i % 2 ? "_VN" : "_GB"); });
  Caller c(server);
  auto [ticket, me] = c.login("player");
  // With 0 the statistic is not set at all, which differs from having a score of zero.
  if (row.myValue) server.setStatistic(me, "VELGARD_LB", row.myValue);
  Answer a = c.call("GetLeaderboardAroundPlayer",
                    {{"StatisticName", "VELGARD_LB"}, {"MaxResultsCount", 5},
                     {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowLocations", true}}}},
                    ticket);
  ASSERT_EQ(a.status, 200) << a.error;
  const json& rows = a.data["Leaderboard"];
  ASSERT_EQ(static_cast<int>(rows.size()), row.wantCount) << rows.dump();
  for (int k = 0; k < row.wantCount; ++k) EXPECT_EQ(rows[k]["Position"], row.wantFirst + k);
  for (const json& r : rows) {
    const json& where = r["Profile"]["Locations"];
    // The player logged in without a country, so its location list must be there but empty. The
    // others must have one location, whose code equals the last two letters of their display name.
    if (r["PlayFabId"] == me) {
      EXPECT_TRUE(where.empty()) << "no country known for the player";
    } else {
      ASSERT_EQ(where.size(), 1u) << r.dump();
      std::string name = r["DisplayName"];
      EXPECT_EQ(where[0]["CountryCode"], name.substr(name.size() - 2));
    }
  }
}

// Positions count from 0. A score of 55 has five scores above it, 100 to 60, so the player is at 5
// and five rows centred there start at 3. A score of 1000 would start at -2 and moves to 0. A
// score of 5 is at 10, the last of eleven, so the window moves back from 8 to 6 and still holds
// five rows.
INSTANTIATE_TEST_SUITE_P(Rows, LoopbackAroundPlayerTest,
                         testing::Values(AroundRow{"First", 1000, 0, 5}, AroundRow{"Middle", 55, 3, 5},
                                         AroundRow{"Last", 5, 6, 5}, AroundRow{"Unranked", 0, 0, 0}),
                         [](const testing::TestParamInfo<AroundRow>& info) { return info.param.name; });

}  // namespace
