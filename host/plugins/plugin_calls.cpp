// Routing of plugin calls: the capability first, then the few operations the page uses.
#include "plugins/plugin_calls.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "capabilities/checker.h"
#include "commands/answer_json.h"
#include "plugins/name_patterns.h"

namespace zamlora::plugins {

namespace {

using commands::CommandAnswer;
using commands::ErrorText;
using commands::FileDialogRequest;
using nlohmann::json;

// Names are compared whole and with case, so a granted name outside this list, such as
// "plugin:dialog|confirm", falls to kNotSupported. kRefused never comes from here:
// route_plugin_call settles the grant before it asks.
PluginRoute operation_route(std::string_view command) {
  if (command == "plugin:dialog|open") return PluginRoute::kOpenDialog;
  if (command == "plugin:dialog|save") return PluginRoute::kSaveDialog;
  if (command == "plugin:dialog|message") return PluginRoute::kMessage;
  if (command == "plugin:window|is_fullscreen") return PluginRoute::kIsFullscreen;
  if (command == "plugin:opener|open_url") return PluginRoute::kOpenUrl;
  return PluginRoute::kNotSupported;
}

std::optional<json> parse_args(std::string_view args_json) {
  // The `false` turns exceptions off: broken text gives a discarded value, which ends as nullopt
  // instead of a throw. "[]" parses well but is turned away too, because the callers look members
  // up by key.
  json args = json::parse(args_json, nullptr, false);
  if (args.is_discarded() || !args.is_object()) return std::nullopt;
  return args;
}

// A string member, absent or null giving the fallback; false when it has another type.
bool read_string(const json& object, const char* key, std::string& into) {
  const auto found = object.find(key);
  // `into` stays untouched here, so whatever the caller put in it beforehand is the fallback.
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  into = found->get<std::string>();
  return true;
}

// Works like read_string: absent or null keeps the caller's value. Nothing is converted, so "yes"
// or 1 fails instead of counting as true.
bool read_bool(const json& object, const char* key, bool& into) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_boolean()) return false;
  into = found->get<bool>();
  return true;
}

// Filters are appended as they are read, so a false return can leave the earlier ones in `into`;
// read_dialog_request then drops the whole request. A filter's name may be absent, its extensions
// may not.
bool read_filters(const json& options, std::vector<commands::FileFilterSpec>& into) {
  const auto found = options.find("filters");
  if (found == options.end() || found->is_null()) return true;
  if (!found->is_array()) return false;
  for (const json& filter : *found) {
    if (!filter.is_object()) return false;
    commands::FileFilterSpec spec;
    if (!read_string(filter, "name", spec.name)) return false;
    const auto extensions = filter.find("extensions");
    // Stricter than the other members: absent or null is an error here. An empty array passes and
    // gives a filter without patterns.
    if (extensions == filter.end() || !extensions->is_array()) return false;
    for (const json& extension : *extensions) {
      if (!extension.is_string()) return false;
      spec.patterns.push_back(extension_pattern(extension.get<std::string>()));
    }
    into.push_back(std::move(spec));
  }
  return true;
}

// A failure is answered at once, but a dialog that starts is answered only from its callback, so
// handle_plugin_call can return true before any reply was given.
void answer_dialog(commands::CommandRequest& request, FileDialogRequest::Kind kind) {
  auto dialog = read_dialog_request(kind, request.args_json);
  if (const auto* error = std::get_if<ErrorText>(&dialog)) {
    request.reply(CommandAnswer::failure(error->text));
    return;
  }
  if (!request.desktop.choose_file) {
    request.reply(CommandAnswer::failure(not_supported_text(request.name)));
    return;
  }
  FileDialogRequest asked = std::get<FileDialogRequest>(std::move(dialog));
  // One copy moves into the desktop service; the other stays with the callback, where
  // dialog_answer needs `multiple` to choose between a list and a single path.
  FileDialogRequest kept = asked;
  // Copied because the callback may run after this function has returned, when a reference to the
  // caller's request could be dangling.
  auto reply = request.reply;
  request.desktop.choose_file(
      std::move(asked), [reply, kept = std::move(kept)](const std::vector<std::string>& paths) {
        reply(CommandAnswer::success(dialog_answer(kept, paths)));
      });
}

void answer_message(commands::CommandRequest& request) {
  const auto args = parse_args(request.args_json);
  std::string title;
  std::string text;
  // The `contains` test is needed because read_string takes a missing member as success. The title
  // has no such test and so may be left out, but a title that is not a text still fails the call.
  if (!args || !args->contains("message") || !read_string(*args, "message", text) ||
      !read_string(*args, "title", title)) {
    request.reply(
        CommandAnswer::failure("invalid args for " + request.name + ": `message` must be a text"));
    return;
  }
  if (!request.desktop.show_message) {
    request.reply(CommandAnswer::failure(not_supported_text(request.name)));
    return;
  }
  request.desktop.show_message(std::move(title), std::move(text));
  request.reply(commands::null_answer());  // the page does not wait for the user
}

void answer_is_fullscreen(commands::CommandRequest& request) {
  if (!request.desktop.is_fullscreen) {
    request.reply(CommandAnswer::failure(not_supported_text(request.name)));
    return;
  }
  // Answers are JSON text, hence the bare words; the arguments are not looked at.
  request.reply(CommandAnswer::success(request.desktop.is_fullscreen() ? "true" : "false"));
}

