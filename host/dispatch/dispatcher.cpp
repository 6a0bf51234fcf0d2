// Matches a call's name against the host's commands, takes its arguments and runs it: the
// cache commands, show_window and watch_run_memory at once, the others on the worker pool, the
// three emergency-session commands one at a time in their own lane, and the file commands of one
// path in call order in that path's lane.
#include "dispatch/dispatcher.h"

#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "cache/cache_commands.h"
#include "commands/command_args.h"
#include "dispatch/worker_pool.h"
#include "files/dir_listing.h"
#include "files/emergency_session.h"
#include "files/file_commands.h"
#include "files/os_error.h"
#include "files/page_storage.h"
#include "net/http_post_json.h"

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

enum class Command {
  kInitDb,
  kListCached,
  kShowWindow,
  kFetchAndCache,
  kHttpPostJson,
  kListDirEntries,
  kReadFileContent,
  kWriteFileContent,
  kSaveEmergencySession,
  kLoadEmergencySession,
  kClearEmergencySession,
  kWatchRunMemory,
  kCheckPageStorage,
};

// One choice by length, then at most two comparisons; nothing is allocated.
std::optional<Command> match_command(std::string_view name) {
  switch (name.size()) {
    case 7:
      if (name == "init_db") return Command::kInitDb;
      break;
    case 11:
      if (name == "list_cached") return Command::kListCached;
      if (name == "show_window") return Command::kShowWindow;
      break;
    case 14:
      if (name == "http_post_json") return Command::kHttpPostJson;
      break;
    case 15:
      if (name == "fetch_and_cache") return Command::kFetchAndCache;
      break;
    case 16:
      if (name == "list_dir_entries") return Command::kListDirEntries;
      if (name == "watch_run_memory") return Command::kWatchRunMemory;
      break;
    case 17:
      if (name == "read_file_content") return Command::kReadFileContent;
      break;
    case 18:
      if (name == "write_file_content") return Command::kWriteFileContent;
      if (name == "check_page_storage") return Command::kCheckPageStorage;
      break;
    case 22:
      if (name == "save_emergency_session") return Command::kSaveEmergencySession;
      if (name == "load_emergency_session") return Command::kLoadEmergencySession;
      break;
    case 23:
      if (name == "clear_emergency_session") return Command::kClearEmergencySession;
      break;
    default:
      break;
  }
  return std::nullopt;
}

bool is_sync(Command command) {
  return command == Command::kInitDb || command == Command::kListCached ||
         command == Command::kShowWindow || command == Command::kFetchAndCache ||
         command == Command::kWatchRunMemory;
}

bool in_session_lane(Command command) {
  return command == Command::kSaveEmergencySession || command == Command::kLoadEmergencySession ||
         command == Command::kClearEmergencySession;
}

bool is_file_command(Command command) {
  return command == Command::kReadFileContent || command == Command::kWriteFileContent;
}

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
CommandAnswer watch_run_memory(const CommandRequest& request, const CommandArgs& named) {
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

// Runs one command to its answer, with its arguments already read when `parsed` holds them.
// Only http_post_json answers later, through `reply`; for it this returns nullopt.
std::optional<CommandAnswer> run_command(Command command, const CommandRequest& request,
                                         const Reply& reply,
                                         std::optional<Outcome<CommandArgs>> parsed) {
  switch (command) {
    case Command::kInitDb:
      return cache::init_db();
    case Command::kListCached:
      return cache::list_cached();
    case Command::kShowWindow:
      return show_window(request);
    case Command::kLoadEmergencySession:
      return files::load_emergency_session();
    case Command::kClearEmergencySession:
      return files::clear_emergency_session();
    case Command::kCheckPageStorage:
      return files::check_page_storage();
    default:
      break;
  }

  const auto args =
      parsed ? std::move(*parsed) : CommandArgs::parse(request.name, request.args_json);
  if (failed(args)) return failure_of(args);
  const CommandArgs& named = std::get<CommandArgs>(args);
  switch (command) {
    case Command::kFetchAndCache: {
      auto api_path = named.text("apiPath");
      if (failed(api_path)) return failure_of(api_path);
      return cache::fetch_and_cache(std::get<std::string>(api_path));
    }
    case Command::kHttpPostJson: {
      auto url = named.text("url");
      if (failed(url)) return failure_of(url);
      auto body = named.text("body");
      if (failed(body)) return failure_of(body);
      http_post_json(std::move(std::get<std::string>(url)), std::move(std::get<std::string>(body)),
                     reply);
      return std::nullopt;  // it answers through `reply`
    }
    case Command::kListDirEntries: {
      auto path = named.text("path");
      if (failed(path)) return failure_of(path);
      return files::list_dir_entries(std::get<std::string>(path));
    }
    case Command::kReadFileContent: {
      auto path = named.text("path");
      if (failed(path)) return failure_of(path);
      return files::read_file_content(std::get<std::string>(path));
    }
    case Command::kWriteFileContent: {
      auto path = named.text("path");
      if (failed(path)) return failure_of(path);
      auto content = named.text("content");
      if (failed(content)) return failure_of(content);
      return files::write_file_content(std::get<std::string>(path), std::get<std::string>(content));
    }
    case Command::kSaveEmergencySession: {
      auto data = named.text("data");
      if (failed(data)) return failure_of(data);
      return files::save_emergency_session(std::get<std::string>(data));
    }
    case Command::kWatchRunMemory:
      return watch_run_memory(request, named);
    default:
      return CommandAnswer::failure("command `" + request.name + "` has no handler");
  }
}

// The one place where a command's exception becomes its error answer.
void run_and_answer(Command command, const CommandRequest& request,
                    std::optional<Outcome<CommandArgs>> parsed = std::nullopt) {
  const Reply reply(request.reply);
  std::optional<CommandAnswer> answer;
  try {
    answer = run_command(command, request, reply, std::move(parsed));
  } catch (const std::bad_alloc&) {
    answer = CommandAnswer::failure(os_error_text(ENOMEM));
  } catch (const std::exception& error) {
    answer = CommandAnswer::failure(error.what());
  } catch (...) {
    answer = CommandAnswer::failure("command `" + request.name + "` failed");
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

// Reads the arguments here, so that the call joins its path's lane in the order of the calls;
// arguments without a usable path are answered by a task of their own.
void post_file_command(Command command, CommandRequest request) {
  auto parsed = CommandArgs::parse(request.name, request.args_json);
  request.args_json.clear();
  std::optional<std::string> path;
  if (const auto* named = std::get_if<CommandArgs>(&parsed)) {
    if (auto text = named->text("path"); auto* value = std::get_if<std::string>(&text)) {
      path = std::move(*value);
    }
  }
  Task task = [command, request = std::move(request), parsed = std::move(parsed)]() mutable {
    run_and_answer(command, request, std::move(parsed));
  };
  if (path) {
    runtime().file_lanes.post(*path, std::move(task));
  } else {
    runtime().pool.post(std::move(task));
  }
}

}  // namespace

bool invoke_handler(CommandRequest request) {
  const std::optional<Command> command = match_command(request.name);
  if (!command) return false;

  if (is_sync(*command)) {
    run_and_answer(*command, request);
    return true;
  }
  if (is_file_command(*command)) {
    post_file_command(*command, std::move(request));
    return true;
  }
  Task task = [command = *command, request = std::move(request)] {
    run_and_answer(command, request);
  };
  if (in_session_lane(*command)) {
    runtime().session_lane.post(std::move(task));
  } else {
    runtime().pool.post(std::move(task));
  }
  return true;
}

}  // namespace zamlora::dispatch
