// The bridge's host side: the two bridge scripts, and the message handler that turns each
// {cmd, args} message into a CommandRequest and sends its answer back as one JSON text.
// Answers from worker threads come back through the main-loop hand-off. The handler lives only
// in the relay's script world, which no page script and no frame but the top one reaches.
//
// The path of one call, page to disk and back:
//   page/host-bridge.js invoke(name), a name of page/host-contract.js (web/src)
//   -> bridge/page-bridge.js window.hostBridge, "call" on the line -> bridge/relay.js
//   -> on_message below: a CommandRequest with the name, the arguments and the reply
//   -> app/page_calls.cpp handle_page_call -> dispatch/dispatcher.cpp, the command table
//   -> the row's lane (dispatch/worker_pool.cpp) -> e.g. files/file_commands.cpp, files/file_io.cpp
//   -> request.reply -> post_to_main (main_loop.cpp) -> send_answer -> "answer" on the line
//   -> the page's promise settles.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "config/identity.h"
#include "shell/bridge_script.h"
#include "shell/main_loop.h"
#include "shell/origin_rules.h"
#include "shell/shell_state.h"

namespace zamlora::shell {

namespace {

constexpr const char* kUntrusted = "host bridge unavailable to this page";

std::string answer_text(const commands::CommandAnswer& answer) {
  if (answer.ok)
    return R"({"ok":true,"value":)" + (answer.text.empty() ? "null" : answer.text) + "}";
  nlohmann::json failure = {{"ok", false}, {"error", answer.text}};
  return failure.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One pending reply, released on the main thread wherever the last copy goes.
struct PendingReply {
  WebKitScriptMessageReply* reply;
};

std::shared_ptr<PendingReply> hold_reply(WebKitScriptMessageReply* reply) {
  auto pending =
      std::make_unique<PendingReply>(PendingReply{webkit_script_message_reply_ref(reply)});
  return std::shared_ptr<PendingReply>(pending.release(), [](PendingReply* done) {
    post_to_main([done] {
      std::unique_ptr<PendingReply> owned(done);
      webkit_script_message_reply_unref(owned->reply);
    });
  });
}

// The answer goes back as the reply's error text, marked as an answer, rather than as a script
// value: WebKit expects a reply's value in the script context it keeps for messages, which it
// lets go after some seconds without one. A value in the context the message came in, kept past
// that for a late answer (an open chooser), crashed the program when it was let go at last, and
// values in a context of the shell's own corrupted JavaScriptCore's heap now and then.
void send_answer(const std::shared_ptr<PendingReply>& pending,
                 const commands::CommandAnswer& answer) {
  const std::string text = std::string(kAnswerMark) + answer_text(answer);
  webkit_script_message_reply_return_error_message(pending->reply, text.c_str());
}

// A string property's UTF-8 bytes with their length, so that an embedded NUL stays in the text
// (a name cut at it would run another command).
std::optional<std::string> string_property(JSCValue* object, const char* name) {
  GObjectPtr<JSCValue> value(jsc_value_object_get_property(object, name));
  if (!value || !jsc_value_is_string(value.get())) return std::nullopt;
  GBytes* bytes = jsc_value_to_string_as_bytes(value.get());
  if (bytes == nullptr) return std::nullopt;
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data == nullptr ? "" : std::string(data, size));
  g_bytes_unref(bytes);
  return text;
}

// The message names no frame; only the relay's world can send it, and the relay runs only in the
// top frame. Calls count only while that frame shows a page of the application's origin itself.
bool bridge_trusted(const ShellState& state) {
  if (state.page_failed) return false;
  const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(state.view));
  return uri != nullptr && is_app_page(uri);
}

void take_message(ShellState& state, JSCValue* message, WebKitScriptMessageReply* reply) {
  auto pending = hold_reply(reply);
  if (!bridge_trusted(state) || !jsc_value_is_object(message)) {
    send_answer(pending, commands::CommandAnswer::failure(kUntrusted));
    return;
  }
  commands::CommandRequest request;
  // The bridge script sends the arguments as JSON text it wrote itself.
  request.name = string_property(message, "cmd").value_or("");
  request.args_json = string_property(message, "args").value_or("{}");
  request.origin.window_label = std::string(state.inputs->window->label);
  const char* page = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(state.view));
  request.origin.page_url = page ? page : "";
  request.desktop = desktop_services(state);
  ShellState* shared = &state;
  request.window.show = [shared]() -> std::optional<std::string> {
    post_to_main([shared] { show_main_window(*shared); });
    return std::nullopt;
  };
  request.window.watch_run_memory = [shared](bool start, const std::string& run) {
    return watch_run_memory(*shared, start, run);
  };
  ++state.calls_in_flight;
  note_bridge_activity(state);
  request.reply = [pending, shared](commands::CommandAnswer answer) {
    post_to_main([pending, shared, answer = std::move(answer)] {
      send_answer(pending, answer);
      --shared->calls_in_flight;
      note_bridge_activity(*shared);
    });
  };
  state.options.on_call(std::move(request));
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
  guarded("bridge message", [&] { take_message(*static_cast<ShellState*>(data), message, reply); });
  return TRUE;
}

}  // namespace

void install_page_bridge(ShellState& state) {
  // Neither script is injected into any other frame or any page outside the origin.
  const std::string pages = std::string(config::kAppOrigin) + "/*";
  const gchar* const allowed[] = {pages.c_str(), nullptr};
  const std::string relay = relay_bridge_script(config::kAppOrigin);
  WebKitUserScript* scripts[] = {
      webkit_user_script_new_for_world(relay.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld,
                                       allowed, nullptr),
      webkit_user_script_new(kPageBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr),
  };
  for (WebKitUserScript* script : scripts) {
    webkit_user_content_manager_add_script(state.content.get(), script);
    webkit_user_script_unref(script);
  }

  const std::string signal = std::string("script-message-with-reply-received::") + kBridgeChannel;
  g_signal_connect(state.content.get(), signal.c_str(), G_CALLBACK(on_message), &state);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      state.content.get(), kBridgeChannel, kBridgeWorld);
}

}  // namespace zamlora::shell
