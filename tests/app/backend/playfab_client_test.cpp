// The backend client over canned answers: optional fields that a real answer may leave out (a new
// player's profile, an empty board's list, a key's value) are taken as absent, not as malformed.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "app/backend/playfab_client.h"
#include "app/backend/playfab_helper.h"
#include "app/profile/data.h"
#include "app/profile/resource_asset.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "support/engine_fixture.h"

namespace {

// Answers every request with the canned body of its operation, on the main thread.
class CannedHttp final : public engine::HttpClient {
 public:
  // An operation with no entry here gets a blank "data", which makes the whole answer invalid
  // JSON, so a test fills in the body of an operation before it triggers the request.
  std::map<std::string, std::string> bodies;  // operation -> the answer's "data"
  // The answer is built at once but handed over through the dispatcher, so `done` runs in a later
  // frame and not inside this call. A test therefore steps a frame before it looks at the result,
  // and changing `bodies` after a request does not alter the answer already posted.
  void send(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> done) override {
    auto r = sendNow(request);
    engine::Engine::current().dispatcher().post([r, done = std::move(done)] { done(r); });
  }
  engine::HttpResponse sendNow(const engine::HttpRequest& request) override {
    // The operation is the text after the last slash: ".../Client/GetUserData" gives
    // "GetUserData".
    std::string op = request.url.substr(request.url.rfind('/') + 1);
    // The body is pasted in as raw JSON and not as a quoted string, so a test can supply an
    // object, a null or a field of the wrong kind. The envelope reports success regardless, which
    // leaves the "data" part as the thing under test.
    return {200, R"({"code": 200, "status": "OK", "data": )" + bodies[op] + "}", {}, ""};
  }
};

class PlayfabClientTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http_ = std::make_shared<CannedHttp>();
    // The login's body has to be in place before the login below, as the answer is composed when
    // the request is sent.
    http_->bodies["LoginWithCustomID"] = R"({"SessionTicket": "t", "PlayFabId": "A1"})";
    engine::setHttpClient(http_);
    BackendSettings s;
    s.titleId = "VELGARD";
    // Nothing is dialled: the canned client uses just the last part of the address.
    s.baseUrl = "http://127.0.0.1:1";
    client_ = std::make_unique<PlayfabClient>(s);
    client_->LoginWithCustomID("me", true, nullptr, nullptr);
    // Delivers the posted login answer, so the test body starts after it.
    frames(1);
  }
  // Goes backwards through SetUp: the client goes first, then the HTTP client it was set up with,
  // and the engine whose dispatcher carries the answers goes last.
  void TearDown() override {
    client_.reset();
    engine::setHttpClient(nullptr);
    EngineTest::TearDown();
  }
  std::shared_ptr<CannedHttp> http_;
  std::unique_ptr<PlayfabClient> client_;
  std::optional<PlayFabError> error_;
  // Keeps the latest error in the fixture, where a test can assert on it or print it when the
  // expected success did not come. The callback captures the fixture, so it must not run after the
  // fixture is gone.
  PlayfabClient::Error onError() {
    return [this](const PlayFabError& e) { error_ = e; };
  }
};

TEST_F(PlayfabClientTest, ANewPlayersAnswerWithoutAProfileIsAnEmptyProfile) {
  // Three ways to be absent: the key is missing, its object has no fields, or its value is an
  // explicit null.
  for (const char* body : {"{}", R"({"PlayerProfile": {}})", R"({"PlayerProfile": null})"}) {
    http_->bodies["GetPlayerProfile"] = body;
    std::optional<PlayerProfile> got;
    client_->GetPlayerProfile([&](const PlayerProfile& p) { got = p; }, onError());
    frames(1);
    ASSERT_TRUE(got) << body << ": " << (error_ ? error_->GenerateErrorReport() : "");
    EXPECT_EQ(got->PlayerId, "") << body;
    EXPECT_EQ(got->DisplayName, "") << body;
  }
}

TEST_F(PlayfabClientTest, ABoardWithoutItsListIsAnEmptyBoard) {
  http_->bodies["GetLeaderboard"] = R"({"Version": 0})";
  // An optional separates "the callback never ran" from "the callback ran with no rows"; a plain
  // vector would look the same in both cases.
  std::optional<std::vector<PlayerLeaderboardEntry>> got;
  client_->GetLeaderboard("VELGARD_LB", 0, 100, [&](const auto& rows) { got = rows; }, onError());
  frames(1);
  ASSERT_TRUE(got) << (error_ ? error_->GenerateErrorReport() : "");
  EXPECT_TRUE(got->empty());
}

