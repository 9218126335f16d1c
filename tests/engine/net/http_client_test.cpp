/*
 * Exercises the curl-based HTTP client against a small server running in the same process.
 * Callbacks given to send and sendTracked run inside an engine step, so tests pump frames until
 * the answer arrives, while sendNow blocks and returns the response directly. The server runs on
 * its own thread and notes each request, which lets tests check what was really sent. The
 * remaining cases cover refused redirects, failures, cancelling, and shutting down with requests
 * still open.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A loopback server on a free port for the length of one test.
class LocalServer {
 public:
  // Routes are set before listening starts, and the constructor returns only once the server runs,
  // so a test can send at once. Binding before the thread starts means port_ is already known to
  // url().
  explicit LocalServer(std::string host = "127.0.0.1") : host_(std::move(host)) {
    // Joins the header and the body with "|", so one string shows that both arrived.
    srv_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Authorization") + "|" + req.body, "text/plain");
    });
    srv_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Far longer than the 200 ms timeout used in one test, yet short enough for pump to outlast.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    srv_.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    srv_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Kind", "big");
      // 256 KiB is over the 64 KiB cap set in the failure test, and is fetched whole where no cap
      // is given.
      res.set_content(std::string(256 * 1024, 'x'), "text/plain");
    });
    // A body that never ends.
    srv_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'x');
        // Keeps producing until the write fails, which happens once the client hangs up.
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // Holds the answer until released (or 10 s), noting whether it was still held.
    srv_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      // At most 1000 waits of 10 ms. The destructor sets release_, so ending a test does not take
      // the full 10 s.
      for (int i = 0; i < 1000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // Anything the client sends after a redirect lands here.
    srv_.Post("/moved", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", target_);
    });
    // Noted before any handler answers, so the client's return implies the note is there.
    srv_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      // Requests are noted on the server's threads while a test may be reading the list, hence the
      // lock.
      std::lock_guard lock(m_);
      seen_.push_back(req.path + " " + req.get_header_value("X-Authorization"));
      // Unhandled passes the request on to its normal route.
      return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = srv_.bind_to_any_port(host_);
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The order matters: release_ lets a held handler finish, stop() ends the listening loop, and
  // only then can the join return.
  ~LocalServer() {
    release_ = true;
    srv_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://" + host_ + ":" + std::to_string(port_) + path; }
  // Where "/moved" redirects to.
  void redirectTo(std::string url) { target_ = std::move(url); }
  // Every request received: its path and ticket header.
  std::vector<std::string> seen() {
    std::lock_guard lock(m_);
    return seen_;
  }

 private:
  std::string host_;
  std::string target_;
  std::atomic<bool> release_{false};
  std::mutex m_;
  // An entry is the path, a space and the header value, such as "/moved ticket".
  std::vector<std::string> seen_;
  // Declared after the members its handlers use, so it is destroyed before them.
  httplib::Server srv_;
  int port_ = 0;
  std::thread thread_;
};

class HttpTest : public testing_support::EngineTest {
 protected:
  // Steps frames until `done` is set (bounded), as the game's frame loop would.
  void pump(const bool& done) {
    // 400 passes of at least 5 ms give about 2 s. A lost answer therefore ends the loop and fails
    // the caller's check instead of hanging. done is a reference, so a callback that sets it
    // during step() is noticed.
    for (int i = 0; i < 400 && !done; ++i) {
      eng().step(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(HttpTest, AnswersArriveOnTheMainThreadAtAnUpdateStep) {
  LocalServer server;
  auto client = makeCurlClient(2);
  bool done = false;
  HttpResponse got;
  std::thread::id on;
  HttpRequest req;
  req.method = "POST";
  req.url = server.url("/echo");
  req.headers = {{"X-Authorization", "ticket"}};
  req.body = "{\"a\":1}";
  client->send(req, [&](const HttpResponse& r) {
    got = r;
    on = std::this_thread::get_id();
    done = true;
  });
  // No step has run yet, so the callback must not have been called, however quickly the server
  // replied.
  EXPECT_FALSE(done);
  pump(done);
  ASSERT_TRUE(done);
  EXPECT_EQ(on, std::this_thread::get_id());
  EXPECT_TRUE(got.ok());
  EXPECT_EQ(got.body, "ticket|{\"a\":1}");
}

// A redirect to another host (or to plain http) must not carry the ticket or the body there.
TEST_F(HttpTest, ARedirectIsNotFollowedSoAnotherHostNeverSeesTheTicket) {
  LocalServer server;
  // Another loopback address counts as a different host while staying on this machine.
  LocalServer other("127.0.0.2");
  server.redirectTo(other.url("/echo"));
  auto client = makeCurlClient(1);
  HttpRequest req;
  req.method = "POST";
  req.url = server.url("/moved");
  req.headers = {{"X-Authorization", "ticket"}};
  req.body = "{\"cloud\":1}";
  // The 302 itself is the result, and ok() is false for it.
  HttpResponse got = client->sendNow(req);
  EXPECT_EQ(got.status, 302);
  EXPECT_FALSE(got.ok());
  EXPECT_TRUE(other.seen().empty()) << testing::PrintToString(other.seen());
  EXPECT_EQ(server.seen(), (std::vector<std::string>{"/moved ticket"}));
}

TEST_F(HttpTest, FailuresAreReportedNotThrown) {
  LocalServer server;
  auto client = makeCurlClient(1);
  // status stays 0 when no usable answer came. A 500 is still an answer, so that row expects an
  // empty error text.
  struct Case {
    HttpRequest req;
    long status;
    bool transportError;
  };
  auto get = [](std::string url, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeout = timeout;
    return r;
  };
  auto capped = [&](std::string path, std::size_t limit) {
    HttpRequest r = get(server.url(path));
    r.maxBodyBytes = limit;
    return r;
  };
  // The rows cover a server error, a body over its cap, an endless body stopped at 1 << 20 bytes
  // (1 MiB), a port where no server is expected, a 200 ms timeout against a 1500 ms answer, and a
  // URL that is not HTTP.
  std::vector<Case> cases = {
      {get(server.url("/fail")), 500, false},
      {capped("/big", 64 * 1024), 0, true},
      {capped("/endless", 1 << 20), 0, true},
      {get("http://127.0.0.1:1/closed"), 0, true},
      {get(server.url("/slow"), std::chrono::milliseconds(200)), 0, true},
      {get("file:///etc/passwd"), 0, true},
  };
  for (auto& c : cases) {
    auto r = client->sendNow(c.req);
    EXPECT_EQ(r.status, c.status) << c.req.url;
    EXPECT_EQ(!r.error.empty(), c.transportError) << c.req.url;
    EXPECT_FALSE(r.ok());
  }
}

TEST(HttpShutdown, AnswerForAnEngineThatIsGoneIsDropped) {
  LocalServer server;
  auto client = makeCurlClient(1);
  {
    // The engine lives only inside this block and is gone well before the answer is due, so there
    // is no step left to deliver it.
    Engine e;
    HttpRequest slow;
    slow.url = server.url("/slow");
    client->send(slow, [](const HttpResponse&) { FAIL() << "called after shutdown"; });
  }
  client.reset();  // abandons the request in flight
}

TEST(HttpShutdown, QuittingAbandonsQueuedAndRunningRequests) {
  LocalServer server;
  auto client = makeCurlClient(1);
  Engine e;
  int answered = 0;
  HttpRequest hang;
  hang.url = server.url("/hang");
  // With a client made for 1, one request reaches the server and the other two wait in the client.
  for (int i = 0; i < 3; ++i) client->send(hang, [&](const HttpResponse&) { ++answered; });
  while (server.seen().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The clock starts once the first request is known to be at the server, so the reset meets one
  // running and two queued.
  auto start = std::chrono::steady_clock::now();
  client.reset();
  // The server still holds its first answer, so a client that waited would take 10 s per request.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A step would deliver any answer that was still queued, so a count of 0 afterwards shows that
  // they were dropped.
  e.step(1.f / 60);
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(HttpTest, TrackedExchangesReportProgressHeadersAndCanBeCancelled) {
  LocalServer server;
  auto client = makeCurlClient(2);
  struct Row {
    const char* name;
    std::string path;
    bool cancel;
  };
  for (const Row& row : {Row{"complete", "/big", false}, Row{"cancelled", "/slow", true}}) {
    // Held by both the test and the client, so it stays valid while the exchange writes progress
    // to it.
    auto transfer = std::make_shared<HttpTransfer>();
    // Set before sending, so the outcome does not depend on timing.
    transfer->cancelled = row.cancel;
    bool done = false;
    HttpResponse got;
    HttpRequest req;
    req.url = server.url(row.path);
    client->sendTracked(req, transfer, [&](const HttpResponse& r) {
      got = r;
      done = true;
    });
    pump(done);
    ASSERT_TRUE(done) << row.name;
    if (row.cancel) {
      // A cancelled exchange still calls back, with an error, so waiting code gets an end.
      EXPECT_FALSE(got.error.empty()) << row.name;
      continue;
    }
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body.size(), 256u * 1024);
    EXPECT_EQ(got.headers["X-Kind"], "big");
    // Progress is a fraction, so 1 means the whole body and not a byte count.
    EXPECT_EQ(transfer->downloaded.load(), 1.f);
  }
}

}  // namespace
