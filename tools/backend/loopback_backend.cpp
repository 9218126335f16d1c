/*
 * Runs an HTTP server that answers game-client API calls and a geolocation lookup from accounts
 * held in memory. A request to /Client/<operation> is counted, held back or spoiled by the current
 * fault, and otherwise passed to dispatch(), which checks the session ticket and reads or changes
 * the accounts. A login has to come first, because it issues the ticket that the other operations
 * look up. Server threads and the owner's setters and getters share the state under mutex_;
 * dispatch() and the find, create and ticket helpers take no lock and rely on the caller holding
 * it.
 */
#include "tools/backend/loopback_backend.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

namespace velgard::backend {
namespace {

using nlohmann::json;

// The envelope every Client answer has: {"code", "status", "data"} or the error fields.
std::string okBody(json data) { return json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}.dump(); }

// Thrown from any depth of dispatch() and turned into the reply in its catch block. `http` serves
// twice, as the HTTP status and as "code" in the body.
struct ClientError {
  int http;
  std::string status, error;
  int errorCode;
  std::string message;
};

std::string errorBody(const ClientError& e) {
  return json{{"code", e.http},
              {"status", e.status},
              {"error", e.error},
              {"errorCode", e.errorCode},
              {"errorMessage", e.message}}
      .dump();
}

ClientError invalidParams(std::string message) { return {400, "BadRequest", "InvalidParams", 1000, std::move(message)}; }
// An unknown account is answered with HTTP 400, not 404, so a client has to tell it apart by
// errorCode 1001.
ClientError notFound() { return {400, "BadRequest", "AccountNotFound", 1001, "User not found"}; }
ClientError notAuthenticated() {
  return {401, "Unauthorized", "NotAuthenticated", 1074, "This API method does not allow anonymous callers."};
}

std::string isoNow() {
  auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // gmtime_r fills the caller's own struct, where gmtime would share one buffer between threads.
  // The result is UTC, which the literal Z in the format promises.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Fills from the last digit backwards, four bits at a time, so the width is fixed: hex(0x1A, 4)
// gives "001A". Bits above the requested digits are dropped.
std::string hex(std::uint64_t v, int digits) {
  static const char* d = "0123456789ABCDEF";
  std::string s(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = d[v & 15];
  return s;
}

// The pointer leads into `body` and lasts no longer than it. A JSON null counts as present: it
// gives a pointer to a null value, not nullptr.
const json* member(const json& body, const char* name) {
  auto it = body.find(name);
  return it == body.end() ? nullptr : &*it;
}

// A missing member, a wrong type and an empty string all give the same error, so callers can rely
// on a non-empty result.
std::string requireString(const json& body, const char* name) {
  const json* v = member(body, name);
  if (!v || !v->is_string() || v->get<std::string>().empty())
    throw invalidParams(std::string("Invalid input parameters: ") + name + " is required");
  return v->get<std::string>();
}

// The fallback covers absence alone. A null, a string or 2.5 is an error, unlike in boolOr, which
// quietly falls back on a wrong type.
int intOr(const json& body, const char* name, int fallback) {
  const json* v = member(body, name);
  if (!v) return fallback;
  if (!v->is_number_integer()) throw invalidParams(std::string("Invalid input parameters: ") + name + " must be a whole number");
  return v->get<int>();
}

int requireInt(const json& body, const char* name) {
  const json* v = member(body, name);
  if (!v) throw invalidParams(std::string("Invalid input parameters: ") + name + " is required");
  // The member is known to exist here, so the 0 is never returned as a fallback; intOr is called
  // for its type check.
  return intOr(body, name, 0);
}

// The service counts a display name's length in characters, not bytes.
std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts once.
  // This counts code points: a letter followed by a separate combining accent counts as two.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

bool boolOr(const json& body, const char* name, bool fallback) {
  const json* v = member(body, name);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace

LoopbackBackend::LoopbackBackend(Options options) : options_(std::move(options)) {}

LoopbackBackend::~LoopbackBackend() { stop(); }

bool LoopbackBackend::start() {
  // A second call while running changes nothing and reports success.
  if (server_) return true;
  server_ = std::make_unique<httplib::Server>();
  // The captured group is the operation name. A path with digits or other characters in that place
  // does not match, so it reaches neither handleClient nor the call counts.
  server_->Post(R"(/Client/([A-Za-z]+))",
                [this](const httplib::Request& req, httplib::Response& res) { handleClient(req, res); });
  // This route ignores fault_, so the lookup still answers while Client calls fail or stall. Its
  // calls are counted under "json".
  server_->Get("/json", [this](const httplib::Request&, httplib::Response& res) {
    std::string body;
    {
      std::lock_guard lock(mutex_);
      ++calls_["json"];
      body = geoReply_;
    }
    // An empty geoReply_ selects the built-in answer, so setGeoReply("") goes back to it.
    // options_.countryCode is what varies in that answer.
    if (body.empty())
      body = json{{"status", "success"}, {"country", ""}, {"countryCode", options_.countryCode}, {"region", ""},
                  {"city", ""},        {"lat", 0.0},    {"lon", 0.0},                          {"query", "127.0.0.1"}}
                 .dump();
    res.set_content(body, "application/json");
  });
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else {
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  // Dropping the server after a failed bind lets a later start() try again and makes stop() do
  // nothing.
  if (port_ <= 0) {
    server_.reset();
    port_ = 0;
    return false;
  }
  // The socket is bound before the thread starts, so port_ is already final. The wait below keeps
  // start() from returning before the server reports that it is running.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LoopbackBackend::stop() {
  if (!server_) return;
  {
    std::lock_guard lock(mutex_);
    // Set and announced before the join: a request parked by Fault::Stall occupies a worker
    // thread, and the listening thread does not finish until its workers do. Without the wake-up,
    // the join would hang.
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

// Needs a successful start() first; with options_.port 0 the real port is not known until the
// bind.
std::string LoopbackBackend::url() const { return "http://" + options_.host + ":" + std::to_string(port_); }

// The notification releases requests parked by Stall. They read fault_ again after waking, so a
// change from Stall to ServerError answers them with 500.
void LoopbackBackend::setFault(Fault fault) {
  {
    std::lock_guard lock(mutex_);
    fault_ = fault;
  }
  changed_.notify_all();
}

void LoopbackBackend::setGeoReply(std::string body) {
  std::lock_guard lock(mutex_);
  geoReply_ = std::move(body);
}

void LoopbackBackend::handleClient(const httplib::Request& req, httplib::Response& res) {
  const std::string operation = req.matches[1];
  Answer a;
  {
    std::unique_lock lock(mutex_);
    // Counted before any wait or fault, so calls() already includes a request that is still
    // stalled or that will fail.
    ++calls_[operation];
    // The wait gives up the lock while parked, which is what lets setFault() and stop() get in and
    // change the condition.
    changed_.wait(lock, [&] { return fault_ != Fault::Stall || stopping_; });
    if (stopping_) {
      res.status = 503;
      return;
    }
    switch (fault_) {
      case Fault::ServerError:
        a = {500, "Internal Server Error", "text/plain"};
        break;
      case Fault::Garbage:
        a = {200, "<html><body>502 Bad Gateway</body>", "text/html"};
        break;
      default:
        // The lock stays held for the whole operation, so two requests cannot interleave their
        // reads and writes of the accounts.
        a = dispatch(operation, req.body, req.get_header_value("X-Authorization"));
        break;
    }
  }
  res.status = a.status;
  res.set_content(a.body, a.contentType.c_str());
}

// Runs one operation under the lock.
LoopbackBackend::Answer LoopbackBackend::dispatch(const std::string& operation, const std::string& text,
                                                  const std::string& ticket) {
  // Failed checks throw, and the catch blocks below build the reply. Nothing is rolled back, so a
  // branch has to finish its checks before it changes an account.
  try {
    // With exceptions switched off, bad text yields a discarded value. An empty request body
    // counts as bad text too, so operations without parameters still need "{}".
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) throw invalidParams("The request body is not a JSON object");

    // `found` must not be null. Each login adds a ticket and leaves the account's earlier ones in
    // tickets_, so older sessions go on working.
    auto login = [&](Account* found, bool isNew) -> Answer {
      return {200, okBody({{"SessionTicket", newTicket(*found)},
                           {"PlayFabId", found->playFabId},
                           {"NewlyCreated", isNew},
                           {"LastLoginTime", isoNow()}})};
    };
    auto checkTitle = [&] {
      std::string title = requireString(body, "TitleId");
      if (title != options_.titleId)
        throw ClientError{400, "BadRequest", "InvalidTitleId", 1004, "Invalid title id: " + title};
    };

    if (operation == "LoginWithCustomID") {
      checkTitle();
      std::string id = requireString(body, "CustomId");
      Account* a = findByCustomId(id);
      bool isNew = false;
      if (!a) {
        // Creation has to be asked for: without CreateAccount set to true, an unknown id is
        // answered with error 1001.
        if (!boolOr(body, "CreateAccount", false)) throw notFound();
        a = &create(id, {});
        isNew = true;
      }
      return login(a, isNew);
    }
    if (operation == "LoginWithFacebook") {
      checkTitle();
      // Any non-empty token stands for a valid Facebook login here.
      std::string token = requireString(body, "AccessToken");
      Account* a = nullptr;
      for (auto& [id, acc] : accounts_)
        if (acc.facebookToken == token) a = &acc;
      bool isNew = false;
      if (!a) {
        if (!boolOr(body, "CreateAccount", false)) throw notFound();
        // The account gets an empty custom id, which findByCustomId skips, so it can't be reached
        // through LoginWithCustomID.
        a = &create({}, token);
        isNew = true;
      }
      return login(a, isNew);
    }

    // From here on a ticket is required. The check precedes the operation name, so an unknown
    // operation without a ticket gets 401, and 404 with one.
    auto t = tickets_.find(ticket);
    if (ticket.empty() || t == tickets_.end()) throw notAuthenticated();
    Account& me = accounts_.at(t->second);

    if (operation == "GetPlayerProfile") {
      Account* who = &me;
      // PlayFabId is optional: when it is absent or not a string, the caller's own profile is
      // returned.
      if (const json* id = member(body, "PlayFabId"); id && id->is_string()) {
        who = findByPlayFabId(id->get<std::string>());
        if (!who) throw notFound();
      }
      json profile{{"PublisherId", "F00D"}, {"TitleId", options_.titleId}, {"PlayerId", who->playFabId}};
      if (!who->displayName.empty()) profile["DisplayName"] = who->displayName;
      return {200, okBody({{"PlayerProfile", profile}})};
    }
    if (operation == "UpdateUserTitleDisplayName") {
      std::string name = requireString(body, "DisplayName");
      if (characters(name) < 3 || characters(name) > 25) throw invalidParams("Invalid input parameters: DisplayName must be 3 to 25 characters");
      // The caller's own account is left out, so sending the current name again succeeds. The
      // comparison is exact, so "Ann" and "ann" can both be taken.
      for (auto& [id, acc] : accounts_)
        if (id != me.playFabId && acc.displayName == name)
          throw ClientError{400, "BadRequest", "NameNotAvailable", 1058, "Name not available"};
      me.displayName = name;
      return {200, okBody({{"DisplayName", name}})};
    }
    if (operation == "UpdatePlayerStatistics") {
      if (!options_.clientStatisticsWrites)
        throw ClientError{403, "Forbidden", "APINotEnabledForGameClientAccess", 1082,
                          "The API is not enabled for game client access"};
      const json* list = member(body, "Statistics");
      if (!list || !list->is_array() || list->empty()) throw invalidParams("Invalid input parameters: Statistics is required");
      // Collected first and written after the loop, so one bad entry leaves all statistics as they
      // were: A = 5 followed by B = "x" does not store A. If a name occurs twice, the later value
      // wins.
      std::vector<std::pair<std::string, int>> updates;
      for (auto& s : *list) {
        if (!s.is_object()) throw invalidParams("Invalid input parameters: a statistic update must be an object");
        std::string name = requireString(s, "StatisticName");
        const json* v = member(s, "Value");
        if (!v || !v->is_number_integer()) throw invalidParams("Invalid input parameters: Value must be a whole number");
        updates.emplace_back(name, v->get<int>());
      }
      for (auto& [name, value] : updates) me.statistics[name] = value;  // "Last" aggregation
      return {200, okBody(json::object())};
    }
    if (operation == "GetLeaderboard" || operation == "GetLeaderboardAroundPlayer") {
      std::string stat = requireString(body, "StatisticName");
      const bool around = operation == "GetLeaderboardAroundPlayer";
      int start = around ? 0 : requireInt(body, "StartPosition");
      int max = intOr(body, "MaxResultsCount", 10);
      if (start < 0) throw invalidParams("Invalid input parameters: StartPosition must not be negative");
      if (max < 1 || max > 100) throw invalidParams("Invalid input parameters: MaxResultsCount must be 1 to 100");
      bool showName = false, showLocations = false;
      if (const json* pc = member(body, "ProfileConstraints"); pc && pc->is_object()) {
        showName = boolOr(*pc, "ShowDisplayName", false);
        showLocations = boolOr(*pc, "ShowLocations", false);
      }
      if (showLocations && !options_.clientShowLocations)
        throw ClientError{400, "BadRequest", "RequestViewConstraintParamsNotAllowed", 1303,
                          "Requested ProfileConstraints are not allowed: ShowLocations"};
      // Points into accounts_, which holds still because the lock is held and this branch creates
      // no account.
      std::vector<const Account*> ranked;
      for (auto& [id, acc] : accounts_)
        if (acc.statistics.count(stat)) ranked.push_back(&acc);
      // Highest value first. The stable sort keeps equal values in the iteration order of
      // accounts_, so repeated requests rank ties alike as long as no account is added.
      std::stable_sort(ranked.begin(), ranked.end(), [&](const Account* a, const Account* b) {
        return a->statistics.at(stat) > b->statistics.at(stat);
      });
      if (around) {
        // The window of `max` rows with the player in the middle, moved inside the ranking; a
        // player without the statistic has no place and gets no rows.
        const Account* who = &me;
        if (const json* id = member(body, "PlayFabId"); id && id->is_string()) {
          who = findByPlayFabId(id->get<std::string>());
          if (!who) throw notFound();
        }
        auto at = std::find(ranked.begin(), ranked.end(), who);
        if (at == ranked.end()) {
          // Starting at the end of the ranking makes the row loop below produce nothing.
          start = static_cast<int>(ranked.size());
        } else {
          const int n = static_cast<int>(ranked.size());
          // With 20 ranked and max 5, place 10 starts at 8 and place 19 at min(17, 15) = 15. Place
          // 1 gives -1, raised to 0, as is the negative n - max of a ranking shorter than the
          // window. An even max puts the extra row below the player: 10 gives four above and five
          // below.
          start = std::max(0, std::min(static_cast<int>(at - ranked.begin()) - (max - 1) / 2, n - max));
        }
      }
      json rows = json::array();
      // `i` is the place in the whole ranking, so Position carries on from page to page. A start
      // past the end gives an empty list, not an error.
      for (int i = start; i < static_cast<int>(ranked.size()) && i < start + max; ++i) {
        const Account& a = *ranked[static_cast<std::size_t>(i)];
        json row{{"PlayFabId", a.playFabId}, {"StatValue", a.statistics.at(stat)}, {"Position", i}};
        json profile{{"PlayerId", a.playFabId}, {"TitleId", options_.titleId}};
        if (!a.displayName.empty()) {
          // The row carries the name whether or not it was asked for; ShowDisplayName governs just
          // the copy inside Profile.
          row["DisplayName"] = a.displayName;
          if (showName) profile["DisplayName"] = a.displayName;
        }
        // The service's last known login location of the player, by country.
        if (showLocations) {
          // A player without a known country still gets the array, but empty, so clients must not
          // assume a first element.
          profile["Locations"] = json::array();
          if (!a.countryCode.empty()) profile["Locations"].push_back({{"CountryCode", a.countryCode}});
        }
        row["Profile"] = profile;
        rows.push_back(row);
      }
      return {200, okBody({{"Leaderboard", rows}, {"Version", 0}})};
    }
    if (operation == "GetUserData") {
      Account* who = &me;
      if (const json* id = member(body, "PlayFabId"); id && id->is_string()) {
        who = findByPlayFabId(id->get<std::string>());
        if (!who) throw notFound();
      }
      json data = json::object();
      // Another player sees only the entries marked public.
      for (auto& [k, v] : who->userData) {
        bool isPublic = who->publicData.count(k) > 0;
        if (who == &me || isPublic)
          data[k] = {{"Value", v}, {"LastUpdated", isoNow()}, {"Permission", isPublic ? "Public" : "Private"}};
      }
      return {200, okBody({{"Data", data}, {"DataVersion", who->dataVersion}})};
    }
    if (operation == "UpdateUserData") {
      const json* data = member(body, "Data");
      if (!data || !data->is_object()) throw invalidParams("Invalid input parameters: Data is required");
      // Deletions count towards the limit as well, since a null value is also a key in Data.
      if (data->size() > 10) throw invalidParams("Invalid input parameters: at most 10 keys per update");
      for (auto& [k, v] : data->items())
        if (!v.is_string() && !v.is_null()) throw invalidParams("Invalid input parameters: value of " + k + " must be a string");
      // Without a Permission the update is private, so rewriting a public key without repeating
      // "Public" hides it from other players.
      bool isPublic = false;
      if (const json* perm = member(body, "Permission"); perm && !perm->is_null()) {
        if (!perm->is_string() || (*perm != "Public" && *perm != "Private"))
          throw invalidParams("Invalid input parameters: Permission must be Public or Private");
        isPublic = *perm == "Public";
      }
      for (auto& [k, v] : data->items()) {
        // A null value deletes the key. Its public mark goes too, so publicData names no key that
        // userData lacks.
        if (v.is_null()) {
          me.userData.erase(k);
          me.publicData.erase(k);
        } else {
          me.userData[k] = v.get<std::string>();
          if (isPublic)
            me.publicData.insert(k);
          else
            me.publicData.erase(k);
        }
      }
      // Goes up once per request, however many keys it carries, even for an empty Data object.
      ++me.dataVersion;
      return {200, okBody({{"DataVersion", me.dataVersion}})};
    }
    return {404, errorBody({404, "NotFound", "InvalidRequest", 1071, "No such API method: " + operation})};
  } catch (const ClientError& e) {
    return {e.http, errorBody(e)};
  } catch (const json::exception& e) {
    // A type or conversion error raised by the JSON library is reported as bad parameters with
    // code 1000, so it does not escape into the server.
    return {400, errorBody(invalidParams(std::string("Invalid input parameters: ") + e.what()))};
  }
}

// Accounts made through Facebook have an empty custom id. Skipping those keeps a lookup of "" from
// returning one of them.
Account* LoopbackBackend::findByCustomId(std::string_view id) {
  for (auto& [pid, a] : accounts_)
    if (!a.customId.empty() && a.customId == id) return &a;
  return nullptr;
}

Account* LoopbackBackend::findByPlayFabId(std::string_view id) {
  auto it = accounts_.find(id);
  return it == accounts_.end() ? nullptr : &it->second;
}

Account& LoopbackBackend::create(std::string customId, std::string facebookToken) {
  static std::random_device rd;
  std::string id;
  do {
    // The counter alters the low bits on each attempt, so a repeated random number still gives a
    // different value. At most 52 random bits are used, so the 16 digits begin with zeros.
    id = hex((static_cast<std::uint64_t>(rd()) << 20) ^ ++serial_, 16);
  } while (accounts_.count(id));
  Account& a = accounts_[id];
  a.playFabId = id;
  a.customId = std::move(customId);
  a.facebookToken = std::move(facebookToken);
  return a;
}

std::string LoopbackBackend::newTicket(const Account& a) {
  static std::random_device rd;
  std::string t = a.playFabId + "-" + hex((static_cast<std::uint64_t>(rd()) << 32) | rd(), 16) +
                  hex((static_cast<std::uint64_t>(rd()) << 32) | rd(), 16);
  // Stores the account's id instead of a pointer; dispatch() looks the account up again on each
  // request.
  tickets_[t] = a.playFabId;
  return t;
}

// Hands out a copy taken under the lock, so the caller can examine it while the server goes on
// changing the original.
std::optional<Account> LoopbackBackend::accountByCustomId(std::string_view customId) const {
  std::lock_guard lock(mutex_);
  for (auto& [id, a] : accounts_)
    if (!a.customId.empty() && a.customId == customId) return a;
  return std::nullopt;
}

std::optional<Account> LoopbackBackend::accountByPlayFabId(std::string_view playFabId) const {
  std::lock_guard lock(mutex_);
  auto it = accounts_.find(playFabId);
  if (it == accounts_.end()) return std::nullopt;
  return it->second;
}

std::size_t LoopbackBackend::accountCount() const {
  std::lock_guard lock(mutex_);
  return accounts_.size();
}

// Looks up with find, so asking about an operation that was not called gives 0 without adding an
// entry.
int LoopbackBackend::calls(std::string_view operation) const {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(operation);
  return it == calls_.end() ? 0 : it->second;
}

// Reuses the account with this custom id, and an empty displayName leaves its name alone. An empty
// customId matches nothing, so each such call makes a new account. The length and uniqueness rules
// for names are not applied here.
std::string LoopbackBackend::addAccount(std::string_view customId, std::string_view displayName) {
  std::lock_guard lock(mutex_);
  Account* a = findByCustomId(customId);
  if (!a) a = &create(std::string(customId), {});
  if (!displayName.empty()) a->displayName = std::string(displayName);
  return a->playFabId;
}

// Writes even when clientStatisticsWrites is off, since that option is checked in dispatch(). An
// unknown id is ignored without notice.
void LoopbackBackend::setStatistic(std::string_view playFabId, std::string_view name, int value) {
  std::lock_guard lock(mutex_);
  if (Account* a = findByPlayFabId(playFabId)) a->statistics[std::string(name)] = value;
}

void LoopbackBackend::setCountry(std::string_view playFabId, std::string_view countryCode) {
  std::lock_guard lock(mutex_);
  if (Account* a = findByPlayFabId(playFabId)) a->countryCode = std::string(countryCode);
}

// Takes no lock itself, because the three setters it calls each lock, so a request arriving
// meanwhile can see a half-built ranking. With count 3 the values are 30, 20 and 10. Old values
// are not cleared: after a call with 5, a call with 3 leaves players 3 and 4 at 20 and 10, tied
// with new ones.
std::vector<std::string> LoopbackBackend::addRanking(std::string_view statistic, int count,
                                                     const std::function<std::string(int)>& displayName) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) {
    const std::string name = displayName ? displayName(i) : std::string();
    // The same made-up players for every statistic.
    std::string id = addAccount("ranked-" + std::to_string(i), name);
    // Rank i has the i-th highest value; equal values would keep the accounts' own order.
    setStatistic(id, statistic, 10 * (count - i));
    // The text after the last underscore becomes the country: "Ann_B_DE" gives "DE". A name
    // without an underscore leaves the country unchanged.
    if (auto cut = name.rfind('_'); cut != std::string::npos) setCountry(id, name.substr(cut + 1));
    ids.push_back(std::move(id));
  }
  return ids;
}

// Follows the same bookkeeping as UpdateUserData, public mark and version included, but without
// the limit of 10 keys. Each call raises the version by one.
void LoopbackBackend::setUserData(std::string_view playFabId, std::string_view key, std::string_view value,
                                  bool isPublic) {
  std::lock_guard lock(mutex_);
  if (Account* a = findByPlayFabId(playFabId)) {
    a->userData[std::string(key)] = std::string(value);
    if (isPublic)
      a->publicData.insert(std::string(key));
    else
      a->publicData.erase(std::string(key));
    ++a->dataVersion;
  }
}

}  // namespace velgard::backend
