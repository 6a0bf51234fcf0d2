// The page's origin: every request to the application's scheme is answered from the asset
// table through a cache that decompresses each entry once, with its Content-Type both as the
// response's type and as a header (fetch reads the header only). No cache header: the view's
// own memory cache may keep what the page's preload scanner fetched. Scripts carry the policy
// of a worker made from them.
#include <memory>
#include <string>
#include <string_view>

#include "assets/asset_resolver.h"
#include "config/identity.h"
#include "config/warm_list.h"
#include "shell/main_loop.h"
#include "shell/origin_rules.h"
#include "shell/shell_state.h"
#include "shell/start_trace.h"

namespace zamlora::shell {

namespace {

// A worker runs under the policy of its own script's response, and WebKit holds everything
// the worker does to it: the runner's worker, where the learner's program runs, may load
// scripts only from the application's own files (no data: or blob:), connect nowhere and make
// no workers. The interpreter loads from text and compiles each program to JavaScript, hence
// 'unsafe-eval'. The page ignores a policy on the scripts it loads itself.
constexpr const char* kWorkerPolicy =
    "default-src 'none'; script-src 'self' 'unsafe-eval'; connect-src 'none'; "
    "worker-src 'none'; child-src 'none'";

bool is_script_type(std::string_view type) {
  return type == "text/javascript" || type.starts_with("text/javascript;");
}

void serve(const ShellState& state, WebKitURISchemeRequest* request) {
  const std::string uri = webkit_uri_scheme_request_get_uri(request);
  if (!is_app_content(uri)) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host: %s", uri.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  start_mark("request", uri);
  assets::SharedAssetResponse answer = state.assets->resolve(uri);
  const gsize size = answer.body->size();
  const int status = answer.status;
  const std::string type = std::move(answer.content_type);
  const char* bytes = answer.body->data();
  // The stream holds a share of the cached bytes, which stay with the cache.
  using Share = std::shared_ptr<const std::string>;
  GBytes* body = g_bytes_new_with_free_func(
      bytes, size,
      [](gpointer owned) { std::unique_ptr<Share>(static_cast<Share*>(owned)).reset(); },
      std::make_unique<Share>(std::move(answer.body)).release());
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  g_bytes_unref(body);

  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  if (is_script_type(type)) {
    soup_message_headers_append(headers, "Content-Security-Policy", kWorkerPolicy);
  }
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
  if (start_trace_enabled()) start_mark("served", uri + " " + std::to_string(size));
}

void answer_request(WebKitURISchemeRequest* request, gpointer data) {
  guarded("asset request", [&] { serve(*static_cast<const ShellState*>(data), request); });
}

}  // namespace

void register_asset_scheme(ShellState& state) {
  state.assets = std::make_unique<assets::AssetCache>(state.inputs->assets);
  // The page's own files, then the interpreter that the runner's worker loads as soon as the
  // window shows: decompressed off the main thread before they are asked for.
  state.assets->warm_in_background(config::warm_paths());
  const std::string scheme(config::kAppScheme);
  webkit_web_context_register_uri_scheme(state.web_context.get(), scheme.c_str(), answer_request,
                                         &state, nullptr);
  WebKitSecurityManager* security =
      webkit_web_context_get_security_manager(state.web_context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace zamlora::shell
