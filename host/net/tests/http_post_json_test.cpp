// The JSON POST command against the fake HTTP server on 127.0.0.1: the answer object, the request
// as sent, decoding, the two failure prefixes and where sending ends and reading begins, refused
// addresses, transfers that never end holding up nothing else, and the deadlines and the bound on
// the answer's size.
#include "net/http_post_json.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dispatch/dispatcher.h"
#include "dispatch/tests/test_support.h"
#include "files/unique_fd.h"
#include "net/post_client.h"
#include "testing/fake_http_server.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace {

using zamlora::commands::CommandAnswer;
using zamlora::files::UniqueFd;
using zamlora::net::post_result_json;
using zamlora::test::answered_text;
using zamlora::test::args;
using zamlora::test::bind_loopback;
using zamlora::test::FakeHttpServer;
using zamlora::test::FakeReply;
using zamlora::test::FakeRequest;
using zamlora::test::raw_reply;
using zamlora::test::ScopedEnv;
using zamlora::test::silence;

// A proxy from the environment must not stand between the tests and their servers.
class NoProxyEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    upper_.emplace("NO_PROXY", "127.0.0.1");
    lower_.emplace("no_proxy", "127.0.0.1");
  }
  // Emptying the optionals ends the overrides once the tests have run, not when the environment
  // object is destroyed.
  void TearDown() override {
    upper_.reset();
    lower_.reset();
  }

 private:
  std::optional<ScopedEnv> upper_;
  std::optional<ScopedEnv> lower_;
};
// The initializer runs before main starts the tests, which is why the registration sits in a
// variable nothing reads. GoogleTest takes ownership of the object, so it must not be deleted
// here.
[[maybe_unused]] testing::Environment* const no_proxy_environment =
    testing::AddGlobalTestEnvironment(new NoProxyEnvironment);

// Every request gets the same reply; `bytes` are sent as they are.
zamlora::test::FakeHandler always(FakeReply reply) {
  // The closure owns the reply and hands out a copy per request, so one handler can answer several
  // connections.
  return [reply = std::move(reply)](const FakeRequest&) { return reply; };
}
zamlora::test::FakeHandler always(std::string bytes) { return always(raw_reply(std::move(bytes))); }

std::string url(const FakeHttpServer& server, const std::string& path = "/post") {
  return "http://127.0.0.1:" + std::to_string(server.port()) + path;
}

// Goes through the command by name and so runs with its usual limits; post_within calls the
// function directly in order to set its own.
CommandAnswer post(const std::string& url, const std::string& body = "{\"a\":1}") {
  return zamlora::test::answer_of("http_post_json", args({{"url", url}, {"body", body}}));
}

// Each line in `headers` must bring its own CRLF, because "Connection: close" follows directly; an
// empty string adds none. Content-Length is the byte count of `body`, embedded NULs included:
// {"r":1} gives 7.
std::string response(const std::string& status_line, const std::string& headers,
                     const std::string& body) {
  return "HTTP/1.1 " + status_line + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         headers + "Connection: close\r\n\r\n" + body;
}

// --- the answer object ---

struct OkCase {
  long status;
  const char* json;
};

// GoogleTest finds this overload by argument type and prints the status in place of the struct's
// raw bytes.
void PrintTo(const OkCase& row, std::ostream* out) { *out << row.status; }

class OkRange : public testing::TestWithParam<OkCase> {};

TEST_P(OkRange, IsTwoHundredToTwoNinetyNine) {
  EXPECT_EQ(post_result_json(GetParam().status, "x"), GetParam().json);
}

// The rows stand on both sides of each edge: 199 and 300 are just outside, 200 and 299 are the
// first and last that count as ok.
INSTANTIATE_TEST_SUITE_P(Table, OkRange,
                         testing::Values(OkCase{199, R"({"data":"x","ok":false,"status":199})"},
                                         OkCase{200, R"({"data":"x","ok":true,"status":200})"},
                                         OkCase{299, R"({"data":"x","ok":true,"status":299})"},
                                         OkCase{300, R"({"data":"x","ok":false,"status":300})"}));

TEST(PostResultJson, EscapesTheDataAsAJsonString) {
  EXPECT_EQ(post_result_json(200, "a\"b\\c\n\xD8\xB3\x01"),
            "{\"data\":\"a\\\"b\\\\c\\n\xD8\xB3\\u0001\",\"ok\":true,\"status\":200}");
}

struct StatusCase {
  const char* label;
  std::string response;
  std::string text;  // the answer's whole result text
};

