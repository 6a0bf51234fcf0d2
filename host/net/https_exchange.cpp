// The cache's HTTPS exchange over libcurl. Redirects are followed here rather than by libcurl,
// so that each hop's target is checked (https only, at most 10 in a row) and a non-final
// response's body is never read; the multi interface lets the two deadlines be watched
// precisely.
#include "net/https_exchange.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

#include "net/curl_handles.h"
#include "net/http_headers.h"

#ifdef ZAMLORA_NETWORK_TESTING
#include "net/network_testing.h"
#endif

namespace zamlora::net {

#ifdef ZAMLORA_NETWORK_TESTING
namespace testing {
namespace {
// Performs one HTTPS request and follows its redirects until a 2xx answer, another status or a
// failure ends it. http_exchange keeps one easy handle and one HopState for all hops; run_transfer
// drives each hop while on_header and on_body write what arrives into that state. Because the
// callbacks also abort transfers on purpose, libcurl's result alone does not tell what happened:
// the state's flags are read along with it. The time of sending is taken once, so redirects do not
// extend the wait for headers.
std::mutex settings_lock;
NetworkTestSettings settings_value;
}  // namespace
void set_network_test_settings(NetworkTestSettings settings) {
  const std::lock_guard guard(settings_lock);
  settings_value = std::move(settings);
}
// Returns a copy made under the lock, so an exchange keeps one set of settings even when a test
// changes them meanwhile.
NetworkTestSettings network_test_settings() {
  const std::lock_guard guard(settings_lock);
  return settings_value;
}
}  // namespace testing
#endif

namespace {

using Clock = std::chrono::steady_clock;

using net::CurlText;
using net::Easy;
using net::HeaderList;
using net::Multi;
using net::Url;

// Threads that arrive together wait in call_once until the global setup has finished, so none
// creates a handle before it.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks learn about the response of the current hop.
struct HopState {
  // Lets on_header ask libcurl for the status code.
  CURL* easy = nullptr;
  bool headers_done = false;
  // The body's deadline counts from here.
  Clock::time_point headers_done_at;
  long status = 0;
  std::optional<std::string> content_type;
  std::optional<std::string> location;
  bool stopped_after_headers = false;  // the header callback ended the transfer on purpose
  std::string body;
  std::optional<std::size_t> max_body_bytes;
  bool body_too_long = false;
  bool out_of_memory = false;
};

// Other 3xx codes, such as 300 or 304, are not followed and end the exchange as a status error.
bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// libcurl calls this once per header line. Returning the full length goes on; any other value
// makes libcurl abort the transfer.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<HopState*>(user);
  const std::size_t length = size * count;
  if (state.headers_done) return length;  // trailers after the body
  const std::string_view line(data, length);
  try {
    if (line.starts_with("HTTP/")) {
      // A new response (an interim 1xx one may come first): forget the earlier one's fields.
      state.content_type.reset();
      state.location.reset();
    } else if (auto type = header_value(line, "content-type")) {
      // Copied, because the line lies in libcurl's buffer and is valid only during this call.
      state.content_type = std::string(*type);
    } else if (auto location = header_value(line, "location")) {
      state.location = std::string(*location);
    } else if (trim(line).empty()) {
      // The blank line closes a header block, so the fields stored by now belong to this status.
      long status = 0;
      curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &status);
      // An interim block is not the answer: after a 103 the headers deadline keeps running until
      // the final status, say 200, arrives.
      if (status >= 100 && status < 200) return length;
      state.status = status;
      state.headers_done = true;
      state.headers_done_at = Clock::now();
      const bool followed = is_followed_redirect(status) && state.location.has_value();
      if (followed || status < 200 || status > 299) {
        // Neither a redirect's nor a refused status's body is read.
        state.stopped_after_headers = true;
        // A blank line still has its line ending, so its length is not 0 and this return aborts
        // the transfer. libcurl then reports an error, which stopped_after_headers marks as
        // intended.
        return 0;
      }
    }
  } catch (const std::bad_alloc&) {
    // No exception may unwind through libcurl's C code, so the failure is noted here and reported
    // by http_exchange after the transfer.
    state.out_of_memory = true;
    return 0;
  }
  return length;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<HopState*>(user);
  const std::size_t length = size * count;
  // Tested before appending, so the body never outgrows its limit or the buffer reserved for it.
  // With a limit of 10 and 8 bytes stored, 2 more are accepted and 3 more abort the transfer.
  if (state.max_body_bytes && state.body.size() + length > *state.max_body_bytes) {
    state.body_too_long = true;
    return 0;
  }
  try {
    state.body.append(data, length);
  } catch (const std::bad_alloc&) {
    state.out_of_memory = true;
    return 0;
  }
  return length;
}

struct Deadlines {
  std::chrono::milliseconds headers = kHeadersDeadline;
  std::chrono::milliseconds body = kBodyDeadline;
};

HttpError send_error(std::string description) { return {HttpStage::kSend, std::move(description)}; }
HttpError read_error(std::string description) { return {HttpStage::kRead, std::move(description)}; }