void answer_open_url(commands::CommandRequest& request, const capabilities::GrantScope& scope) {
  const auto args = parse_args(request.args_json);
  std::string url;
  // read_string leaves `url` empty for a null member, so the last test turns away null as well as
  // "".
  if (!args || !args->contains("url") || !read_string(*args, "url", url) || url.empty()) {
    request.reply(
        CommandAnswer::failure("invalid args for " + request.name + ": `url` must be a text"));
    return;
  }
  // Checked before the desktop service is looked up, so an address outside the scope gets the
  // scope refusal even in a window that cannot open addresses.
  if (!capabilities::scope_allows_url(scope, url)) {
    request.reply(CommandAnswer::failure(outside_scope_text(request.name)));
    return;
  }
  if (!request.desktop.open_uri) {
    request.reply(CommandAnswer::failure(not_supported_text(request.name)));
    return;
  }
  // The service returns a text only when it failed; an empty optional means success and is
  // answered with null.
  if (auto failure = request.desktop.open_uri(url)) {
    request.reply(CommandAnswer::failure(std::move(*failure)));
  } else {
    request.reply(commands::null_answer());
  }
}

}  // namespace

RouteDecision route_plugin_call(const capabilities::GrantedCapability& capability,
                                std::string_view command, std::string_view window_label,
                                std::string_view page_url) {
  const capabilities::CallSite site{window_label, "", page_url};
  capabilities::CallDecision decision = capabilities::decide_call(capability, command, site);
  // The empty braces give RouteDecision's defaults, so every verdict but kGranted becomes
  // kRefused. As the operation is looked up only afterwards, an ungranted name is refused even
  // when this host has no such operation.
  if (decision.verdict != capabilities::CallVerdict::kGranted) return {};
  return {operation_route(command), std::move(decision.scope)};
}

std::string refusal_text(std::string_view command) {
  return std::string(command) + " not allowed: not granted to this window and page";
}

std::string not_supported_text(std::string_view command) {
  return std::string(command) + " is not supported by this application";
}

std::string outside_scope_text(std::string_view command) {
  return std::string(command) + " not allowed: the address is outside its scope";
}

commands::Outcome<FileDialogRequest> read_dialog_request(FileDialogRequest::Kind kind,
                                                         std::string_view args_json) {
  // Used only in the error texts, which name the operation the page called.
  const char* command =
      kind == FileDialogRequest::Kind::kOpen ? "plugin:dialog|open" : "plugin:dialog|save";
  const auto invalid = [command](const char* what) {
    return ErrorText{std::string("invalid args `options` for ") + command + ": " + what};
  };
  const auto args = parse_args(args_json);
  if (!args) return invalid("the arguments are not an object");
  FileDialogRequest request;
  request.kind = kind;
  const auto options = args->find("options");
  // A call without options is valid: it asks for a dialog with the defaults, and only the kind is
  // set.
  if (options == args->end() || options->is_null()) return request;
  if (!options->is_object()) return invalid("not an object");
  if (!read_string(*options, "title", request.title)) return invalid("`title` must be a text");
  if (!read_string(*options, "defaultPath", request.default_path))
    return invalid("`defaultPath` must be a text");
  // The two flags are read for the open dialog only. A save request keeps their defaults, and an
  // ill-typed `directory` in its options is ignored rather than rejected.
  if (kind == FileDialogRequest::Kind::kOpen &&
      (!read_bool(*options, "directory", request.directory) ||
       !read_bool(*options, "multiple", request.multiple))) {
    return invalid("`directory` and `multiple` must be true or false");
  }
  if (!read_filters(*options, request.filters))
    return invalid("`filters` must be a list of {name, extensions}");
  return request;
}

std::string dialog_answer(const FileDialogRequest& request, const std::vector<std::string>& paths) {
  // Tested before `multiple`, so a cancelled dialog gives null and not an empty list.
  if (paths.empty()) return "null";
  const auto text = [](const json& value) {
    // File names may hold bytes that are not UTF-8, on which a plain dump() would throw; `replace`
    // puts U+FFFD in their place, so the page still gets an answer.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
  };
  // The request's flag decides, not the number of paths: one chosen path still gives ["/a"] when
  // several were allowed.
  if (request.multiple) return text(json(paths));
  return text(json(paths.front()));
}

bool handle_plugin_call(const capabilities::GrantedCapability& capability,
                        commands::CommandRequest& request) {
  // Here the request is left unanswered, so the caller must still deal with it.
  if (!std::string_view(request.name).starts_with(kPluginPrefix)) return false;
  RouteDecision decision = route_plugin_call(capability, request.name, request.origin.window_label,
                                             request.origin.page_url);
  switch (decision.route) {
    case PluginRoute::kRefused:
      request.reply(CommandAnswer::failure(refusal_text(request.name)));
      break;
    case PluginRoute::kNotSupported:
      request.reply(CommandAnswer::failure(not_supported_text(request.name)));
      break;
    case PluginRoute::kOpenDialog:
      answer_dialog(request, FileDialogRequest::Kind::kOpen);
      break;
    case PluginRoute::kSaveDialog:
      answer_dialog(request, FileDialogRequest::Kind::kSave);
      break;
    case PluginRoute::kMessage:
      answer_message(request);
      break;
    case PluginRoute::kIsFullscreen:
      answer_is_fullscreen(request);
      break;
    case PluginRoute::kOpenUrl:
      // The only route that uses the scope the decision carries.
      answer_open_url(request, decision.scope);
      break;
  }
  return true;
}

}  // namespace zamlora::plugins
