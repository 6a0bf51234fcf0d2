// The host's commands and the page's plugin calls in one table: a row per command with its
// name, its lane and its handler. A call is matched against the rows' names in turn, its
// arguments are read, and it runs in its row's lane.
#include "dispatch/dispatcher.h"

#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "cache/cache_commands.h"
#include "capabilities/granted_capability.h"
#include "commands/answer_json.h"
#include "commands/command_args.h"
#include "dispatch/worker_pool.h"
#include "files/dir_listing.h"
#include "files/emergency_session.h"
#include "files/file_commands.h"
#include "files/os_error.h"
#include "files/page_storage.h"
#include "net/http_post_json.h"
#include "plugins/plugin_calls.h"

namespace zamlora::dispatch {

using net::http_post_json;

using files::os_error_text;

using commands::CommandAnswer;
using commands::CommandArgs;
using commands::CommandRequest;
using commands::ErrorText;
using commands::invalid_argument_text;
using commands::Outcome;

namespace {

// The request's answer channel, passed on exactly once even if a command misbehaves.
class Reply {
 public:
  explicit Reply(std::function<void(CommandAnswer)> reply)
      : state_(std::make_shared<State>(std::move(reply))) {}

  void operator()(CommandAnswer answer) const {
    if (!state_->answered.exchange(true) && state_->reply) state_->reply(std::move(answer));
  }

