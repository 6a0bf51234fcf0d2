// The page's calls of framework and plugin operations ("plugin:NAME|OP"): checked against the
// granted capability for the calling window and page, then carried out through the window's
// desktop services. Only the operations the page uses do anything; the other granted ones
// answer that they are not supported here.
#pragma once

#include <string>
#include <string_view>

#include "capabilities/granted_capability.h"
#include "commands/command.h"
#include "commands/outcome.h"

namespace zamlora::plugins {

// Every plugin call's name starts with this.
inline constexpr std::string_view kPluginPrefix = "plugin:";

enum class PluginRoute {
  kRefused,       // not granted to this window and page: nothing runs
  kNotSupported,  // granted, but this host does not carry it out
  kOpenDialog,
  kSaveDialog,
  kMessage,
  kIsFullscreen,
  kOpenUrl,
};

struct RouteDecision {
  PluginRoute route = PluginRoute::kRefused;
  capabilities::GrantScope scope;  // what the granted operation may use
};

RouteDecision route_plugin_call(const capabilities::GrantedCapability& capability,
                                std::string_view command, std::string_view window_label,
                                std::string_view page_url);

std::string refusal_text(std::string_view command);
std::string not_supported_text(std::string_view command);
std::string outside_scope_text(std::string_view command);

// The options of plugin:dialog|open and plugin:dialog|save as the page passes them
// ({"options": {...}}), with the filters' extensions turned into name patterns.
commands::Outcome<commands::FileDialogRequest> read_dialog_request(
    commands::FileDialogRequest::Kind kind, std::string_view args_json);

// The page's answer for the chosen paths: null when cancelled, a list when several were
// allowed, else the one path.
std::string dialog_answer(const commands::FileDialogRequest& request,
                          const std::vector<std::string>& paths);

// True when the name is a plugin call: the request is then answered exactly once.
bool handle_plugin_call(const capabilities::GrantedCapability& capability,
                        commands::CommandRequest& request);

}  // namespace zamlora::plugins
