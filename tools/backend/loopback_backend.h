#pragma once
// A stand-in for the game backend on this machine: the Client operations of the game's service (custom-id
// and Facebook login, player profile, display name, statistics, leaderboards from a position and
// around a player, with profile locations by country, user data) with the
// same request and answer shapes, accounts kept in memory, session tickets checked on every call;
// plus an IP-geolocation answer at GET /json. Tests tell it to fail, stall or answer garbage;
// `velgard-backend` runs it for local play.
//
//   velgard::backend::LoopbackBackend server;
//   server.start();                       // 127.0.0.1, a free port
//   settings.baseUrl = server.url();      // "http://127.0.0.1:<port>"
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace velgard::backend {

// How every Client operation answers from now on (GET /json is not affected).
enum class Fault {
  None,
  ServerError,  // HTTP 500 with a plain-text body
  Stall,        // no answer until the fault changes or the server stops
  Garbage,      // HTTP 200 with a body that is not JSON
};

// The title's settings as the real service keeps them; the defaults are a new title's.
struct Options {
  std::string host = "127.0.0.1";
  int port = 0;                     // 0: any free port
  std::string titleId = "VELGARD";  // logins naming another title are refused
  std::string countryCode = "US";   // what GET /json reports
  bool clientStatisticsWrites = false;  // "allow client to post player statistics"
  bool clientShowLocations = false;     // profile constraint ShowLocations allowed to clients
};

struct Account {
  std::string playFabId;
  std::string customId;       // empty for a Facebook account
  std::string facebookToken;  // empty for a custom-id account
  std::string displayName;    // empty: none set
  std::string countryCode;    // where the player logs in from; empty: unknown
  std::map<std::string, int> statistics;
  std::map<std::string, std::string> userData;
  std::set<std::string, std::less<>> publicData;  // keys other players may read; the rest are private
  int dataVersion = 0;  // raised by every user-data update
};

class LoopbackBackend {
 public:
  explicit LoopbackBackend(Options options = {});
  ~LoopbackBackend();
  LoopbackBackend(const LoopbackBackend&) = delete;
  LoopbackBackend& operator=(const LoopbackBackend&) = delete;

  // Binds and serves on a thread of its own; false when the address cannot be bound.
  bool start();
  // Releases stalled answers and waits for the server thread. Also done by the destructor.
  void stop();
  int port() const { return port_; }
  // "http://<host>:<port>", the base URL for the game's settings.
  std::string url() const;

  void setFault(Fault fault);
  // Replaces the body of GET /json (answered with status 200 whatever it holds).
  void setGeoReply(std::string body);

  // Inspection and seeding for tests; all thread-safe.
  std::optional<Account> accountByCustomId(std::string_view customId) const;
  std::optional<Account> accountByPlayFabId(std::string_view playFabId) const;
  std::size_t accountCount() const;
  // Number of requests of one operation ("LoginWithCustomID", ...; "json" for the geolocation)
  // received, faults included.
  int calls(std::string_view operation) const;
  // Creates the account when missing; returns its PlayFab id.
  std::string addAccount(std::string_view customId, std::string_view displayName = {});
  void setStatistic(std::string_view playFabId, std::string_view name, int value);
  // The country the service reports in the player's profile locations.
  void setCountry(std::string_view playFabId, std::string_view countryCode);
  // `count` made-up players (the same ones on every call) ranked 0 to count-1 on `statistic` (values 10 * (count - rank)), each
  // with displayName(rank) (none when that is empty; no function: none at all) and the country
  // after its last "_"; returns their ids in rank order.
  std::vector<std::string> addRanking(std::string_view statistic, int count,
                                      const std::function<std::string(int)>& displayName = {});
  void setUserData(std::string_view playFabId, std::string_view key, std::string_view value, bool isPublic = false);

 private:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
  };
  void handleClient(const httplib::Request& req, httplib::Response& res);
  Answer dispatch(const std::string& operation, const std::string& body, const std::string& ticket);
  Account* findByCustomId(std::string_view id);
  Account* findByPlayFabId(std::string_view id);
  Account& create(std::string customId, std::string facebookToken);
  std::string newTicket(const Account& a);

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Fault fault_ = Fault::None;
  bool stopping_ = false;
  std::string geoReply_;
  std::map<std::string, Account, std::less<>> accounts_;  // by PlayFab id
  std::map<std::string, std::string, std::less<>> tickets_;  // ticket -> PlayFab id
  std::map<std::string, int, std::less<>> calls_;
  std::uint64_t serial_ = 0;
};

}  // namespace velgard::backend