// Runs the easy handle's transfer to its end, or until the deadline of its phase passes.
// Returns libcurl's result, or nullopt on a deadline.
std::optional<CURLcode> run_transfer(CURLM* multi, CURL* easy, const HopState& state,
                                     Clock::time_point sent_at, const Deadlines& deadlines) {
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
  std::optional<CURLcode> outcome;
  while (!outcome) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      outcome = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    // The result is copied out at once, since libcurl's message does not outlive the handle's
    // removal below.
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
        outcome = message->data.result;
      }
    }
    if (outcome) break;
    // Before the headers are complete the deadline counts from the first request's sending,
    // redirects included; afterwards the body gets its own time, counted from the end of the
    // headers.
    const Clock::time_point deadline =
        state.headers_done ? state.headers_done_at + deadlines.body : sent_at + deadlines.headers;
    const Clock::time_point now = Clock::now();
    // Leaves outcome empty, which the caller reads as a passed deadline.
    if (now >= deadline) break;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    // The cast cuts fractions, so 0.4 ms left would become 0 and the loop would spin; one is added
    // to wait at least 1 ms. The cap of 1000 also keeps the value within int.
    const int wait_ms = static_cast<int>(std::min<long long>(wait.count() + 1, 1000));
    curl_multi_poll(multi, nullptr, 0, wait_ms, nullptr);
  }
  // Needed on every way out of the loop: the next hop adds the same handle again, and libcurl
  // refuses one that is still added.
  curl_multi_remove_handle(multi, easy);
  return outcome;
}

// The absolute address a Location header names, relative to the current one.
std::optional<std::string> resolve_location(const std::string& current, const std::string& to,
                                            std::string& scheme) {
  Url url(curl_url());
  // Setting a URL on a handle that already holds one resolves it against the first: from path
  // /a/b, the target "c" gives /a/c. CURLU_URLENCODE lets a target with blanks parse.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, current.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, to.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    return std::nullopt;
  }
  char* raw_url = nullptr;
  char* raw_scheme = nullptr;
  const bool ok = curl_url_get(url.get(), CURLUPART_URL, &raw_url, 0) == CURLUE_OK &&
                  curl_url_get(url.get(), CURLUPART_SCHEME, &raw_scheme, 0) == CURLUE_OK;
  // Both strings get their owners before ok is tested, so the first is freed even when fetching
  // the second failed.
  const CurlText url_text(raw_url);
  const CurlText scheme_text(raw_scheme);
  if (!ok) return std::nullopt;
  scheme = scheme_text.get();
  return std::string(url_text.get());
}

}  // namespace