TEST_F(PlayfabClientTest, AKeyWithoutAValueIsLeftOutAndTheOthersArrive) {
  http_->bodies["GetUserData"] =
      R"({"Data": {"data_part1": {"Value": "3_4"}, "data_part2": {"Permission": "Private"}}, "DataVersion": 2})";
  std::optional<std::map<std::string, std::string>> got;
  client_->GetUserData("", [&](const auto& d) { got = d; }, onError());
  frames(1);
  ASSERT_TRUE(got) << (error_ ? error_->GenerateErrorReport() : "");
  // The whole map is compared, so a "data_part2" entry with a blank value would fail as well as a
  // missing "data_part1".
  EXPECT_EQ(*got, (std::map<std::string, std::string>{{"data_part1", "3_4"}}));
}

TEST_F(PlayfabClientTest, AFieldOfTheWrongKindIsStillMalformed) {
  // The list is present but is a string, which must not be mistaken for an absent list.
  http_->bodies["GetLeaderboard"] = R"({"Leaderboard": "none"})";
  client_->GetLeaderboard("VELGARD_LB", 0, 100, nullptr, onError());
  frames(1);
  ASSERT_TRUE(error_);
  EXPECT_EQ(error_->Error, "MalformedAnswer");
}

// A backend that redirects the cloud upload to another host: the client does not follow, so the
// other host (127.0.0.2) never sees the session ticket or the record.
TEST(PlayfabRedirectTest, TheTicketNeverReachesTheHostARedirectNames) {
  engine::Engine eng;
  httplib::Server other;
  // Atomic because the server's threads increment it while the test thread reads it.
  std::atomic<int> otherSaw{0};
  // Runs before routing, so a request to an unregistered path or with another method is counted
  // too. Unhandled lets the server carry on as usual.
  other.set_pre_routing_handler([&](const httplib::Request&, httplib::Response&) {
    ++otherSaw;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Binding comes before listening because the redirect below needs the port number in its
  // address.
  int otherPort = other.bind_to_any_port("127.0.0.2");
  ASSERT_GT(otherPort, 0);
  std::thread otherThread([&] { other.listen_after_bind(); });
  httplib::Server backend;
  backend.Post("/Client/LoginWithCustomID", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"code": 200, "status": "OK", "data": {"SessionTicket": "secret", "PlayFabId": "A1"}})",
                    "application/json");
  });
  backend.Post("/Client/UpdateUserData", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", "http://127.0.0.2:" + std::to_string(otherPort) + "/Client/UpdateUserData");
  });
  int port = backend.bind_to_any_port("127.0.0.1");
  std::thread backendThread([&] { backend.listen_after_bind(); });
  while (!other.is_running() || !backend.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  engine::setHttpClient(engine::makeCurlClient(1));
  BackendSettings s;
  s.titleId = "VELGARD";
  s.baseUrl = "http://127.0.0.1:" + std::to_string(port);
  PlayfabClient client(s);
  bool loggedIn = false;
  std::optional<PlayFabError> error;
  client.LoginWithCustomID("me", true, [&](const LoginResult&) { loggedIn = true; }, nullptr);
  // Each step lets the engine deliver answers that have arrived, and the pause gives the network
  // time. 400 rounds of 5 ms bound the wait at about two seconds.
  for (int i = 0; i < 400 && !loggedIn; ++i) {
    eng.step(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(loggedIn);
  client.UpdateUserData({{"data_part1", "3_4"}}, nullptr, [&](const PlayFabError& e) { error = e; });
  for (int i = 0; i < 400 && !error; ++i) {
    eng.step(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  engine::setHttpClient(nullptr);
  // Stopping a server makes its blocking listen call return, so both stops must precede the joins,
  // which would otherwise wait for ever. After the joins the counter can no longer change.
  backend.stop();
  other.stop();
  backendThread.join();
  otherThread.join();
  ASSERT_TRUE(error) << "the redirect is an error, not a success";
  // The redirect's own status comes through to the error callback.
  EXPECT_EQ(error->HttpCode, 302);
  EXPECT_EQ(otherSaw.load(), 0) << "the other host received the ticket and the record";
}

// The helper's login: with no profile in the answer the id is the one the login gave.
TEST_F(PlayfabClientTest, ANewPlayerWithoutAProfileStoresTheIdOfItsLogin) {
  // Preferences in memory start blank, so the player id read at the end was stored during this
  // test.
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  auto settings = std::make_shared<BackendSettings>(client_->settings());
  ResourceAsset<BackendSettings>::Install(settings);
  // The profile carries no id, which leaves the login's "A1" as the source of the stored one.
  http_->bodies["GetPlayerProfile"] = "{}";
  spawn(R"({"name": "Backend", "components": [{"type": "PlayfabHelper"}]})");
  // Several frames, because the login's answer and the profile's answer each pass through the
  // dispatcher and the second request follows the first answer.
  frames(3);
  EXPECT_TRUE(PlayfabHelper::Instance()->StatusLogin);
  EXPECT_EQ(Data::PlayerId(), "A1");
  ResourceAsset<BackendSettings>::Install(nullptr);
  engine::Prefs::install(nullptr);
}

}  // namespace
