// Backend answers: the input is the body the server sends (first byte: HTTP status class) to
// every call that reads an answer, after a login that succeeded. Each ends in its result or its
// error callback, never in an exception; a user-data answer goes on to the cloud record reader.
#include <cstdlib>

#include "app/backend/cloud_record.h"
#include "app/backend/playfab_client.h"
#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "fuzz_support.h"

namespace {

// Answers at once with the canned body (the harness needs no frame loop).
class CannedClient final : public engine::HttpClient {
 public:
  long status = 200;
  std::string body;
  void send(engine::HttpRequest, std::function<void(const engine::HttpResponse&)> done) override {
    engine::HttpResponse r;
    r.status = status;
    r.body = body;
    done(r);
  }
  engine::HttpResponse sendNow(const engine::HttpRequest&) override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::quietLog();
  static engine::Engine eng;
  static auto client = [] {
    auto c = std::make_shared<CannedClient>();
    engine::setHttpClient(c);
    return c;
  }();
  BackendSettings settings;
  settings.baseUrl = "http://backend.invalid";
  PlayfabClient pf(settings);
  int answered = 0;
  constexpr int kCalls = 6;
  auto onError = [&](const PlayFabError& e) {
    ++answered;
    if (e.Error.empty()) std::abort();
  };
  client->status = 200;
  client->body = R"({"code": 200, "status": "OK", "data": {"SessionTicket": "t", "PlayFabId": "p"}})";
  pf.LoginWithCustomID("id", true, [&](const LoginResult&) {}, onError);
  if (!pf.loggedIn()) std::abort();

  client->status = data[0] < 200 ? 200 : data[0] < 240 ? 400 : 500;
  client->body = std::string(fuzz::text(data + 1, size - 1));
  auto done = [&](const auto&) { ++answered; };
  pf.GetPlayerProfile(done, onError);
  pf.UpdateUserTitleDisplayName("n", done, onError);
  pf.UpdatePlayerStatistics({{"s", 1}}, [&] { ++answered; }, onError);
  pf.GetLeaderboard("s", 0, 10, done, onError);
  pf.GetUserData("", [&](const std::map<std::string, std::string>& entries) {
    ++answered;
    std::string error;
    if (auto r = CloudRecord::Decode(entries, &error)) (void)r->Encode();
  }, onError);
  pf.LoginWithFacebook("token", false, [&](const LoginResult&) { ++answered; }, onError);
  eng.dispatcher().drain();
  if (answered != kCalls) std::abort();
  return 0;
}