std::string http_status_text(long status) {
  // The size must match the table: extra rows do not compile, and a size too large leaves rows
  // with code 0 and an empty phrase.
  static constexpr std::array<std::pair<long, std::string_view>, 62> kPhrases{{
      {100, "Continue"},
      {101, "Switching Protocols"},
      {102, "Processing"},
      {103, "Early Hints"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {203, "Non-Authoritative Information"},
      {204, "No Content"},
      {205, "Reset Content"},
      {206, "Partial Content"},
      {207, "Multi-Status"},
      {208, "Already Reported"},
      {226, "IM Used"},
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {303, "See Other"},
      {304, "Not Modified"},
      {305, "Use Proxy"},
      {307, "Temporary Redirect"},
      {308, "Permanent Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {402, "Payment Required"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {406, "Not Acceptable"},
      {407, "Proxy Authentication Required"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {411, "Length Required"},
      {412, "Precondition Failed"},
      {413, "Content Too Large"},
      {414, "URI Too Long"},
      {415, "Unsupported Media Type"},
      {416, "Range Not Satisfiable"},
      {417, "Expectation Failed"},
      {418, "I'm a teapot"},
      {421, "Misdirected Request"},
      {422, "Unprocessable Content"},
      {423, "Locked"},
      {424, "Failed Dependency"},
      {425, "Too Early"},
      {426, "Upgrade Required"},
      {428, "Precondition Required"},
      {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"},
      {451, "Unavailable For Legal Reasons"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"},
      {506, "Variant Also Negotiates"},
      {507, "Insufficient Storage"},
      {508, "Loop Detected"},
      {510, "Not Extended"},
      {511, "Network Authentication Required"},
  }};
  // Stays when no row matches: 404 gives "HTTP 404 Not Found", 499 gives "HTTP 499 <unknown status
  // code>".
  std::string_view phrase = "<unknown status code>";
  for (const auto& [code, text] : kPhrases) {
    if (code == status) phrase = text;
  }
  return "HTTP " + std::to_string(status) + " " + std::string(phrase);
}

HttpOutcome http_exchange(const HttpRequest& request) {
  init_curl_once();
  Deadlines deadlines;
#ifdef ZAMLORA_NETWORK_TESTING
  const testing::NetworkTestSettings test_settings = testing::network_test_settings();
  deadlines = {test_settings.headers_deadline, test_settings.body_deadline};
  HeaderList resolve;
  for (const std::string& entry : test_settings.resolve) {
    curl_slist* grown = curl_slist_append(resolve.get(), entry.c_str());
    if (grown == nullptr) return send_error("out of memory");
    // For a non-empty list, append returns the very pointer already owned. Releasing it first
    // keeps reset from freeing the list it is about to hold; when append fails, the old list still
    // has its owner.
    static_cast<void>(resolve.release());
    resolve.reset(grown);
  }
#endif

  // Accept "*/*" is libcurl's own default; "Expect:" keeps it from adding a header of its own.
  // Both lists outlive the handle that points at them.
  HeaderList get_headers(curl_slist_append(nullptr, "Expect:"));
  HeaderList post_headers(curl_slist_append(nullptr, "Expect:"));
  if (!get_headers || !post_headers) return send_error("out of memory");
  if (request.body) {
    const std::string line = "Content-Type: " + request.content_type;
    curl_slist* grown = curl_slist_append(post_headers.get(), line.c_str());
    if (grown == nullptr) return send_error("out of memory");
    static_cast<void>(post_headers.release());
    post_headers.reset(grown);
  }

  Easy easy(curl_easy_init());
  Multi multi(curl_multi_init());
  if (!easy || !multi) return send_error("the HTTP client could not be created");
  CURL* handle = easy.get();

  HopState state;
  state.easy = handle;
  state.max_body_bytes = request.max_body_bytes;
  // A bounded body gets its whole buffer at once, so that no stray copy of it is left behind
  // in memory freed while the buffer grows (the session-key reply holds the key).
  if (request.max_body_bytes) state.body.reserve(*request.max_body_bytes);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
  // transfers run on several threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Covers the first address too: one with another scheme fails in libcurl and comes back as a
  // send error.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps a proxy's answer to CONNECT away from on_header, which could take its blank line for the
  // end of the server's headers.
  curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &state);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state);
#ifdef ZAMLORA_NETWORK_TESTING
  if (!test_settings.ca_file.empty()) {
    curl_easy_setopt(handle, CURLOPT_CAINFO, test_settings.ca_file.c_str());
    // Turns off the certificate directory, so that the test's file is not joined by the system's
    // certificates.
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(handle, CURLOPT_RESOLVE, resolve.get());
#endif

  std::string url = request.url;
  std::optional<std::string> body = request.body;
  const Clock::time_point sent_at = Clock::now();
  for (int redirects = 0;; ++redirects) {
    if (body) {
      // The explicit size lets the body hold zero bytes. libcurl keeps only the pointer set next,
      // so body must stay unchanged until the hop's transfer ends.
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body->data());
      curl_easy_setopt(handle, CURLOPT_HTTPHEADER, post_headers.get());
    } else {
      // Switches the reused handle back from POST after a redirect has dropped the body.
      curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(handle, CURLOPT_HTTPHEADER, get_headers.get());
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());

    // Clears what the last hop left. The body needs no clearing, as a followed redirect is stopped
    // before any of it is read, and the two failure flags end the exchange once set.
    state.headers_done = false;
    state.stopped_after_headers = false;
    state.location.reset();
    state.content_type.reset();
    const std::optional<CURLcode> result =
        run_transfer(multi.get(), handle, state, sent_at, deadlines);
    // Comes before the result, where this abort would show only as a general write error.
    if (state.out_of_memory) return send_error("out of memory");
    if (!result) {
      return state.headers_done ? read_error("the body did not arrive in time")
                                : send_error("no response in time");
    }
    if (!state.headers_done) {
      if (*result == CURLE_OK) return send_error("the response ended before its headers");
      return send_error(curl_easy_strerror(*result));
    }
    // Only a 2xx status gets here, since on_header stops all others.
    if (!state.stopped_after_headers) {
      if (state.body_too_long) return read_error("the body is longer than allowed");
      if (*result != CURLE_OK) return read_error(curl_easy_strerror(*result));
      return HttpResponse{state.status, std::move(state.content_type), std::move(state.body)};
    }
    // Also reached by a redirect status without a Location, which leaves nowhere to go.
    if (!is_followed_redirect(state.status) || !state.location) {
      return HttpError{HttpStage::kStatus, http_status_text(state.status)};
    }
    // Tested once another redirect has arrived, so at most kMaxRedirects + 1 requests are sent.
    if (redirects == kMaxRedirects) return send_error("too many redirects");
    std::string scheme;
    std::optional<std::string> next = resolve_location(url, *state.location, scheme);
    if (!next) return send_error("the redirect's address does not parse");
    if (scheme != "https") return send_error("a redirect may not leave https");
    url = std::move(*next);
    // As browsers do: 303, and 301/302 after a POST, go on as a GET without the body.
    if (state.status == 303 || ((state.status == 301 || state.status == 302) && body)) {
      // With no body the next pass takes the GET branch, and so do all later hops. 307 and 308
      // keep the body and post it again to the new address.
      body.reset();
    }
  }
}

}  // namespace zamlora::net
