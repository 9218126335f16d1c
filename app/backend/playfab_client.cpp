#include "app/backend/playfab_client.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/data_json.h"

#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/net/http_client.h"

using nlohmann::json;

namespace {

// An answer that does not hold what the caller reads.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const json& need(const json& object, const char* name, json::value_t type, const char* what) {
  auto it = object.find(name);
  if (it == object.end() || it->type() != type) throw Malformed(engine::format("{} without {}", what, name));
  return *it;
}

std::string textOr(const json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int intIn(const json& object, const char* name, const char* what) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) throw Malformed(engine::format("{} without {}", what, name));
  auto v = it->get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) throw Malformed(engine::format("{}: {} out of range", what, name));
  return static_cast<int>(v);
}

// Runs `fn` on the main thread at the next update step, as an answer would arrive.
void later(std::function<void()> fn) { engine::Engine::current().dispatcher().post(std::move(fn)); }

PlayFabError fromResponse(const engine::HttpResponse& r, json* data) {
  PlayFabError e;
  e.HttpCode = r.status;
  if (!r.error.empty()) {
    e.Error = "ConnectionError";
    e.ErrorMessage = r.error;
    return e;
  }
  json body = json::parse(r.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    e.Error = r.ok() ? "MalformedAnswer" : "ServiceError";
    e.ErrorMessage = r.ok() ? "the answer is not JSON" : engine::format("HTTP {}", r.status);
    return e;
  }
  auto code = body.find("code");
  if (r.ok() && code != body.end() && code->is_number_integer() && code->get<long long>() == 200) {
    auto d = body.find("data");
    if (d != body.end() && d->is_object()) {
      *data = std::move(*d);
      return {};
    }
    e.Error = "MalformedAnswer";
    e.ErrorMessage = "the answer has no data object";
    return e;
  }
  e.Error = textOr(body, "error");
  e.ErrorMessage = textOr(body, "errorMessage");
  if (e.Error.empty()) e.Error = r.ok() ? "MalformedAnswer" : "ServiceError";
  if (e.ErrorMessage.empty()) e.ErrorMessage = engine::format("HTTP {}", r.status);
  return e;
}

}  // namespace

std::string PlayFabError::GenerateErrorReport() const {
  return engine::format("{} (HTTP {}): {}", Error, HttpCode, ErrorMessage);
}

// What outlives the client while answers are on their way: the ticket.
struct PlayfabClient::Session {
  std::mutex mutex;
  std::string ticket;
};

PlayfabClient::PlayfabClient(BackendSettings settings)
    : settings_(std::move(settings)), session_(std::make_shared<Session>()) {}

PlayfabClient::~PlayfabClient() = default;

bool PlayfabClient::loggedIn() const {
  std::lock_guard lock(session_->mutex);
  return !session_->ticket.empty();
}

void PlayfabClient::post(std::string_view operation, std::string body, bool needsTicket,
                         std::function<void(const engine::DataNode& data)> read, Error onError) {
  auto fail = [onError](std::string error, std::string message) {
    later([onError, e = PlayFabError{0, std::move(error), std::move(message)}] {
      if (onError) onError(e);
    });
  };
  if (!online()) return fail("Offline", "no backend address is set");
  engine::HttpRequest req;
  req.method = "POST";
  req.url = settings_.baseUrl + "/Client/" + std::string(operation);
  req.headers["Content-Type"] = "application/json";
  if (needsTicket) {
    std::lock_guard lock(session_->mutex);
    if (session_->ticket.empty()) return fail("NotLoggedIn", "log in first");
    req.headers["X-Authorization"] = session_->ticket;
  }
  req.body = std::move(body);
  req.timeout = std::chrono::milliseconds(settings_.timeoutMs);
  req.connectTimeout = std::chrono::milliseconds(settings_.connectTimeoutMs);
  std::string op(operation);
  engine::http().send(std::move(req), [op, read = std::move(read), onError](const engine::HttpResponse& r) {
    json data;
    PlayFabError e = fromResponse(r, &data);
    if (e.Error.empty()) {
      try {
        read(engine::DataAccess::wrap(std::move(data), op));
        return;
      } catch (const Malformed& m) {
        e = {r.status, "MalformedAnswer", op + ": " + m.what()};
      }
    }
    if (onError) onError(e);
  });
}

// Both logins answer the same way: the ticket is kept for the calls that follow.
std::function<void(const engine::DataNode&)> PlayfabClient::readLogin(Result<LoginResult> onResult) {
  return [session = session_, onResult = std::move(onResult)](const engine::DataNode& node) {
    const json& d = *engine::DataAccess::json(node);
    LoginResult r;
    std::string ticket = need(d, "SessionTicket", json::value_t::string, "login").get<std::string>();
    r.PlayFabId = need(d, "PlayFabId", json::value_t::string, "login").get<std::string>();
    if (ticket.empty() || r.PlayFabId.empty()) throw Malformed("login with an empty ticket or id");
    auto n = d.find("NewlyCreated");
    r.NewlyCreated = n != d.end() && n->is_boolean() && n->get<bool>();
    {
      std::lock_guard lock(session->mutex);
      session->ticket = std::move(ticket);
    }
    if (onResult) onResult(r);
  };
}

