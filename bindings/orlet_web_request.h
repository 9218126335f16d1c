#pragma once
// A web request over the engine's HTTP client: method, address, headers and body, sent once, then
// polled from the main thread for its progress and result. A download handler keeps the answer's
// body (none for HEAD). Released requests cancel what is still in flight.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_client.h"

namespace Flowlet {

// Keeps the body of the answer.
class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;
  virtual void receive(const std::string& body) = 0;
};

class DownloadHandlerBuffer final : public DownloadHandler {
 public:
  void receive(const std::string& body) override { body_ = body; }
  const std::string& text() const { return body_; }
  std::vector<std::uint8_t> data() const { return {body_.begin(), body_.end()}; }

 private:
  std::string body_;
};

class OrletWebRequest {
 public:
  OrletWebRequest(std::string method, std::string url);
  ~OrletWebRequest();
  OrletWebRequest(const OrletWebRequest&) = delete;
  OrletWebRequest& operator=(const OrletWebRequest&) = delete;

  const std::string& method() const { return request_.method; }
  const std::string& url() const { return request_.url; }
  void setRequestHeader(const std::string& name, const std::string& value) { request_.headers[name] = value; }
  const std::map<std::string, std::string>& requestHeaders() const { return request_.headers; }
  void setBody(std::string body) { request_.body = std::move(body); }
  const std::string& body() const { return request_.body; }
  std::shared_ptr<DownloadHandler> downloadHandler;

  // Starts the exchange; a request is sent once.
  void send();
  bool sent() const { return transfer_ != nullptr; }
  bool isDone() const { return done_; }
  // The send operation's progress: the fraction of the answer received so far.
  float progress() const;
  float downloadProgress() const;

  // After the end: the status code (0 when no server answered), the answer's headers, and the
  // error text: the transport failure, or "HTTP/1.1 <code> <reason>" for a status of 400 and above;
  // empty for a success.
  long responseCode() const { return response_.status; }
  const std::map<std::string, std::string>& responseHeaders() const { return response_.headers; }
  const std::string& error() const { return error_; }

  // Cancels what is in flight and drops the download handler; idempotent.
  void release();
  bool released() const { return released_; }

 private:
  engine::HttpRequest request_;
  std::shared_ptr<engine::HttpTransfer> transfer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::HttpResponse response_;
  std::string error_;
  bool done_ = false;
  bool released_ = false;
};

}  // namespace Flowlet
