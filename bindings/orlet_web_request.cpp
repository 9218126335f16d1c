/*
 * Sends a request through the engine's HTTP client and records the answer for polling. `send`
 * creates the transfer, and the completion callback fills in the response, error text and body
 * before it sets `done_`. Both `release` and the destructor cancel a transfer that has not
 * finished.
 */
#include "bindings/orlet_web_request.h"

#include "engine/core/errors.h"

namespace Flowlet {

namespace {
const char* reason(long status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return nullptr;
  }
}
}  // namespace

OrletWebRequest::OrletWebRequest(std::string method, std::string url) {
  request_.method = std::move(method);
  request_.url = std::move(url);
}

// The callback holds its own share of `alive_`, so once this is false a late answer returns before
// it touches the destroyed object.
OrletWebRequest::~OrletWebRequest() {
  *alive_ = false;
  if (transfer_ && !done_) transfer_->cancelled = true;
}

void OrletWebRequest::send() {
  if (released_) throw engine::InvalidOperationError("The web request has been released.");
  if (sent()) throw engine::InvalidOperationError("The web request has already been sent.");
  // Set before the call, so `sent()` is already true should the callback run at once.
  transfer_ = std::make_shared<engine::HttpTransfer>();
  engine::http().sendTracked(request_, transfer_, [this, alive = alive_](const engine::HttpResponse& r) {
    if (!*alive) return;
    response_ = r;
    // A transport failure takes precedence over the status code.
    if (!r.error.empty()) {
      error_ = r.error;
    } else if (r.status >= 400) {
      // 404 gives "HTTP/1.1 404 Not Found"; a code without an entry, such as 418, gives just
      // "HTTP/1.1 418".
      const char* why = reason(r.status);
      error_ = "HTTP/1.1 " + std::to_string(r.status) + (why ? std::string(" ") + why : std::string());
    }
    if (downloadHandler && !released_) downloadHandler->receive(r.body);
    done_ = true;
  });
}

// A finished request reads 1 whatever the transfer counted, while `downloadProgress` keeps the raw
// count; both are 0 before sending.
float OrletWebRequest::progress() const { return done_ ? 1.f : transfer_ ? transfer_->downloaded.load() : 0.f; }
float OrletWebRequest::downloadProgress() const { return transfer_ ? transfer_->downloaded.load() : 0.f; }

void OrletWebRequest::release() {
  if (released_) return;
  released_ = true;
  if (transfer_ && !done_) transfer_->cancelled = true;
  downloadHandler.reset();
}

}  // namespace Flowlet