 private:
  struct State {
    explicit State(std::function<void(CommandAnswer)> r) : reply(std::move(r)) {}
    std::function<void(CommandAnswer)> reply;
    std::atomic<bool> answered{false};
  };
  std::shared_ptr<State> state_;
};

template <typename T>
bool failed(const Outcome<T>& outcome) {
  return std::holds_alternative<ErrorText>(outcome);
}

template <typename T>
CommandAnswer failure_of(const Outcome<T>& outcome) {
  return CommandAnswer::failure(std::get<ErrorText>(outcome).text);
}

CommandAnswer show_window(const CommandRequest& request) {
  if (!request.window.show) {
    return CommandAnswer::failure(
        invalid_argument_text(request.name, "window", "the caller is not a window"));
  }
  if (auto error = request.window.show()) return CommandAnswer::failure(std::move(*error));
  return CommandAnswer::success("null");
}

// The page says when a run of the learner's program starts and ends, so that the window's
// sampler can stop one that takes too much memory while it runs.
std::optional<CommandAnswer> watch_run_memory(const CommandRequest& request,
                                              const CommandArgs& named) {
  auto phase = named.text("phase");
  if (failed(phase)) return failure_of(phase);
  const std::string& which = std::get<std::string>(phase);
  if (which != "start" && which != "end") {
    return CommandAnswer::failure(
        invalid_argument_text(request.name, "phase", "expected \"start\" or \"end\""));
  }
  auto run = named.text("run");
  if (failed(run)) return failure_of(run);
  if (!request.window.watch_run_memory) {
    return CommandAnswer::failure(
        invalid_argument_text(request.name, "window", "the caller is not a window"));
  }
  if (auto error = request.window.watch_run_memory(which == "start", std::get<std::string>(run))) {
    return CommandAnswer::failure(std::move(*error));
  }
  return CommandAnswer::success("null");
}

// A cache failure reaches the page as its outermost message alone, never the causes beneath it.
CommandAnswer cache_failure(const cache::Failure& failure) {
  return CommandAnswer::failure(failure.message());
}

CommandAnswer init_db() {
  const cache::Status opened = cache::init_db();
  if (!opened) return cache_failure(opened.failure());
  return commands::null_answer();
}

CommandAnswer list_cached() {
  auto listing = cache::list_cached();
  if (!listing) return cache_failure(listing.failure());
  return CommandAnswer::success(std::move(listing.value()));  // already JSON
}

std::optional<CommandAnswer> fetch_and_cache(const CommandRequest&, const CommandArgs& named) {
  auto api_path = named.text("apiPath");
  if (failed(api_path)) return failure_of(api_path);
  const auto fetched = cache::fetch_and_cache(std::get<std::string>(api_path));
  if (!fetched) return cache_failure(fetched.failure());
  return commands::text_answer(fetched.value());
}

std::optional<CommandAnswer> post_json(const CommandRequest& request, const CommandArgs& named) {
  auto url = named.text("url");
  if (failed(url)) return failure_of(url);
  auto body = named.text("body");
  if (failed(body)) return failure_of(body);
  http_post_json(std::move(std::get<std::string>(url)), std::move(std::get<std::string>(body)),
                 request.reply);
  return std::nullopt;  // it answers through the request's reply
}

std::optional<CommandAnswer> list_dir_entries(const CommandRequest&, const CommandArgs& named) {
  auto path = named.text("path");
  if (failed(path)) return failure_of(path);
  return files::list_dir_entries(std::get<std::string>(path));
}

std::optional<CommandAnswer> read_file_content(const CommandRequest&, const CommandArgs& named) {
  auto path = named.text("path");
  if (failed(path)) return failure_of(path);
  return files::read_file_content(std::get<std::string>(path));
}

std::optional<CommandAnswer> file_modified_at(const CommandRequest&, const CommandArgs& named) {
  auto path = named.text("path");
  if (failed(path)) return failure_of(path);
  return files::file_modified_at(std::get<std::string>(path));
}

std::optional<CommandAnswer> write_file_content(const CommandRequest&, const CommandArgs& named) {
  auto path = named.text("path");
  if (failed(path)) return failure_of(path);
  auto content = named.text("content");
  if (failed(content)) return failure_of(content);
  return files::write_file_content(std::get<std::string>(path), std::get<std::string>(content));
}

std::optional<CommandAnswer> save_emergency_session(const CommandRequest&,
                                                    const CommandArgs& named) {
  auto data = named.text("data");
  if (failed(data)) return failure_of(data);
  return files::save_emergency_session(std::get<std::string>(data));
}

void answer_plugin_call(CommandRequest& request) {
  plugins::handle_plugin_call(capabilities::app_capability(), request);
}

// Where a command runs: at once on the calling (main) thread, on any worker, one at a time in
// the session lane, or in call order in its path's lane.
enum class Lane { kMainThread, kPool, kSession, kFile };

// A command's handler takes nothing of the call, the request, or the request with its
// arguments read (they are never read for the other two); a plugin call's handler answers the
// request itself.
using Plain = CommandAnswer (*)();
using OfRequest = CommandAnswer (*)(const CommandRequest&);
using OfArgs = std::optional<CommandAnswer> (*)(const CommandRequest&, const CommandArgs&);
using AnswersItself = void (*)(CommandRequest&);
using Handler = std::variant<Plain, OfRequest, OfArgs, AnswersItself>;

struct Row {
  std::string_view name;  // for a plugin call, the prefix of every name it takes
  Lane lane;
  Handler handler;
  bool plugin_call = false;