void PrintTo(const StatusCase& row, std::ostream* out) { *out << row.label; }

class Statuses : public testing::TestWithParam<StatusCase> {};

TEST_P(Statuses, AnswerTheStatusAndBody) {
  const FakeHttpServer server(std::nullopt, always(GetParam().response));
  const CommandAnswer answer = post(url(server));
  // This ok says that the exchange completed, not that the status was good: a 404 gives true here
  // and "ok":false inside the text.
  ASSERT_TRUE(answer.ok) << answer.text;
  EXPECT_EQ(answered_text(answer), GetParam().text);
}

// The Latin-1 byte E9 must come out as UTF-8 C3 A9. In the UTF-16 row the mark FF FE overrides the
// declared charset; its explicit length of 6 keeps the NUL bytes, which would otherwise end the
// string early. The stray FF becomes the replacement character EF BF BD. Literals are split before
// "b" because b is a hex digit and would extend the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, Statuses,
    testing::Values(
        StatusCase{"s200", response("200 OK", "Content-Type: application/json\r\n", "{\"r\":1}"),
                   R"({"data":"{\"r\":1}","ok":true,"status":200})"},
        StatusCase{"s201_empty", response("201 Created", "", ""),
                   R"({"data":"","ok":true,"status":201})"},
        StatusCase{"s299", response("299 Whatever", "", "edge"),
                   R"({"data":"edge","ok":true,"status":299})"},
        StatusCase{"s300", response("300 Multiple Choices", "", "choose"),
                   R"({"data":"choose","ok":false,"status":300})"},
        StatusCase{"s404_with_body", response("404 Not Found", "", "no such page"),
                   R"({"data":"no such page","ok":false,"status":404})"},
        StatusCase{"s500", response("500 Internal Server Error", "", "boom"),
                   R"({"data":"boom","ok":false,"status":500})"},
        StatusCase{"interim_100_then_200",
                   "HTTP/1.1 100 Continue\r\n\r\n" + response("200 OK", "", "after"),
                   R"({"data":"after","ok":true,"status":200})"},
        StatusCase{"redirect_not_followed",
                   response("302 Found", "Location: http://127.0.0.1:1/elsewhere\r\n", "moved"),
                   R"({"data":"moved","ok":false,"status":302})"},
        StatusCase{
            "latin1_body",
            response("200 OK", "Content-Type: text/plain; charset=ISO-8859-1\r\n", "caf\xE9"),
            "{\"data\":\"caf\xC3\xA9\",\"ok\":true,\"status\":200}"},
        StatusCase{"utf16_bom_beats_header",
                   response("200 OK", "Content-Type: text/plain; charset=ISO-8859-1\r\n",
                            std::string("\xFF\xFE"
                                        "h\0i\0",
                                        6)),
                   R"({"data":"hi","ok":true,"status":200})"},
        StatusCase{"malformed_utf8",
                   response("200 OK", "",
                            "a\xFF"
                            "b"),
                   "{\"data\":\"a\xEF\xBF\xBD"
                   "b\",\"ok\":true,\"status\":200}"}));

TEST(HttpPostJson, SendsThePostWithItsOneHeaderAndTheBodyUnchanged) {
  const FakeHttpServer server(std::nullopt, always(response("200 OK", "", "")));
  // Deliberately not JSON, with non-ASCII bytes, a quote and a backslash: the command's arguments
  // escape these, and the server must still receive the original bytes.
  const std::string body = "not json at all: \xD8\xA7\xD8\xB7\xD8\xA8\xD8\xB9 \"\\";
  ASSERT_TRUE(post(url(server, "/api/v1/x?q=1"), body).ok);
  const auto requests = server.requests();
  // One request also shows that nothing was sent twice.
  ASSERT_EQ(requests.size(), 1u);
  const FakeRequest& request = requests.front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/api/v1/x?q=1");
  EXPECT_EQ(request.version, "HTTP/1.1");
  EXPECT_EQ(request.header("content-type"), "application/json");
  // Transfer::prepare() lists "Expect:" with no value, which tells libcurl to leave that header
  // out.
  EXPECT_FALSE(request.header("expect"));
  EXPECT_EQ(request.body, body);
}

// --- failures ---

struct FailureCase {
  const char* label;
  std::string response;
  std::string prefix;
};

void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.label; }

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, NameThePhaseThatFailed) {
  const FakeHttpServer server(std::nullopt, always(GetParam().response));
  const CommandAnswer answer = post(url(server));
  ASSERT_FALSE(answer.ok) << answer.text;
  // Just the prefix is compared, since the words after it are the client library's own; the size
  // check below shows that they are not empty.
  EXPECT_TRUE(answer.text.starts_with(GetParam().prefix)) << answer.text;
  EXPECT_GT(answer.text.size(), GetParam().prefix.size()) << "no client message";
}

