// The JSON POST command: posts the body with Content-Type application/json and answers the
// status and the decoded body as one compact JSON text, or a prefixed failure text.
#include "net/http_post_json.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "commands/answer_json.h"
#include "net/post_client.h"
#include "text/decode.h"

namespace zamlora::net {

using commands::CommandAnswer;
using commands::text_answer;

std::string post_result_json(long status, std::string data) {
  nlohmann::ordered_json result;
  result["data"] = std::move(data);
  result["ok"] = status >= 200 && status <= 299;
  result["status"] = status;
  return result.dump();
}

void http_post_json(std::string url, std::string body, std::function<void(CommandAnswer)> reply,
                    HttpLimits limits) {
  HttpPost request{std::move(url), "application/json", std::move(body), limits};
  start_http_post(std::move(request), [reply = std::move(reply)](PostOutcome outcome) {
    if (const auto* failure = std::get_if<PostFailure>(&outcome)) {
      const char* prefix = failure->phase == PostPhase::kSend ? "HTTP request failed: "
                                                              : "Failed to read response: ";
      reply(CommandAnswer::failure(prefix + failure->message));
      return;
    }
    // This runs on the network thread, where nothing may throw.
    try {
      const auto& response = std::get<PostResponse>(outcome);
      const std::optional<std::string_view> content_type =
          response.content_type ? std::optional<std::string_view>(*response.content_type)
                                : std::nullopt;
      reply(text_answer(
          post_result_json(response.status, text::decode_body(response.body, content_type))));
    } catch (const std::exception& error) {
      reply(CommandAnswer::failure(std::string("Failed to read response: ") + error.what()));
    }
  });
}

}  // namespace zamlora::net
