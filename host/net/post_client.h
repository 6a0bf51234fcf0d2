// The host's asynchronous HTTP client: POST transfers that run on one network thread of their
// own, so that a server that never answers holds up nothing but its own call.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace zamlora::net {

// Bounds of one transfer, so that a server that never answers or never stops cannot hold a
// call (and its socket) for ever or fill the memory.
struct HttpLimits {
  std::chrono::milliseconds connect{15'000};  // until the connection stands
  std::chrono::milliseconds total{60'000};    // until the whole answer is in
  std::size_t max_body = 32 * 1024 * 1024;    // bytes of the answer's body
};

struct HttpPost {
  std::string url;           // absolute http or https URL, used unchanged
  std::string content_type;  // the one header the request carries
  std::string body;          // sent byte for byte
  HttpLimits limits;
};

struct PostResponse {
  long status = 0;
  std::optional<std::string> content_type;  // of the final response
  std::string body;                         // raw bytes
};

// Where a transfer failed: before the final response's headers were complete (sending), or
// while its body arrived (reading). Interim 1xx responses are not final.
enum class PostPhase { kSend, kRead };

struct PostFailure {
  PostPhase phase = PostPhase::kSend;
  std::string message;  // the client's description
};

using PostOutcome = std::variant<PostResponse, PostFailure>;

// Starts the transfer and returns at once; `done` is called exactly once, on the network
// thread, when it ends. Only http and https are spoken, a URL without a scheme is refused,
// redirects are not followed and TLS peers are verified. Passing a limit of `request.limits`
// fails the transfer with a text that names the limit.
void start_http_post(HttpPost request, std::function<void(PostOutcome)> done);

}  // namespace zamlora::net
