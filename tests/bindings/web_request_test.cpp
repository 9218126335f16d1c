/*
 * Checks HTTP requests wrapped as streams against a small server running on its own thread.
 * Subscribing starts a request, and its outcome is delivered on the test's side while frames are
 * stepped, so tests pump frames until the recorded outcome has ended. They cover progress reports,
 * errors with and without a response, headers, form encoding, and cancellation. A request stream
 * can be subscribed to only once, and its request is released after failure or disposal.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bindings/observable_orlet_web_request.h"
#include "bindings_test_support.h"
#include "support/exception_text.h"

using Flowlet::ObservableOrletWebRequest;
using Error = Flowlet::ObservableOrletWebRequest::OrletWebRequestErrorException;

namespace {

// A loopback server for the length of one test.
class LocalServer {
 public:
  LocalServer() {
    srv_.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    srv_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    srv_.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    srv_.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content(req.get_header_value("X-Token"), "text/plain");
    });
    // This runs on the server's thread. Tests should read lastBody only after the request has
    // ended, since by then the handler has stored it.
    srv_.Post("/form", [this](const httplib::Request& req, httplib::Response&) { lastBody = req.body; });
    srv_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4 * 1024 * 1024, 'x'), "application/octet-stream");
    });
    // Binding before the thread starts means port_ is already known when url() is first used. The
    // constructor then waits until the server is running, so no test can send a request too early.
    port_ = srv_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    // Stopping must come before joining: the thread sits in the listen call until the server
    // stops, so joining first would block forever.
    srv_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string lastBody;

 private:
  httplib::Server srv_;
  int port_ = 0;
  std::thread thread_;
};

// Collects what one subscription delivered. Received values alone do not count as an end; only
// completion or an error does.
template <class T>
struct Outcome {
  std::vector<T> values;
  std::exception_ptr error;
  bool completed = false;
  bool ended() const { return completed || error; }
};

class WebRequestTest : public bindings_test::BindingTest {
 protected:
  template <class T>
  Flowlet::Disposable watch(const Flowlet::Observable<T>& s, Outcome<T>& out) {
    // The callbacks hold a reference to out, so it must outlive the subscription. Callers may drop
    // the returned handle, which leaves the subscription running.
    return s.subscribe([&out](const T& v) { out.values.push_back(v); },
                       [&out](std::exception_ptr e) { out.error = e; }, [&out] { out.completed = true; });
  }
  // Frames until `done` (bounded); the answer arrives from a worker thread between frames.
  template <class F>
  int pumpUntil(F done) {
    int n = 0;
    // The condition is tested before each frame, so the result is the number of frames actually
    // run, and 0 if the stream had already ended. After 600 frames, at least 3 s of sleeping, it
    // gives up without failing, so callers must check the outcome themselves.
    for (; n < 600 && !done(); ++n) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return n;
  }
  LocalServer server;
};

TEST_F(WebRequestTest, TextArrivesWithProgressEveryFrameThenTheDownloadProgress) {
  std::vector<float> progress;
  Outcome<std::string> out;
  watch(ObservableOrletWebRequest::GetText(server.url("/big"), {}, [&](float p) { progress.push_back(p); }), out);
  const int frames = pumpUntil([&] { return out.ended(); });
  ASSERT_TRUE(out.completed) << testing_support::messageOf(out.error);
  ASSERT_EQ(out.values.size(), 1u);
  EXPECT_EQ(out.values[0].size(), 4u * 1024 * 1024);
  // One report when subscribed, one in each frame that found the request running, one at the end.
  EXPECT_EQ(static_cast<int>(progress.size()), frames + 1);
  EXPECT_EQ(progress.back(), 1.f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
}

// One failing request and the exception fields it should produce. Without a response the status is
// 0 and the body is empty.
struct ErrorRow {
  std::string name;
  std::string path;  // empty: a port nobody listens on
  bool hasResponse;
  int status;
  std::string body;
};
class WebRequestErrors : public WebRequestTest, public testing::WithParamInterface<ErrorRow> {};

TEST_P(WebRequestErrors, FailWithTheAnswerOrWithoutOne) {
  const auto& row = GetParam();
  const std::string url = row.path.empty() ? "http://127.0.0.1:1/refused" : server.url(row.path);
  Outcome<std::string> out;
  watch(ObservableOrletWebRequest::GetText(url), out);
  pumpUntil([&] { return out.ended(); });
  ASSERT_TRUE(out.error);
  EXPECT_TRUE(out.values.empty());
  // Only the expected exception type is caught, so an error of another type escapes and fails the
  // test.
  try {
    std::rethrow_exception(out.error);
  } catch (const Error& e) {
    EXPECT_EQ(e.HasResponse, row.hasResponse);
    EXPECT_EQ(e.StatusCode, row.status);
    EXPECT_EQ(e.Text, row.body);
    EXPECT_FALSE(e.RawErrorMessage.empty());
    if (row.status == 404) {
      EXPECT_EQ(e.RawErrorMessage, "HTTP/1.1 404 Not Found");
    }
    // The text joins the raw message and the body with a space, as in "HTTP/1.1 404 Not Found no
    // such page". With no body there is no trailing space.
    EXPECT_EQ(e.ToString(), row.body.empty() ? e.RawErrorMessage : e.RawErrorMessage + " " + row.body);
    EXPECT_TRUE(e.Request->released());
  }
}
INSTANTIATE_TEST_SUITE_P(Errors, WebRequestErrors,
                         testing::Values(ErrorRow{"NotFoundWithBody", "/missing", true, 404, "no such page"},
                                         ErrorRow{"NotFoundWithoutBody", "/gone", true, 404, ""},
                                         ErrorRow{"RefusedPort", "", false, 0, ""}),
                         [](const testing::TestParamInfo<ErrorRow>& i) { return i.param.name; });

TEST_F(WebRequestTest, HeadersGoOutAndHeadDeliversOneUnit) {
  Outcome<ObservableOrletWebRequest::RequestPtr> got;
  std::string answer, token;
  auto stream = ObservableOrletWebRequest::GetOrletWebRequest(server.url("/header"), nullptr, {{"X-Token", "t-1"}});
  stream.subscribe([&](const ObservableOrletWebRequest::RequestPtr& r) {
    answer = r->responseHeaders().at("X-Answer");
    // The cast is unchecked and relies on this kind of request using a buffer as its download
    // handler.
    token = static_cast<Flowlet::DownloadHandlerBuffer&>(*r->downloadHandler).text();
  });
  Outcome<Flowlet::Unit> head;
  watch(ObservableOrletWebRequest::Head(server.url("/text")), head);
  // Both requests are in flight together, so the pump waits for the two of them before anything is
  // checked.
  pumpUntil([&] { return !answer.empty() && head.ended(); });
  EXPECT_EQ(answer, "42");
  EXPECT_EQ(token, "t-1");
  EXPECT_TRUE(head.completed);
  EXPECT_EQ(head.values.size(), 1u);
}

TEST_F(WebRequestTest, FormFieldsArriveEncodedInOrder) {
  Outcome<Flowlet::Unit> out;
  watch(ObservableOrletWebRequest::Post(server.url("/form"), ObservableOrletWebRequest::FormFields{{"b", "x y"}, {"a", "1&2"}}),
        out);
  pumpUntil([&] { return out.ended(); });
  EXPECT_TRUE(out.completed);
  // The space becomes + and the & inside a value becomes %26; left as it was, it would split the
  // field in two. Field b stays ahead of a, so the fields are not sorted.
  EXPECT_EQ(server.lastBody, "b=x+y&a=1%262");
}

TEST_F(WebRequestTest, ASecondSubscriptionIsAnErrorAndTheFirstGoesOn) {
  auto stream = ObservableOrletWebRequest::GetText(server.url("/text"));
  Outcome<std::string> first, second;
  watch(stream, first);
  watch(stream, second);
  // The refusal arrives during the second subscribe call, before any frame is pumped.
  ASSERT_TRUE(second.error);
  EXPECT_THROW(std::rethrow_exception(second.error), engine::InvalidOperationError);
  pumpUntil([&] { return first.ended(); });
  EXPECT_TRUE(first.completed);
  EXPECT_EQ(first.values, std::vector<std::string>{"hello"});
}

TEST_F(WebRequestTest, DisposingCancelsSilentlyAndReleasesTheRequest) {
  // The test makes the request itself so that it can still inspect it after the stream is gone.
  auto request = std::make_shared<Flowlet::OrletWebRequest>("GET", server.url("/big"));
  Outcome<ObservableOrletWebRequest::RequestPtr> out;
  auto sub = watch(ObservableOrletWebRequest::Request(request), out);
  sub.dispose();
  step(3);
  EXPECT_TRUE(request->released());
  // Cancelling is neither a completion nor an error, so the subscriber hears nothing, even after
  // further frames.
  EXPECT_FALSE(out.ended());
  EXPECT_TRUE(out.values.empty());
}

TEST_F(WebRequestTest, AFailingProgressSinkFailsTheStream) {
  Outcome<std::string> out;
  watch(ObservableOrletWebRequest::GetText(server.url("/text"), {},
                                           [](float) { throw std::runtime_error("sink broke"); }),
        out);
  // No frames are pumped here: the first progress report is made during subscribe, and the
  // exception thrown by the sink comes back as the stream's error instead of leaving the call.
  ASSERT_TRUE(out.error);
  EXPECT_EQ(testing_support::messageOf(out.error), "sink broke");
}

}  // namespace
