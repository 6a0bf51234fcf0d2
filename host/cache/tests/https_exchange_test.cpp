// The cache's HTTPS client against the fake server: certificate checks, the headers it sends,
// redirects, status texts and the two deadlines.
#include "net/https_exchange.h"

#include <gtest/gtest.h>

#include <chrono>

#include "network_fixture.h"

namespace zamlora::cache::testing {

using net::http_exchange;
using net::HttpError;
using net::HttpOutcome;
using net::HttpResponse;
using net::HttpStage;
using net::testing::NetworkTestSettings;
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Drives http_exchange against the fixture's fake server and checks both the outcome and the
// requests the server recorded. A test registers answers with route, calls apply when it needs
// settings of its own, which must come before the exchange, then sends and unpacks the variant
// with error_of or response_of. Certificate errors, refused or excess redirects and a missed
// headers deadline end in stage kSend, a final status outside 2xx in kStatus, and a stalled or
// oversized body in kRead. Redirects and Statuses derive from this class to reuse its helpers.
class HttpClient : public NetworkTest {
 protected:
  HttpOutcome get(const std::string& path) { return http_exchange({base() + path, {}, {}, {}}); }
  // EXPECT_NE marks the test failed but lets it run on, so a success still has to yield some
  // HttpError. The substitute has stage kSend, so a later check for kSend may hold although the
  // test has already failed.
  static HttpError error_of(const HttpOutcome& outcome) {
    const auto* error = std::get_if<HttpError>(&outcome);
    EXPECT_NE(error, nullptr) << "the exchange succeeded";
    return error != nullptr ? *error : HttpError{HttpStage::kSend, "no error"};
  }
  static HttpResponse response_of(const HttpOutcome& outcome) {
    const auto* response = std::get_if<HttpResponse>(&outcome);
    // The streamed text is evaluated only when the expectation fails, and then the outcome holds
    // an HttpError, so std::get doesn't throw on a success.
    EXPECT_NE(response, nullptr) << std::get<HttpError>(outcome).description;
    return response != nullptr ? *response : HttpResponse{};
  }
};

TEST_F(HttpClient, GetSendsOnlyHostAndAccept) {
  route("GET", "/page",
        answer(200, "OK", "hello", {{"Content-Type", "text/plain; charset=utf-8"}}));
  const HttpOutcome outcome = get("/page");
  const HttpResponse response = response_of(outcome);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello");
  EXPECT_EQ(response.content_type, "text/plain; charset=utf-8");
  // ASSERT rather than EXPECT, because the next line indexes the first request.
  ASSERT_EQ(server_->requests().size(), 1u);
  const FakeRequest request = server_->requests()[0];
  EXPECT_EQ(request.method, "GET");
  // The whole list is compared, so an extra header, a missing one or a different order fails. The
  // host value carries the port the server listens on.
  std::vector<std::pair<std::string, std::string>> expected{
      {"host", std::string(kTestHost) + ":" + std::to_string(server_->port())}, {"accept", "*/*"}};
  EXPECT_EQ(request.headers, expected);
}

TEST_F(HttpClient, PostSendsItsBodyWithTheContentType) {
  route("POST", "/post", answer(200, "OK", "done"));
  // The members are URL, body, content type and body limit; the empty last one sets no limit here.
  const HttpOutcome outcome =
      http_exchange({base() + "/post", std::string("{\"a\":1}"), "application/json", {}});
  EXPECT_EQ(response_of(outcome).body, "done");
  ASSERT_EQ(server_->requests().size(), 1u);
  const FakeRequest request = server_->requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, "{\"a\":1}");
  EXPECT_EQ(request.header("content-type"), "application/json");
  // The body {"a":1} is seven bytes long.
  EXPECT_EQ(request.header("content-length"), "7");
  EXPECT_EQ(request.headers.size(), 4u);  // host, accept, content-type, content-length
  // The count of four already rules these out; naming them shows which header has crept in.
  EXPECT_FALSE(request.header("user-agent"));
  EXPECT_FALSE(request.header("accept-encoding"));
  EXPECT_FALSE(request.header("expect"));
}

