/*
 * Builds a web request for each HTTP verb and drives it to its end by polling. The verb methods
 * choose method, body and download handler, then go through `Request` or straight to `send`, whose
 * stream calls `SendRequest` when subscribed. There a step function runs at once and then from the
 * frame loop, reporting progress until the request is done, and ends in `deliver`, in `fail`, or
 * silently after a cancel. Releasing a request drops its download handler, so results and error
 * details are read before the release.
 */
#include "bindings/observable_orlet_web_request.h"

#include <cctype>

#include "engine/rx/cancellation.h"
#include "engine/rx/frame_loop.h"

namespace Flowlet {

namespace {
using Self = ObservableOrletWebRequest;

// application/x-www-form-urlencoded (WHATWG URL standard, "urlencoded serializing").
std::string formEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned because `isalnum` is undefined for negative values and `c >>
  // 4` must stay within 0 to 15 to index `hex`.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      // High half first: '&' is 0x26 and becomes "%26"; a UTF-8 character of two bytes becomes two
      // such groups.
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

Self::RequestPtr withBody(const std::string& method, const std::string& url, std::string body,
                          const char* contentType) {
  auto r = std::make_shared<OrletWebRequest>(method, url);
  r->downloadHandler = std::make_shared<DownloadHandlerBuffer>();
  r->setBody(std::move(body));
  // A null `contentType` leaves the header unset. The caller's headers are applied later, in
  // `SendRequest`, so an entry named "Content-Type" replaces this one.
  if (contentType) r->setRequestHeader("Content-Type", contentType);
  return r;
}

// Asks for the base `DownloadHandler`, so the cast in `Request` accepts whatever handler is
// present. The body is ignored on success, but the buffer still serves the text of an error.
Observable<Unit> unitOf(Self::RequestPtr r, const Self::HeaderMap& headers, Self::Progress progress) {
  return Self::Request<Unit, DownloadHandler>(std::move(r), headers, [](DownloadHandler&) { return Unit{}; },
                                              std::move(progress));
}
}  // namespace

// Must be built before the request is released, since the body is copied out of the download
// handler here. A status of 0 means that no server answered.
Self::OrletWebRequestErrorException::OrletWebRequestErrorException(RequestPtr request)
    : RawErrorMessage(request->error()),
      HasResponse(request->responseCode() != 0),
      StatusCode(static_cast<std::int32_t>(request->responseCode())),
      ResponseHeaders(request->responseHeaders()),
      Request(request) {
  if (auto* buffer = dynamic_cast<DownloadHandlerBuffer*>(request->downloadHandler.get())) Text = buffer->text();
  // With the error "HTTP/1.1 404 Not Found" and the body "no user" the message reads "HTTP/1.1 404
  // Not Found no user".
  text_ = Text.empty() ? RawErrorMessage : RawErrorMessage + " " + Text;
}

Self::RequestPtr Self::buffered(const std::string& method, const std::string& url) {
  auto r = std::make_shared<OrletWebRequest>(method, url);
  r->downloadHandler = std::make_shared<DownloadHandlerBuffer>();
  return r;
}

void Self::SetRequestHeaders(OrletWebRequest& request, const HeaderMap& requestHeaderMap) {
  for (const auto& [name, value] : requestHeaderMap) request.setRequestHeader(name, value);
}

// Sends the request and polls it to the end. The step returns true to be run again on the next
// frame and false when the exchange is over.
Disposable Self::SendRequest(RequestPtr request, const HeaderMap& requestHeaderMap,
                             std::function<void(OrletWebRequest&)> deliver, std::function<void(std::exception_ptr)> fail,
                             Progress progress) {
  // `send` throws for a request that was already sent or released; the error goes to `fail`
  // instead of escaping from the subscribe call.
  try {
    SetRequestHeaders(*request, requestHeaderMap);
    request->send();
  } catch (...) {
    request->release();
    fail(std::current_exception());
    return Disposable();
  }
  CancellationSource subscription;
  auto step = [request, token = subscription.token(), deliver, fail, progress]() -> bool {
    // Disposing only marks the token; the request itself is released when the step next runs, and
    // neither callback is called.
    if (token.isCancellationRequested()) {
      request->release();
      return false;
    }
    try {
      if (!request->isDone()) {
        if (progress) progress(request->progress());
        return true;
      }
      // Reached once, when the request is done, so the last report is the download progress.
      if (progress) progress(request->downloadProgress());
    } catch (...) {
      // An exception from the progress callback ends the exchange as a failure.
      request->release();
      fail(std::current_exception());
      return false;
    }
    // The progress callback may itself have cancelled the subscription, so the token is tested
    // again before a result is handed out.
    if (token.isCancellationRequested()) {
      request->release();
      return false;
    }
    if (request->error().empty()) {
      // Delivered before the release, because the result is read from the download handler that
      // the release drops.
      deliver(*request);
      request->release();
    } else {
      // The exception copies the body first, then the request is released, and only then does the
      // subscriber hear of the failure.
      auto error = std::make_exception_ptr(OrletWebRequestErrorException(request));
      request->release();
      fail(error);
    }
    return false;
  };
  // The first step runs now (the progress so far); the rest once per frame at the update step.
  if (step()) FrameLoop::main().start(MicroRoutine(std::move(step)));
  return subscription;
}

Observable<std::string> Self::GetText(const std::string& url, const HeaderMap& requestHeaderMap, Progress progress) {
  return Get<std::string, DownloadHandlerBuffer>(
      url, [](DownloadHandlerBuffer& h) { return h.text(); }, requestHeaderMap, std::move(progress));
}

Observable<std::vector<std::uint8_t>> Self::GetData(const std::string& url, const HeaderMap& requestHeaderMap,
                                                    Progress progress) {
  return Get<std::vector<std::uint8_t>, DownloadHandlerBuffer>(
      url, [](DownloadHandlerBuffer& h) { return h.data(); }, requestHeaderMap, std::move(progress));
}

Observable<Self::RequestPtr> Self::GetOrletWebRequest(const std::string& url,
                                                      std::function<RequestPtr(const std::string&)> request,
                                                      const HeaderMap& requestHeaderMap, Progress progress) {
  // A given builder runs now, when the stream is made, not when it is subscribed.
  return Request(request ? request(url) : buffered("GET", url), requestHeaderMap, std::move(progress));
}

Observable<Unit> Self::Post(const std::string& url, const FormFields& postData, const HeaderMap& requestHeaderMap,
                            Progress progress) {
  std::string body;
  // The fields {"a", "1 2"} and {"b", "x&y"} give "a=1+2&b=x%26y". Every field adds at least "=",
  // so an empty `body` marks the first one.
  for (const auto& [name, value] : postData)
    body += (body.empty() ? "" : "&") + formEncode(name) + "=" + formEncode(value);
  return unitOf(withBody("POST", url, std::move(body), "application/x-www-form-urlencoded"), requestHeaderMap,
                std::move(progress));
}

Observable<Unit> Self::Post(const std::string& url, const std::string& postData, const HeaderMap& requestHeaderMap,
                            Progress progress) {
  // The text is sent as it stands, so the caller must have encoded it already.
  return unitOf(withBody("POST", url, postData, "application/x-www-form-urlencoded"), requestHeaderMap,
                std::move(progress));
}

Observable<Unit> Self::Put(const std::string& url, const std::string& data, const HeaderMap& requestHeaderMap,
                           Progress progress) {
  return unitOf(withBody("PUT", url, data, nullptr), requestHeaderMap, std::move(progress));
}

Observable<Unit> Self::Put(const std::string& url, const std::vector<std::uint8_t>& data,
                           const HeaderMap& requestHeaderMap, Progress progress) {
  // The string serves as a byte container here; zero bytes are kept because its length comes from
  // the range.
  return unitOf(withBody("PUT", url, std::string(data.begin(), data.end()), nullptr), requestHeaderMap,
                std::move(progress));
}

// Calls `send` directly, as the typed `Request` would fail its handler cast when there is no
// handler.
Observable<Unit> Self::Head(const std::string& url, const HeaderMap& requestHeaderMap, Progress progress) {
  // A HEAD answer has no body, so there is no download handler.
  return send<Unit>(std::make_shared<OrletWebRequest>("HEAD", url), requestHeaderMap, std::move(progress),
                    [](OrletWebRequest&) { return Unit{}; });
}

Observable<Unit> Self::Delete(const std::string& url, const HeaderMap& requestHeaderMap, Progress progress) {
  // The buffer is there for the error text; a successful answer's body is not passed on.
  return unitOf(buffered("DELETE", url), requestHeaderMap, std::move(progress));
}

// The value is the request itself, and it is released right after delivery. A subscriber must
// therefore read the download handler during `onNext`; status, headers and error text stay
// readable later.
Observable<Self::RequestPtr> Self::Request(RequestPtr request, const HeaderMap& requestHeaderMap, Progress progress) {
  return send<RequestPtr>(request, requestHeaderMap, std::move(progress),
                          [request](OrletWebRequest&) { return request; });
}

}  // namespace Flowlet