// The boundary is the blank line after the final response's headers. An interim 100 has one too,
// but its status is below 200, so final_headers_done_ stays false and the failure counts as
// sending. With "only part", 9 of 100 announced bytes arrive after complete headers, so reading
// fails; so does the chunk size "zz", which is not hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    testing::Values(
        FailureCase{"closed_before_answer", "", "HTTP request failed: "},
        FailureCase{"closed_in_status_line", "HTTP/1.1 200", "HTTP request failed: "},
        FailureCase{"closed_in_headers", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n",
                    "HTTP request failed: "},
        FailureCase{"closed_after_interim_only", "HTTP/1.1 100 Continue\r\n\r\n",
                    "HTTP request failed: "},
        FailureCase{"closed_in_body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part",
                    "Failed to read response: "},
        FailureCase{"bad_chunk",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n",
                    "Failed to read response: "}));

TEST(HttpPostJson, ClosedPortFailsAtSending) {
  const int port = bind_loopback().port;  // free again at once, and nobody listens there
  const CommandAnswer answer = post("http://127.0.0.1:" + std::to_string(port) + "/");
  ASSERT_FALSE(answer.ok);
  EXPECT_TRUE(answer.text.starts_with("HTTP request failed: ")) << answer.text;
  // The port appears in libcurl's detailed error buffer, which failure_text() prefers to the
  // general text for the error code.
  EXPECT_NE(answer.text.find(std::to_string(port)), std::string::npos) << answer.text;
}

TEST(HttpPostJson, RefusesAddressesItMustNotUse) {
  const FakeHttpServer server(std::nullopt, always(response("200 OK", "", "reached")));
  const std::string host_port = "127.0.0.1:" + std::to_string(server.port());
  // The bare host and the plain words fail because no scheme is guessed, and the other schemes
  // because just http and https are allowed. The last path has 11 bytes, NUL included; without
  // that length the string would end at "/post" and be a valid address.
  for (const std::string& url :
       {host_port + "/post", std::string("not a url"), std::string(""), "ftp://" + host_port + "/",
        std::string("file:///etc/hostname"), "gopher://" + host_port + "/",
        "dict://" + host_port + "/", "http://" + host_port + std::string("/post\0/rest", 11)}) {
    const CommandAnswer answer = post(url);
    EXPECT_FALSE(answer.ok) << url << " answered " << answer.text;
    EXPECT_TRUE(answer.text.starts_with("HTTP request failed: ")) << url << ": " << answer.text;
  }
  // Several of the addresses name this live server, so the count shows that they were refused
  // before any connection was made.
  EXPECT_EQ(server.connections(), 0);
}

// The shape of a call that is not waited for: its answer arrives later, or never.
std::shared_ptr<std::promise<CommandAnswer>> start_call(const std::string& name,
                                                        const std::string& args_json) {
  // The callback shares ownership, so the promise outlives this function until the answer comes.
  // It can be set once; a second answer would throw.
  auto promise = std::make_shared<std::promise<CommandAnswer>>();
  zamlora::commands::CommandRequest request;
  request.name = name;
  request.args_json = args_json;
  request.reply = [promise](CommandAnswer answer) { promise->set_value(std::move(answer)); };
  // An ASSERT cannot be used here, because it returns without a value and this function has a
  // result.
  EXPECT_TRUE(zamlora::dispatch::invoke_handler(std::move(request)));
  return promise;
}