TEST_F(HttpClient, UnknownAuthorityFails) {
  route("GET", "/", answer(200, "OK", "x"));
  // Starting from settings that fit this server leaves the authority file as the one thing that
  // can make the exchange fail.
  NetworkTestSettings settings = settings_for(*server_);
  settings.ca_file = test_pki().other_ca_file.string();
  apply(settings);
  EXPECT_EQ(error_of(get("/")).stage, HttpStage::kSend);
  // The route would have answered 200, so an empty request list shows that the handshake failed
  // before a request was sent.
  EXPECT_TRUE(server_->requests().empty());
}

TEST_F(HttpClient, WrongHostNameFails) {
  route("GET", "/", answer(200, "OK", "x"));
  NetworkTestSettings settings = settings_for(*server_);
  const std::string port = std::to_string(server_->port());
  // The entry has the form host:port:address and sends other.test to the loopback address. The
  // client thus reaches the server, and the failure comes from the name check rather than from
  // name lookup.
  settings.resolve.push_back("other.test:" + port + ":127.0.0.1");
  apply(settings);
  const HttpOutcome outcome = http_exchange({"https://other.test:" + port + "/", {}, {}, {}});
  EXPECT_EQ(error_of(outcome).stage, HttpStage::kSend);
  EXPECT_TRUE(server_->requests().empty());
}

TEST_F(HttpClient, RedirectFromHttpsToHttpIsRefused) {
  FakeHttpServer plain(std::nullopt);
  plain.set_handler([](const FakeRequest&) { return answer(200, "OK", "plain"); });
  const std::string target = "http://127.0.0.1:" + std::to_string(plain.port()) + "/";
  route("GET", "/go", answer(302, "Found", "", {{"Location", target}}));
  const HttpError error = error_of(get("/go"));
  EXPECT_EQ(error.stage, HttpStage::kSend);
  EXPECT_EQ(error.description, "a redirect may not leave https");
  // Checking the error alone would not tell whether the client connected first; zero connections
  // shows the target was refused unvisited.
  EXPECT_EQ(plain.connections(), 0);
}

// /hop/N redirects to /hop/N-1 (relative form), /hop/0 answers.
class Redirects : public HttpClient {
 protected:
  // chain(2) makes /hop/2 point to "1", /hop/1 to "0", and /hop/0 answer 200. A relative "1"
  // replaces the last path segment, so /hop/2 leads to /hop/1. The body "skipped" would show up if
  // a redirect's own answer were returned.
  void chain(int length) {
    for (int n = length; n > 0; --n) {
      route("GET", "/hop/" + std::to_string(n),
            answer(307, "Temporary Redirect", "skipped", {{"Location", std::to_string(n - 1)}}));
    }
    route("GET", "/hop/0", answer(200, "OK", "end"));
  }
};

TEST_F(Redirects, TenInARowAreFollowed) {
  chain(10);
  EXPECT_EQ(response_of(get("/hop/10")).body, "end");
  // Ten redirects and the final answer make eleven requests.
  EXPECT_EQ(server_->requests().size(), 11u);
}

TEST_F(Redirects, AnEleventhFails) {
  chain(11);
  const HttpError error = error_of(get("/hop/11"));
  EXPECT_EQ(error.stage, HttpStage::kSend);
  EXPECT_EQ(error.description, "too many redirects");
  // Ten followed redirects lead from /hop/11 to /hop/1. The answer there is the eleventh redirect,
  // so the exchange ends without asking for /hop/0.
  EXPECT_EQ(requests_to("/hop/0"), 0);
}

TEST_F(Redirects, SeeOtherTurnsAPostIntoAGetWithoutBody) {
  route("POST", "/form", answer(303, "See Other", "", {{"Location", "/result"}}));
  route("GET", "/result", answer(200, "OK", "got"));
  const HttpOutcome outcome =
      http_exchange({base() + "/form", std::string("{}"), "application/json", {}});
  EXPECT_EQ(response_of(outcome).body, "got");
  // at() throws when there was no second request, which fails the test instead of reading past the
  // end.
  const FakeRequest second = server_->requests().at(1);
  EXPECT_EQ(second.method, "GET");
  EXPECT_FALSE(second.header("content-type"));
  EXPECT_EQ(second.body, "");
}