  [[nodiscard]] bool takes(std::string_view called) const {
    return plugin_call ? called.starts_with(name) : called == name;
  }
};

const Row kRows[] = {
    {plugins::kPluginPrefix, Lane::kMainThread, answer_plugin_call, true},
    {"init_db", Lane::kMainThread, init_db},
    {"list_cached", Lane::kMainThread, list_cached},
    {"show_window", Lane::kMainThread, show_window},
    {"fetch_and_cache", Lane::kMainThread, fetch_and_cache},
    {"watch_run_memory", Lane::kMainThread, watch_run_memory},
    {"http_post_json", Lane::kPool, post_json},
    {"list_dir_entries", Lane::kPool, list_dir_entries},
    {"check_page_storage", Lane::kPool, files::check_page_storage},
    {"read_file_content", Lane::kFile, read_file_content},
    {"write_file_content", Lane::kFile, write_file_content},
    {"file_modified_at", Lane::kFile, file_modified_at},
    {"save_emergency_session", Lane::kSession, save_emergency_session},
    {"load_emergency_session", Lane::kSession, files::load_emergency_session},
    {"clear_emergency_session", Lane::kSession, files::clear_emergency_session},
};

const Row* find_row(std::string_view name) {
  for (const Row& row : kRows) {
    if (row.takes(name)) return &row;
  }
  return nullptr;
}

// Runs the row's handler to its answer, with the arguments already read when `parsed` holds
// them; nullopt when the handler answers itself (http_post_json does, later).
std::optional<CommandAnswer> run_row(const Row& row, CommandRequest& request,
                                     std::optional<Outcome<CommandArgs>> parsed) {
  if (const auto* plain = std::get_if<Plain>(&row.handler)) return (*plain)();
  if (const auto* of_request = std::get_if<OfRequest>(&row.handler)) {
    return (*of_request)(request);
  }
  if (const auto* itself = std::get_if<AnswersItself>(&row.handler)) {
    (*itself)(request);
    return std::nullopt;
  }
  const auto args =
      parsed ? std::move(*parsed) : CommandArgs::parse(request.name, request.args_json);
  if (failed(args)) return failure_of(args);
  return std::get<OfArgs>(row.handler)(request, std::get<CommandArgs>(args));
}

// The one place where an exception becomes an error answer, so that none escapes into a GLib
// callback or a worker thread.
template <typename Body>
void answer_guarded(const std::string& name, const Reply& reply, Body&& body) {
  std::optional<CommandAnswer> answer;
  try {
    answer = std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
    answer = CommandAnswer::failure(os_error_text(ENOMEM));
  } catch (const std::exception& error) {
    answer = CommandAnswer::failure(error.what());
  } catch (...) {
    answer = CommandAnswer::failure("command `" + name + "` failed");
  }
  if (answer) reply(std::move(*answer));
}

// The worker threads live as long as the process; at exit they finish their current task.
struct Runtime {
  static constexpr std::size_t kWorkers = 4;
  WorkerPool pool{kWorkers};
  SerialLane session_lane{pool};
  KeyedLanes file_lanes{pool};
  ~Runtime() { pool.shutdown(); }
};

Runtime& runtime() {
  static Runtime instance;
  return instance;
}

Task task_for(const Row& row, CommandRequest request, const Reply& reply,
              std::optional<Outcome<CommandArgs>> parsed = std::nullopt) {
  return [&row, request = std::move(request), reply, parsed = std::move(parsed)]() mutable {
    answer_guarded(request.name, reply, [&] { return run_row(row, request, std::move(parsed)); });
  };
}

// Reads the arguments here, so that the call joins its path's lane in the order of the calls;
// arguments without a usable path are answered by a task of their own.
void post_file_command(const Row& row, CommandRequest request, const Reply& reply) {
  auto parsed = CommandArgs::parse(request.name, request.args_json);
  request.args_json.clear();
  std::optional<std::string> path;
  if (const auto* named = std::get_if<CommandArgs>(&parsed)) {
    if (auto text = named->text("path"); auto* value = std::get_if<std::string>(&text)) {
      path = std::move(*value);
    }
  }
  Task task = task_for(row, std::move(request), reply, std::move(parsed));
  if (path) {
    runtime().file_lanes.post(*path, std::move(task));
  } else {
    runtime().pool.post(std::move(task));
  }
}

// Runs the call at once or hands it to its lane; nullopt unless it was answered here.
std::optional<CommandAnswer> start(const Row& row, CommandRequest& request, const Reply& reply) {
  switch (row.lane) {
    case Lane::kMainThread:
      return run_row(row, request, std::nullopt);
    case Lane::kFile:
      post_file_command(row, std::move(request), reply);
      break;
    case Lane::kSession:
      runtime().session_lane.post(task_for(row, std::move(request), reply));
      break;
    case Lane::kPool:
      runtime().pool.post(task_for(row, std::move(request), reply));
      break;
  }
  return std::nullopt;
}

}  // namespace

bool invoke_handler(CommandRequest request) {
  const Row* row = find_row(request.name);
  if (!row) return false;
  const Reply reply(std::move(request.reply));
  request.reply = reply;
  const std::string name = request.name;
  answer_guarded(name, reply, [&] { return start(*row, request, reply); });
  return true;
}

}  // namespace zamlora::dispatch