void PlayfabClient::LoginWithCustomID(std::string_view customId, bool createAccount, Result<LoginResult> onResult,
                                      Error onError) {
  json body{{"TitleId", settings_.titleId}, {"CustomId", customId}, {"CreateAccount", createAccount}};
  post("LoginWithCustomID", std::move(body).dump(), false, readLogin(std::move(onResult)), std::move(onError));
}

void PlayfabClient::LoginWithFacebook(std::string_view accessToken, bool createAccount, Result<LoginResult> onResult,
                                      Error onError) {
  json body{{"TitleId", settings_.titleId}, {"AccessToken", accessToken}, {"CreateAccount", createAccount}};
  post("LoginWithFacebook", std::move(body).dump(), false, readLogin(std::move(onResult)), std::move(onError));
}

void PlayfabClient::GetPlayerProfile(Result<PlayerProfile> onResult, Error onError) {
  post("GetPlayerProfile", json::object().dump(), true,
       [onResult](const engine::DataNode& node) {
    const json& d = *engine::DataAccess::json(node);
         // A new player may have no profile yet; its fields are optional too.
         PlayerProfile r;
         auto p = d.find("PlayerProfile");
         if (p != d.end() && !p->is_null()) {
           if (!p->is_object()) throw Malformed("profile is not an object");
           r.PlayerId = textOr(*p, "PlayerId");
           r.DisplayName = textOr(*p, "DisplayName");
         }
         if (onResult) onResult(r);
       },
       std::move(onError));
}

void PlayfabClient::UpdateUserTitleDisplayName(std::string_view displayName, Result<std::string> onResult,
                                               Error onError) {
  post("UpdateUserTitleDisplayName", (json{{"DisplayName", displayName}}).dump(), true,
       [onResult](const engine::DataNode& node) {
    const json& d = *engine::DataAccess::json(node);
         if (onResult) onResult(textOr(d, "DisplayName"));
       },
       std::move(onError));
}

void PlayfabClient::UpdatePlayerStatistics(std::vector<StatisticUpdate> updates, Done onResult, Error onError) {
  json list = json::array();
  for (auto& u : updates) list.push_back({{"StatisticName", u.StatisticName}, {"Value", u.Value}});
  post("UpdatePlayerStatistics", (json{{"Statistics", list}}).dump(), true,
       [onResult](const engine::DataNode&) {
         if (onResult) onResult();
       },
       std::move(onError));
}

void PlayfabClient::GetLeaderboard(std::string_view statisticName, int startPosition, int maxResultsCount,
                                   Result<std::vector<PlayerLeaderboardEntry>> onResult, Error onError) {
  json body{{"StatisticName", statisticName},
            {"StartPosition", startPosition},
            {"MaxResultsCount", maxResultsCount},
            {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowLocations", true}}}};
  post("GetLeaderboard", std::move(body).dump(), true,
       [onResult](const engine::DataNode& node) {
    const json& d = *engine::DataAccess::json(node);
         // An empty board may come without its list.
         std::vector<PlayerLeaderboardEntry> out;
         auto it = d.find("Leaderboard");
         const json rows = it == d.end() || it->is_null() ? json::array() : *it;
         if (!rows.is_array()) throw Malformed("leaderboard is not a list");
         for (const json& row : rows) {
           if (!row.is_object()) throw Malformed("a leaderboard row is not an object");
           PlayerLeaderboardEntry e;
           e.DisplayName = textOr(row, "DisplayName");
           e.Position = intIn(row, "Position", "leaderboard row");
           e.StatValue = intIn(row, "StatValue", "leaderboard row");
           e.PlayFabId = textOr(row, "PlayFabId");
           out.push_back(std::move(e));
         }
         if (onResult) onResult(out);
       },
       std::move(onError));
}

void PlayfabClient::GetUserData(std::string_view playFabId, Result<std::map<std::string, std::string>> onResult,
                                Error onError) {
  json body = json::object();
  if (!playFabId.empty()) body["PlayFabId"] = playFabId;
  post("GetUserData", std::move(body).dump(), true,
       [onResult](const engine::DataNode& node) {
    const json& d = *engine::DataAccess::json(node);
         std::map<std::string, std::string> out;
         auto data = d.find("Data");
         if (data != d.end() && !data->is_null()) {
           if (!data->is_object()) throw Malformed("user data is not an object");
           for (auto& [k, v] : data->items()) {
             if (!v.is_object()) throw Malformed("user data entry " + k + " is not an object");
             // A key without a value holds nothing.
             auto value = v.find("Value");
             if (value == v.end() || value->is_null()) continue;
             if (!value->is_string()) throw Malformed("user data entry " + k + " has a value that is not text");
             out[k] = value->get<std::string>();
           }
         }
         if (onResult) onResult(out);
       },
       std::move(onError));
}

void PlayfabClient::UpdateUserData(const std::map<std::string, std::string>& data, Done onResult, Error onError) {
  json d = json::object();
  for (auto& [k, v] : data) d[k] = v;
  post("UpdateUserData", (json{{"Data", d}}).dump(), true,
       [onResult](const engine::DataNode&) {
         if (onResult) onResult();
       },
       std::move(onError));
}