TEST_F(Redirects, TemporaryRedirectKeepsThePost) {
  route("POST", "/old", answer(307, "Temporary Redirect", "", {{"Location", "/new"}}));
  // Only POST is routed here, and the body check below shows that the payload was sent again, not
  // just the method.
  route("POST", "/new", answer(200, "OK", "kept"));
  const HttpOutcome outcome =
      http_exchange({base() + "/old", std::string("{\"k\":2}"), "application/json", {}});
  EXPECT_EQ(response_of(outcome).body, "kept");
  EXPECT_EQ(server_->requests().at(1).body, "{\"k\":2}");
}

struct StatusCase {
  int status;
  std::string expected;  // empty: the exchange succeeds
};

class Statuses : public HttpClient, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(Statuses, OutsideTwoHundredsFailWithOurOwnReasonPhrase) {
  const StatusCase& row = GetParam();
  // The server's own phrase is never used.
  route("GET", "/s", answer(row.status, "Server Phrase", "body"));
  const HttpOutcome outcome = get("/s");
  if (row.expected.empty()) {
    EXPECT_EQ(response_of(outcome).status, row.status);
    return;
  }
  const HttpError error = error_of(outcome);
  EXPECT_EQ(error.stage, HttpStage::kStatus);
  EXPECT_EQ(error.description, row.expected);
}

// 200 and 299 succeed while 300 fails, which pins the upper edge of the range. A 302 without a
// Location has nowhere to go and is reported as a status, and 599 shows the text for a code
// without a known phrase.
INSTANTIATE_TEST_SUITE_P(Table, Statuses,
                         ::testing::Values(StatusCase{200, ""}, StatusCase{204, ""},
                                           StatusCase{299, ""},
                                           StatusCase{300, "HTTP 300 Multiple Choices"},
                                           StatusCase{302, "HTTP 302 Found"},  // no Location
                                           StatusCase{304, "HTTP 304 Not Modified"},
                                           StatusCase{404, "HTTP 404 Not Found"},
                                           StatusCase{418, "HTTP 418 I'm a teapot"},
                                           StatusCase{503, "HTTP 503 Service Unavailable"},
                                           StatusCase{599, "HTTP 599 <unknown status code>"}));

TEST_F(HttpClient, ServerThatNeverAnswersFailsAtTheHeadersDeadline) {
  route("GET", "/silent", silence());
  NetworkTestSettings settings = settings_for(*server_);
  settings.headers_deadline = milliseconds(300);
  apply(settings);
  const auto started = steady_clock::now();
  const HttpError error = error_of(get("/silent"));
  const auto took = steady_clock::now() - started;
  EXPECT_EQ(error.stage, HttpStage::kSend);
  // The lower bound shows that the client really waited; an early connection error would also give
  // kSend.
  EXPECT_GE(took, milliseconds(300));
  EXPECT_LT(took, std::chrono::seconds(15));  // well short of the 30-second default
}

TEST_F(HttpClient, BodyThatStallsFailsAtTheBodyDeadline) {
  route("GET", "/slow", stalled_body("0123456789"));
  NetworkTestSettings settings = settings_for(*server_);
  // Only the body deadline is shortened, and the stage kRead shows that the headers had arrived
  // before the wait ran out.
  settings.body_deadline = milliseconds(300);
  apply(settings);
  EXPECT_EQ(error_of(get("/slow")).stage, HttpStage::kRead);
}

TEST_F(HttpClient, BodyPastTheLimitFailsTheRead) {
  route("GET", "/big", answer(200, "OK", std::string(100, 'x')));
  // The limit is inclusive: 100 bytes against a limit of 99 fail in the read stage despite the
  // status 200, and against 100 they pass whole.
  EXPECT_EQ(error_of(http_exchange({base() + "/big", {}, {}, 99})).stage, HttpStage::kRead);
  EXPECT_EQ(response_of(http_exchange({base() + "/big", {}, {}, 100})).body.size(), 100u);
}

}  // namespace
}  // namespace zamlora::cache::testing
