// Decides a call in the framework's order: host command, explicit refusal, matching grant;
// and matches URLs against URL scope entries.
#include "capabilities/checker.h"

#include <optional>

#include "capabilities/url_parts.h"

namespace zamlora::capabilities {

namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

// The plugin's name in "plugin:NAME|OP".
std::string_view plugin_of(std::string_view key) {
  // The key must start with the prefix; decide_call has returned for other commands by then.
  // "plugin:shop|open" gives "shop", and without a '|' the rest of the key is the name.
  key.remove_prefix(kPluginPrefix.size());
  return key.substr(0, key.find('|'));
}

bool any_matches(const std::vector<LabelPattern>& patterns, std::string_view label) {
  for (const LabelPattern& pattern : patterns) {
    if (pattern.matches(label)) return true;
  }
  return false;
}

// The two label lists treat emptiness differently: no window labels means the grant matches
// nowhere, while no webview labels means it covers each webview of a matching window. A local
// grant also needs the call to come from the app's own page.
bool grant_matches(const CommandGrant& grant, const CallSite& site, bool app_page) {
  if (grant.origin == GrantOrigin::kLocal && !app_page) return false;
  if (!any_matches(grant.window_labels, site.window_label)) return false;
  return grant.webview_labels.empty() || any_matches(grant.webview_labels, site.webview_label);
}

// The pointers refer to entries of `table`, so the result must not outlive it or be kept across
// changes to it. The std::less<> comparator lets find take the string_view without building a
// std::string.
std::vector<const CommandGrant*> matching_grants(
    const std::map<std::string, std::vector<CommandGrant>, std::less<>>& table,
    std::string_view key, const CallSite& site, bool app_page) {
  std::vector<const CommandGrant*> matches;
  const auto found = table.find(key);
  if (found == table.end()) return matches;
  for (const CommandGrant& grant : found->second) {
    if (grant_matches(grant, site, app_page)) matches.push_back(&grant);
  }
  return matches;
}

void append_scope(GrantScope& into, const GrantScope& from) {
  into.allow.insert(into.allow.end(), from.allow.begin(), from.allow.end());
  into.deny.insert(into.deny.end(), from.deny.begin(), from.deny.end());
}

}  // namespace

bool is_app_page(std::string_view page_url) {
  const std::optional<UrlParts> parts = parse_url(page_url);
  // A URL that cannot be parsed, names a port or carries user info does not count as the app's
  // page, even when scheme and host fit.
  return parts && parts->has_authority && !parts->has_user_info && parts->scheme == kAppScheme &&
         parts->host == kAppHost && parts->port.empty();
}

CallDecision decide_call(const GrantedCapability& capability, std::string_view command,
                         const CallSite& site) {
  if (!command.starts_with(kPluginPrefix)) {
    // The host's own commands would be checked here only if the capability covered them; it
    // never does, so they are not looked up at all.
    if (!capability.covers_own_commands) return {CallVerdict::kHostCommand, {}};
    return {CallVerdict::kRefused, {}};
  }
  const bool app_page = is_app_page(site.page_url);
  // Refusals are matched by the same window, webview and page rules as grants, and come first, so
  // one matching refusal outweighs any number of grants.
  if (!matching_grants(capability.refused_commands, command, site, app_page).empty()) {
    return {CallVerdict::kRefused, {}};
  }
  const auto grants = matching_grants(capability.granted_commands, command, site, app_page);
  if (grants.empty()) return {CallVerdict::kRefused, {}};

  CallDecision decision{CallVerdict::kGranted, {}};
  // Scopes add up over all matching grants. A grant without a scope id, or with one that is not in
  // the table, still permits the call but adds no entries.
  for (const CommandGrant* grant : grants) {
    if (!grant->scope_id) continue;
    const auto scope = capability.command_scopes.find(*grant->scope_id);
    if (scope != capability.command_scopes.end()) append_scope(decision.scope, scope->second);
  }
  // The plugin's own scope is added whichever of its commands was granted. Two grants with one
  // allow entry each and a plugin scope with one deny entry give two allows and one deny.
  const auto plugin_scope = capability.plugin_scopes.find(plugin_of(command));
  if (plugin_scope != capability.plugin_scopes.end()) {
    append_scope(decision.scope, plugin_scope->second);
  }
  return decision;
}

bool url_pattern_allows(std::string_view pattern, std::string_view url) {
  const std::optional<UrlParts> target = parse_url(url);
  if (!target || target->has_user_info) return false;

  const bool open_ended = pattern.ends_with('*');
  const std::string_view fixed = open_ended ? pattern.substr(0, pattern.size() - 1) : pattern;
  if (fixed.find('*') != std::string_view::npos) return false;  // '*' only at the end

  // "scheme:*" and "scheme://*": any URL of the scheme (with a host, for the second).
  if (open_ended && fixed.ends_with(':') && fixed.find(':') == fixed.size() - 1) {
    // The added "x" puts some text after the colon, so "mailto:" is parsed as "mailto:x". Only the
    // scheme is used, and it has gone through the same parser as the target's.
    const auto scheme = parse_url(std::string(fixed) + "x");
    return scheme && target->scheme == scheme->scheme;
  }
  if (open_ended && fixed.ends_with("://") && fixed.find(':') == fixed.size() - 3) {
    const auto scheme = parse_url(std::string(fixed.substr(0, fixed.size() - 2)) + "x");
    return scheme && target->scheme == scheme->scheme && target->has_authority;
  }

  const std::optional<UrlParts> allowed = parse_url(fixed);
  if (!allowed || allowed->has_user_info) return false;
  if (target->scheme != allowed->scheme || target->has_authority != allowed->has_authority ||
      target->host != allowed->host || target->port != allowed->port) {
    return false;
  }
  // The star is a plain text prefix on `rest` and knows no path segments: an allowed rest of "/v1"
  // covers both "/v1/x" and "/v10".
  return open_ended ? target->rest.starts_with(allowed->rest) : target->rest == allowed->rest;
}

bool scope_allows_url(const GrantScope& scope, std::string_view url) {
  // An entry that is not an object, or has no string under "url", matches nothing in either list.
  // The type is checked first because get_ref throws on a mismatch.
  const auto allows = [url](const nlohmann::json& entry) {
    if (!entry.is_object()) return false;
    const auto value = entry.find("url");
    return value != entry.end() && value->is_string() &&
           url_pattern_allows(value->get_ref<const std::string&>(), url);
  };
  // Deny entries are tried before any allow entry, so the order of entries within the lists does
  // not affect the answer.
  for (const nlohmann::json& entry : scope.deny) {
    if (allows(entry)) return false;
  }
  for (const nlohmann::json& entry : scope.allow) {
    if (allows(entry)) return true;
  }
  // With no matching allow entry the URL is refused, so an empty scope allows no URL at all.
  return false;
}

}  // namespace zamlora::capabilities
