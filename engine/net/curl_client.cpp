/*
 * Runs HTTP exchanges through libcurl on a fixed set of worker threads. A tracked send queues a
 * job with a weak handle to the current engine's dispatcher; a worker takes it, performs the
 * exchange and posts the answer back through that dispatcher. The blocking form performs the same
 * exchange on the caller's own thread. The queue and the stop flag are guarded by one mutex, while
 * the abandon flag is atomic because transfers poll it as they run.
 */
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace engine {
namespace {

// Several workers may make their first request at once, and libcurl's global setup must run a
// single time before them.
std::once_flag g_curlInit;

// Lives on the stack of perform for one transfer and borrows the response's body.
struct BodySink {
  std::string* body;
  std::size_t limit;
  bool overflowed = false;
};

// The size is checked before appending, so the body never exceeds the limit but may reach it: with
// a limit of 10 and 8 bytes held, 2 more are kept and 3 more abort. The flag lets perform tell
// this abort from other write errors.
std::size_t collect(char* data, std::size_t size, std::size_t n, void* user) {
  auto& sink = *static_cast<BodySink*>(user);
  std::size_t len = size * n;
  if (sink.body->size() + len > sink.limit) {
    sink.overflowed = true;
    return 0;  // anything short of len aborts the transfer
  }
  sink.body->append(data, len);
  return len;
}

// Header lines of the answer; a new status line (after a redirect or a 100 Continue) starts over.
std::size_t collectHeader(char* data, std::size_t size, std::size_t n, void* user) {
  auto& headers = *static_cast<std::map<std::string, std::string>*>(user);
  // libcurl does not end the data with a null, so the length has to be given.
  std::string line(data, size * n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    std::size_t v = colon + 1;
    while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
    headers[line.substr(0, colon)] = line.substr(v);
  }
  return size * n;
}

struct ProgressContext {
  HttpTransfer* transfer;         // may be null
  const std::atomic<bool>* abandon;  // the client is going away; may be null
};

// libcurl calls this on the thread running the transfer. Totals are 0 while unknown, so the tests
// also prevent a division by zero; 250 of 1000 bytes gives 0.25.
int reportProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  auto& ctx = *static_cast<ProgressContext*>(user);
  if (ctx.abandon && *ctx.abandon) return 1;  // non-zero aborts the transfer
  HttpTransfer* t = ctx.transfer;
  if (!t) return 0;
  if (dlTotal > 0) t->downloaded = static_cast<float>(dlNow) / static_cast<float>(dlTotal);
  if (ulTotal > 0) t->uploaded = static_cast<float>(ulNow) / static_cast<float>(ulTotal);
  return t->cancelled ? 1 : 0;
}

bool schemeAllowed(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

HttpResponse perform(const HttpRequest& req, HttpTransfer* transfer = nullptr,
                     const std::atomic<bool>* abandon = nullptr) {
  HttpResponse res;
  if (!schemeAllowed(req.url)) {
    res.error = "only http and https URLs are allowed";
    return res;
  }
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* c = curl_easy_init();
  if (!c) {
    res.error = "cannot start a request";
    return res;
  }
  curl_slist* headers = nullptr;
  // curl_slist_append copies the string, so the temporary may die, but the list itself must live
  // until the transfer ends.
  for (auto& [k, v] : req.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
  curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, req.method.c_str());
  // POST and PUT set a body even when it is empty. libcurl keeps only the pointer, so the request
  // must outlive the transfer; the explicit size lets a body contain zero bytes.
  if (req.method == "POST" || req.method == "PUT" || !req.body.empty()) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
  }
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  BodySink sink{&res.body, req.maxBodyBytes};
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collectHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &res.headers);
  // The custom method changes only the word sent; without this libcurl would still wait for a body
  // after HEAD.
  if (req.method == "HEAD") curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  ProgressContext progress{transfer, abandon};
  if (transfer || abandon) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    // Progress is off by default, and without this line the callback would never run, so neither
    // cancelling nor abandoning would take effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeout.count()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.connectTimeout.count()));
  // Keeps libcurl from using signals for timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // libcurl resends custom headers (a session ticket) and the body to wherever a redirect points,
  // so a redirect is handed back as its own answer instead of being followed.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  char err[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
  CURLcode rc = curl_easy_perform(c);
  // Tested first because an overflow also makes rc an error, and libcurl's own message would hide
  // the cause. The status stays 0 on both failure paths.
  if (sink.overflowed) {
    res.error = "answer larger than " + std::to_string(req.maxBodyBytes) + " bytes";
    res.body.clear();
  } else if (rc != CURLE_OK) {
    res.error = err[0] ? err : curl_easy_strerror(rc);
  } else {
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &res.status);
    // Without a known size the fraction would have stayed at 0 after success.
    if (transfer) transfer->downloaded = 1;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  return res;
}