TEST(HttpPostJson, ServerThatNeverAnswersHoldsUpNothingElse) {
  zamlora::test::TempDir dir;
  zamlora::test::write_bytes(dir / "a.txt", "still here");
  // Declared outside the block so that the futures outlive the silent server, whose destruction is
  // what ends the calls.
  std::vector<std::future<CommandAnswer>> hanging;
  {
    const FakeHttpServer silent(std::nullopt, always(silence()));
    // More calls than there are file-command workers.
    for (int i = 0; i < 8; ++i) {
      hanging.push_back(
          start_call("http_post_json", args({{"url", url(silent)}, {"body", "{}"}}))->get_future());
    }
    // Without this wait the checks below could run before the calls had reached the server, and
    // would prove nothing about calls that hang.
    ASSERT_TRUE(silent.wait_for_requests(8, std::chrono::seconds(10)));

    EXPECT_EQ(answered_text(
                  zamlora::test::answer_of("read_file_content", args({{"path", dir / "a.txt"}}))),
              "still here");
    // This transfer shares the network thread with the eight hanging ones and must still complete.
    const FakeHttpServer quick(std::nullopt, always(response("200 OK", "", "quick")));
    EXPECT_TRUE(post(url(quick)).ok);
    for (auto& call : hanging) {
      // A zero wait merely asks for the state: still pending means that the file read and the
      // quick POST finished while these calls were open.
      EXPECT_EQ(call.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    }
  }
  // The silent server has closed its connections: each call ends, having had no answer.
  for (auto& call : hanging) {
    // Twice the default total limit of 60 seconds. The assertion stops the test before get(),
    // which would block on a call that never ended.
    ASSERT_EQ(call.wait_for(std::chrono::seconds(120)), std::future_status::ready);
    const CommandAnswer answer = call.get();
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.text.starts_with("HTTP request failed: ")) << answer.text;
  }
}

// --- limits ---

// One POST with small limits, waited for well beyond them.
CommandAnswer post_within(const std::string& url, zamlora::net::HttpLimits limits) {
  auto promise = std::make_shared<std::promise<CommandAnswer>>();
  auto answer = promise->get_future();
  zamlora::net::http_post_json(
      url, "{}", [promise](CommandAnswer a) { promise->set_value(std::move(a)); }, limits);
  // If the wait runs out, the substitute text matches no expected message, so the test fails
  // instead of hanging.
  if (answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    return CommandAnswer::failure("no answer at all");
  }
  return answer.get();
}

TEST(HttpPostJsonLimits, ServerThatNeverAnswersMissesTheTotalDeadline) {
  const FakeHttpServer silent(std::nullopt, always(silence()));
  zamlora::net::HttpLimits limits;
  // The loopback connection stands almost at once, so the connect time is not zero and
  // failure_text() names the total limit. As 300 is no multiple of 1000, it is written "300 ms"
  // and not in seconds.
  limits.total = std::chrono::milliseconds(300);
  const CommandAnswer answer = post_within(url(silent), limits);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "HTTP request failed: no complete answer within 300 ms");
}

// A listener whose queue is full takes no further connection, so connecting never ends.
TEST(HttpPostJsonLimits, ConnectionThatNeverStandsMissesTheConnectDeadline) {
  const auto listener = bind_loopback();
  ASSERT_EQ(::listen(listener.fd.get(), 0), 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(listener.port));
  // Keeps the sockets open to the end of the test; closing them could free places in the queue.
  std::vector<UniqueFd> fillers;
  // Linux admits one connection with a backlog of 0, so four attempts are more than enough. The
  // sockets are non-blocking, so connect() returns at once even when the queue is full, and its
  // result does not matter.
  for (int i = 0; i < 4; ++i) {
    fillers.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    ::connect(fillers.back().get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  zamlora::net::HttpLimits limits;
  // The total stays at 60 seconds, so the smaller value, 400 ms, is the one that passes and is
  // named.
  limits.connect = std::chrono::milliseconds(400);
  const CommandAnswer answer =
      post_within("http://127.0.0.1:" + std::to_string(listener.port) + "/", limits);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "HTTP request failed: no connection within 400 ms");
}

struct SizeCase {
  const char* label;
  std::string response;
  bool ok;
};

void PrintTo(const SizeCase& row, std::ostream* out) { *out << row.label; }

class AnswerSize : public testing::TestWithParam<SizeCase> {};

TEST_P(AnswerSize, IsBounded) {
  const FakeHttpServer server(std::nullopt, always(GetParam().response));
  zamlora::net::HttpLimits limits;
  // on_body() compares each piece with the room left: after 600 bytes a piece of 400 fits, and one
  // of 401 ends the transfer.
  limits.max_body = 1000;
  const CommandAnswer answer = post_within(url(server), limits);
  EXPECT_EQ(answer.ok, GetParam().ok) << answer.text;
  if (!GetParam().ok) {
    EXPECT_EQ(answer.text, "Failed to read response: the answer is larger than 1000 bytes");
  }
}

// The bound itself is allowed and one byte more is not. The last row announces no length and runs
// until the connection closes, so the limit has to come from counting the bytes that arrive.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerSize,
    testing::Values(
        SizeCase{"at_the_bound", response("200 OK", "", std::string(1000, 'a')), true},
        SizeCase{"past_the_bound", response("200 OK", "", std::string(1001, 'a')), false},
        SizeCase{"unannounced_length",
                 "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(200'000, 'b'),
                 false}));

}  // namespace
