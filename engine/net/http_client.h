#pragma once
// A small HTTP(S) client: requests run on a worker thread, answers are handed to the main thread
// through the engine's dispatcher. HTTPS certificates are always verified; only http and https
// URLs are accepted. Redirects are never followed: a 3xx comes back as the answer (not ok), so
// headers such as a session ticket and the body never reach a host the caller did not name.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::map<std::string, std::string> headers;
  std::string body;
  std::chrono::milliseconds timeout{10000};
  std::chrono::milliseconds connectTimeout{5000};
  // An answer body past this many bytes ends the exchange with a transport error: a server that
  // never stops sending must not grow the game without bound.
  std::size_t maxBodyBytes = 16u << 20;
};

struct HttpResponse {
  long status = 0;     // 0 when no answer arrived
  std::string body;
  std::map<std::string, std::string> headers;  // of the final answer, names as sent; a repeated name keeps its last value
  std::string error;   // transport failure (refused, timed out, bad certificate, bad URL)
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// One exchange's progress, written by the worker and read from the main thread: fractions 0..1 of
// the body sent and received (0 while the size is unknown). Setting `cancelled` aborts the exchange,
// which then ends with a transport error.
struct HttpTransfer {
  std::atomic<float> uploaded{0};
  std::atomic<float> downloaded{0};
  std::atomic<bool> cancelled{false};
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // `done` runs on the main thread at an update step (never inside this call).
  virtual void send(HttpRequest request, std::function<void(const HttpResponse&)> done) = 0;
  // The same, reporting progress into `transfer` and aborting when it is cancelled. A client that
  // cannot report progress sends plainly.
  virtual void sendTracked(HttpRequest request, std::shared_ptr<HttpTransfer> transfer,
                           std::function<void(const HttpResponse&)> done) {
    (void)transfer;
    send(std::move(request), std::move(done));
  }
  // Blocking form, for worker code and tools.
  virtual HttpResponse sendNow(const HttpRequest& request) = 0;
};

// libcurl-backed client; one worker thread per request, bounded by `maxConcurrent`. Destroying it
// abandons what is still queued and aborts what is in flight (no callbacks run), so quitting never
// waits for a slow server.
std::shared_ptr<HttpClient> makeCurlClient(int maxConcurrent = 4);

// The client the game uses; a curl client unless a test installed another.
HttpClient& http();
void setHttpClient(std::shared_ptr<HttpClient> client);

}  // namespace engine
