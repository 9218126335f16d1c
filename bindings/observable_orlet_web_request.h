#pragma once
// Web requests as streams. Each operation builds its request at once and returns a cold stream that
// sends it when subscribed, reports progress once per frame (the send operation's progress while
// it runs, then the download progress once at the end), and delivers one value and completes, or
// fails with `OrletWebRequestErrorException`. A stream carries one exchange: a second subscription
// fails with an invalid-operation error. Disposing the subscription cancels the exchange silently;
// the request is released in every case when the exchange ends.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bindings/orlet_web_request.h"
#include "engine/core/errors.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace Flowlet {

class ObservableOrletWebRequest {
 public:
  using HeaderMap = std::map<std::string, std::string>;
  using Progress = std::function<void(float)>;
  // Form fields in the order they are sent.
  using FormFields = std::vector<std::pair<std::string, std::string>>;
  using RequestPtr = std::shared_ptr<OrletWebRequest>;

  class OrletWebRequestErrorException : public std::exception {
   public:
    explicit OrletWebRequestErrorException(RequestPtr request);
    // The error text, then a blank and the body when there is one.
    const char* what() const noexcept override { return text_.c_str(); }
    std::string ToString() const { return text_; }

    std::string RawErrorMessage;
    bool HasResponse = false;
    std::string Text;
    std::int32_t StatusCode = 0;
    std::map<std::string, std::string> ResponseHeaders;
    RequestPtr Request;

   private:
    std::string text_;
  };

  static Observable<std::string> GetText(const std::string& url, const HeaderMap& requestHeaderMap = {},
                                         Progress progress = nullptr);
  static Observable<std::vector<std::uint8_t>> GetData(const std::string& url, const HeaderMap& requestHeaderMap = {},
                                                       Progress progress = nullptr);
  // `downloadedCallback` takes the request's download handler as a `TDownloadHandler`.
  template <class T, class TDownloadHandler>
  static Observable<T> Get(const std::string& url, std::function<T(TDownloadHandler&)> downloadedCallback,
                           const HeaderMap& requestHeaderMap = {}, Progress progress = nullptr) {
    return Request<T, TDownloadHandler>(buffered("GET", url), requestHeaderMap, std::move(downloadedCallback),
                                        std::move(progress));
  }
  // The finished request itself; `request` builds it for `url` when given, else a GET.
  static Observable<RequestPtr> GetOrletWebRequest(const std::string& url,
                                                   std::function<RequestPtr(const std::string&)> request = nullptr,
                                                   const HeaderMap& requestHeaderMap = {}, Progress progress = nullptr);
  // A url-encoded form of the fields.
  static Observable<Unit> Post(const std::string& url, const FormFields& postData, const HeaderMap& requestHeaderMap = {},
                               Progress progress = nullptr);
  // The text as a url-encoded form body.
  static Observable<Unit> Post(const std::string& url, const std::string& postData, const HeaderMap& requestHeaderMap = {},
                               Progress progress = nullptr);
  static Observable<Unit> Put(const std::string& url, const std::string& data, const HeaderMap& requestHeaderMap = {},
                              Progress progress = nullptr);
  static Observable<Unit> Put(const std::string& url, const std::vector<std::uint8_t>& data,
                              const HeaderMap& requestHeaderMap = {}, Progress progress = nullptr);
  static Observable<Unit> Head(const std::string& url, const HeaderMap& requestHeaderMap = {}, Progress progress = nullptr);
  static Observable<Unit> Delete(const std::string& url, const HeaderMap& requestHeaderMap = {},
                                 Progress progress = nullptr);

  static Observable<RequestPtr> Request(RequestPtr request, const HeaderMap& requestHeaderMap = {},
                                        Progress progress = nullptr);
  template <class T, class TDownloadHandler>
  static Observable<T> Request(RequestPtr request, const HeaderMap& requestHeaderMap,
                               std::function<T(TDownloadHandler&)> downloadedCallback, Progress progress = nullptr) {
    return send<T>(std::move(request), requestHeaderMap, std::move(progress),
                   [downloadedCallback](OrletWebRequest& r) -> T {
                     auto* handler = dynamic_cast<TDownloadHandler*>(r.downloadHandler.get());
                     if (!handler)
                       throw engine::InvalidCastError("The request's download handler is not of the expected type.");
                     return downloadedCallback(*handler);
                   });
  }

  // Sets one header per entry, in the map's order.
  static void SetRequestHeaders(OrletWebRequest& request, const HeaderMap& requestHeaderMap);

 private:
  static RequestPtr buffered(const std::string& method, const std::string& url);
  // The stream behind every operation; `result` reads the value from the finished request.
  template <class T>
  static Observable<T> send(RequestPtr request, HeaderMap headers, Progress progress,
                            std::function<T(OrletWebRequest&)> result);
  static Disposable SendRequest(RequestPtr request, const HeaderMap& requestHeaderMap,
                                std::function<void(OrletWebRequest&)> deliver, std::function<void(std::exception_ptr)> fail,
                                Progress progress);
};

template <class T>
Observable<T> ObservableOrletWebRequest::send(RequestPtr request, HeaderMap headers, Progress progress,
                                              std::function<T(OrletWebRequest&)> result) {
  auto subscribed = std::make_shared<bool>(false);
  return create<T>([=](const ObserverPtr<T>& o) {
    if (*subscribed) {
      o->onError(std::make_exception_ptr(
          engine::InvalidOperationError("A web request stream carries one exchange and has already been subscribed.")));
      return Disposable();
    }
    *subscribed = true;
    return SendRequest(
        request, headers,
        [o, result](OrletWebRequest& r) {
          std::optional<T> value;
          try {
            value.emplace(result(r));
          } catch (...) {
            o->onError(std::current_exception());
            return;
          }
          o->onNext(*value);
          o->onCompleted();
        },
        [o](std::exception_ptr e) { o->onError(e); }, progress);
  });
}

}  // namespace Flowlet
