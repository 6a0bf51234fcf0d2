// Start-up: the environment WebKit needs before its first context, the application context
// built on a thread of its own with an 8 MiB stack, then the shell's event loop with the
// set-up hook and the page-call handler.
#include "app/run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/app_context.h"
#include "app/page_calls.h"
#include "app/setup_app.h"
#include "app/single_instance.h"
#include "app/test_hooks.h"
#include "config/identity.h"
#include "data_dir/app_data_dir.h"
#include "data_dir/data_dir.h"
#include "files/emergency_session.h"
#include "files/page_storage.h"
#include "files/run_marker.h"
#include "shell/shell.h"
#include "shell/start_trace.h"

namespace zamlora::app {

namespace {

constexpr int kFatalStatus = 101;
// A start that ends because the program already on the folder does not answer: said to the
// learner, who may have started it from a menu with no error stream to read.
constexpr const char* kFolderHeldText =
    "البرنامج يعمل بالفعل على مجلد البيانات نفسه لكنه لا يستجيب، فلن تفتح نافذة ثانية تكتب فوق "
    "ملفاته. أغلق البرنامج الأول أو انتظر حتى ينتهي، ثم أعد التشغيل.";
// A start that cannot lock its data folder, and so cannot know that no other window writes
// it, ends and says why.
constexpr const char* kFolderUnlockedText =
    "تعذر قفل مجلد البيانات، فلن تفتح النافذة حتى لا تكتب نافذتان فوق الملفات نفسها. ";
constexpr std::size_t kContextStack = 8 * 1024 * 1024;

[[noreturn]] void fatal(const std::string& text) {
  std::fprintf(stderr, "zamlora: %s\n", text.c_str());
  std::fflush(stderr);
  std::_Exit(kFatalStatus);
}

struct ContextJob {
  assets::AssetTable table;
  std::optional<std::variant<AppContext, std::string>> result;
};

void* build_context(void* data) {
  auto& job = *static_cast<ContextJob*>(data);
  pthread_setname_np(pthread_self(), "app-context");
  job.result = build_app_context(job.table);
  return nullptr;
}

// build_app_context on its own thread; the caller waits for it.
AppContext build_context_on_thread(assets::AssetTable table) {
  ContextJob job{table, std::nullopt};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStack);
  pthread_t thread;
  const int started = pthread_create(&thread, &attributes, build_context, &job);
  pthread_attr_destroy(&attributes);
  if (started != 0) {
    fatal(std::string("unable to create thread with 8MiB stack: ") + std::strerror(started));
  }
  pthread_join(thread, nullptr);
  if (!job.result || std::holds_alternative<std::string>(*job.result)) {
    std::fprintf(stderr, "the generated application context failed during its creation%s%s\n",
                 job.result ? ": " : "",
                 job.result ? std::get<std::string>(*job.result).c_str() : "");
    std::fflush(stderr);
    std::_Exit(kFatalStatus);
  }
  return std::get<AppContext>(std::move(*job.result));
}

// Marks the folder as running and takes the verdict on the last run from a marker it left.
void mark_this_run(const std::filesystem::path& folder) {
  const files::RunMark mark = files::mark_running(folder);
  if (mark.unclean) files::note_unclean_previous_end();
  if (!mark.note.empty()) std::fprintf(stderr, "zamlora: %s\n", mark.note.c_str());
}

bool has_flag(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == flag) return true;
  }
  return false;
}

}  // namespace

int run(int argc, char** argv) {
  const bool trace_start = has_flag(argc, argv, "--trace-start");
  if (trace_start) shell::enable_start_trace();
  shell::start_mark("process-start");
  // WebKitGTK offers SharedArrayBuffer (the runner's input() waits on one) only with this
  // set before the first web context; the view shows only the application's own content.
  ::setenv("JSC_useSharedArrayBuffer", "1", 1);

  // One program per data folder: a second start brings the first one's window forward and
  // ends before it has built anything. The folder is resolved here once for the whole run.
  const data_dir::AppDataDir data_folder = data_dir::fill_app_data_dir();
  std::optional<InstanceHeld> instance;
  if (const auto* folder = std::get_if<std::filesystem::path>(&data_folder)) {
    // Before the view's storage inside it: WebKit would make the folder open to all.
    data_dir::create_app_data_dir(*folder);
    auto claim = claim_instance(*folder);
    if (std::holds_alternative<InstanceForwarded>(claim)) return 0;
    if (auto* held = std::get_if<InstanceHeld>(&claim)) {
      instance = std::move(*held);
      if (!instance->note.empty()) std::fprintf(stderr, "zamlora: %s\n", instance->note.c_str());
    } else {
      const auto& unavailable = std::get<InstanceUnavailable>(claim);
      std::fprintf(stderr, "zamlora: %s: ending, so that two windows never write one copy\n",
                   unavailable.why.c_str());
      const std::string text = unavailable.held_elsewhere ? std::string(kFolderHeldText)
                                                          : kFolderUnlockedText + unavailable.told;
      if (!has_flag(argc, argv, "--automation")) shell::show_start_failure(text);
      fatal(text);
    }
  }

  const AppContext context = build_context_on_thread(embedded_asset_table());
  shell::start_mark("context-built");
  const shell::ShellInputs inputs{context.window, context.package.version, context.icons,
                                  context.assets};

  shell::ShellOptions options;
  options.automation = has_flag(argc, argv, "--automation");
  options.trace_start = trace_start;
  if (options.automation) {
    options.test_hooks = read_test_hooks();
    if (!options.test_hooks.session_load_gate.empty()) {
      files::hold_session_loads_until(options.test_hooks.session_load_gate);
    }
  }
  if (const auto* folder = std::get_if<std::filesystem::path>(&data_folder)) {
    options.storage_dir = *folder / files::kPageStorageFolder;
  }
  if (instance) {
    const int listener = instance->listener.get();
    options.instance_listener = listener;
    options.on_instance_request = [listener](bool answer) {
      return take_instance_request(listener, answer);
    };
  }
  // The folder this run marks as running: the one it holds.
  const std::filesystem::path* marked = nullptr;
  if (instance) marked = std::get_if<std::filesystem::path>(&data_folder);
  options.on_call = handle_page_call;
  // The marker is put once the window exists, before the page asks for its copy: a start that
  // ends before (no display) leaves the verdict on the last run as it found it.
  options.on_ready = [marked] {
    if (marked != nullptr) mark_this_run(*marked);
    setup_app();
  };

  const auto ended = shell::run_shell(inputs, std::move(options));
  if (const auto* failure = std::get_if<std::string>(&ended)) {
    fatal("running the application failed: " + *failure);
  }
  // The window has closed; unless the page lost what it held (its web process was gone before
  // its last copy was written), the end was clean.
  if (marked != nullptr && std::get<shell::ShellEnd>(ended).page_kept) files::mark_ended(*marked);
  return 0;
}

}  // namespace zamlora::app
