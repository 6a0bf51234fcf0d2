// The cache's blocking HTTPS client: one exchange per call on a client of its own, with the
// cache's settings (two deadlines, at most 10 redirects that stay on https, verified
// certificates, the proxy environment variables, Accept "*/*" and no other header of its own).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace zamlora::net {

struct HttpRequest {
  std::string url;  // an absolute https URL as the URL parser wrote it
  // With a body the request is a POST carrying it with this Content-Type; without, a GET.
  std::optional<std::string> body;
  std::string content_type;
  // The body read stops with a read failure once it grows past this many bytes.
  std::optional<std::size_t> max_body_bytes;
};

struct HttpResponse {
  long status = 0;
  std::optional<std::string> content_type;  // of the final response
  std::string body;                         // raw bytes
};

// Where an exchange failed: before the final status and headers (sending, redirects included),
// at the status test (a final status outside 200-299; its body is not read), or in the body.
enum class HttpStage { kSend, kStatus, kRead };

struct HttpError {
  HttpStage stage = HttpStage::kSend;
  // kStatus: "HTTP " with the code and its standard reason phrase. Otherwise the client's
  // description, for the cause beneath the caller's own message.
  std::string description;
};

using HttpOutcome = std::variant<HttpResponse, HttpError>;

inline constexpr std::chrono::milliseconds kHeadersDeadline{30'000};
inline constexpr std::chrono::milliseconds kBodyDeadline{30'000};
inline constexpr int kMaxRedirects = 10;

// Sends the request and reads the answer; blocks until it is done or a deadline passes. The
// first deadline runs from the call until the final status and headers; the second, counted
// afresh, covers the body.
HttpOutcome http_exchange(const HttpRequest& request);

// "HTTP 404 Not Found": the status code, a space and its standard reason phrase, or
// "<unknown status code>" for a code that has none.
std::string http_status_text(long status);

}  // namespace zamlora::net