class CurlClient final : public HttpClient, public std::enable_shared_from_this<CurlClient> {
 public:
  explicit CurlClient(int maxConcurrent) {
    // At least one worker is started, since with none a queued job would never run.
    for (int i = 0; i < std::max(1, maxConcurrent); ++i) workers_.emplace_back([this] { work(); });
  }
  // Setting stop_ under the lock keeps a worker from missing the wake-up between its test and its
  // sleep. Clearing the queue drops waiting callbacks unrun, and abandon_ makes running transfers
  // abort so that the joins can finish.
  ~CurlClient() override {
    {
      std::lock_guard lock(m_);
      stop_ = true;
      queue_.clear();
    }
    abandon_ = true;
    cv_.notify_all();
    for (auto& w : workers_) w.join();
  }

  void send(HttpRequest request, std::function<void(const HttpResponse&)> done) override {
    sendTracked(std::move(request), nullptr, std::move(done));
  }
  void sendTracked(HttpRequest request, std::shared_ptr<HttpTransfer> transfer,
                   std::function<void(const HttpResponse&)> done) override {
    // Looked up on the caller's thread, so the answer goes to the engine that was current when
    // sending.
    Engine* e = Engine::currentOrNull();
    if (!e) throw std::logic_error("http: no engine to answer on");
    auto d = e->dispatcherHandle();
    {
      std::lock_guard lock(m_);
      queue_.push_back({std::move(request), std::move(done), d, std::move(transfer)});
    }
    cv_.notify_one();
  }

  // Bypasses the queue and passes no abandon flag, so only the timeouts limit how long it blocks.
  HttpResponse sendNow(const HttpRequest& request) override { return perform(request); }

 private:
  struct Job {
    HttpRequest req;
    std::function<void(const HttpResponse&)> done;
    // Weak, so a slow request does not keep the dispatcher alive.
    std::weak_ptr<Dispatcher> dispatcher;
    std::shared_ptr<HttpTransfer> transfer;
  };
  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Stopping wins over queued work.
        if (stop_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs with the mutex released, so other workers can take jobs meanwhile. The shared pointer
      // lets the posted closure be copied without copying the body.
      auto res = std::make_shared<HttpResponse>(perform(job.req, job.transfer.get(), &abandon_));
      if (abandon_) return;
      // If the dispatcher is gone, the answer is dropped and the callback never runs.
      if (auto d = job.dispatcher.lock()) d->post([res, done = std::move(job.done)] { done(*res); });
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  bool stop_ = false;
  std::atomic<bool> abandon_{false};
  // Declared last, so the mutex, queue and flags exist before the first thread starts using them.
  std::vector<std::thread> workers_;
};

std::shared_ptr<HttpClient> g_client;
std::mutex g_clientMutex;

}  // namespace

std::shared_ptr<HttpClient> makeCurlClient(int maxConcurrent) { return std::make_shared<CurlClient>(maxConcurrent); }

// The lock ensures that two threads asking first do not each make a client.
HttpClient& http() {
  std::lock_guard lock(g_clientMutex);
  if (!g_client) g_client = makeCurlClient();
  return *g_client;
}

// Passing null empties the slot, and the next call to http() makes a curl client again.
void setHttpClient(std::shared_ptr<HttpClient> client) {
  std::lock_guard lock(g_clientMutex);
  g_client = std::move(client);
}

}  // namespace engine
