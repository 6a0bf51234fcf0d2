// Helpers for the bridge tests.
#include "test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "dispatch/dispatcher.h"
#include "testing/temp_dir.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawnp below so that the
// child test sees the same environment.
extern char** environ;

namespace zamlora::test {

namespace fs = std::filesystem;

namespace {

// GTEST_SKIP returns from the enclosing function without a value, so it cannot stand in
// run_here_unprivileged, which returns bool.
void skip_without_setpriv() {
  GTEST_SKIP() << "setpriv is missing: permission cases need an unprivileged user";
}

}  // namespace

CallResult call(const std::string& name, const std::string& args_json,
                commands::WindowHandle window) {
  // Owned jointly by this function and the reply callback, so a reply that arrives after call()
  // has stopped waiting still finds a live mutex and promise.
  struct Shared {
    std::mutex mutex;
    int answers = 0;
    std::promise<commands::CommandAnswer> first;
  };
  auto shared = std::make_shared<Shared>();
  std::future<commands::CommandAnswer> first = shared->first.get_future();

  commands::CommandRequest request;
  request.name = name;
  request.args_json = args_json;
  request.window = std::move(window);
  request.reply = [shared](commands::CommandAnswer answer) {
    std::lock_guard lock(shared->mutex);
    // Setting a promise twice throws, so only the first answer is stored and later ones are just
    // counted.
    if (++shared->answers == 1) shared->first.set_value(std::move(answer));
  };

  CallResult result;
  result.handled = dispatch::invoke_handler(std::move(request));
  // A refused name gets no answer, so waiting would only run into the deadline. The count is still
  // read, to let tests check that it is 0.
  if (!result.handled) {
    std::lock_guard lock(shared->mutex);
    result.answers = shared->answers;
    return result;
  }
  // A deadline for a handler that never answers, far beyond what a loaded machine takes.
  if (first.wait_for(std::chrono::seconds(120)) == std::future_status::ready) {
    result.answer = first.get();
  }
  // The reply may run on another thread at this moment, so the count is read under its lock.
  std::lock_guard lock(shared->mutex);
  result.answers = shared->answers;
  return result;
}

commands::CommandAnswer answer_of(const std::string& name, const std::string& args_json) {
  CallResult result = call(name, args_json);
  EXPECT_TRUE(result.handled) << name;
  EXPECT_TRUE(result.answer.has_value()) << name << " gave no answer in time";
  // The placeholder lets the caller carry on after the failure has been recorded.
  return result.answer.value_or(commands::CommandAnswer::failure("<no answer>"));
}

std::string args(std::initializer_list<std::pair<const char*, std::string>> pairs) {
  // The ordered variant keeps the keys in the order given. A repeated key keeps its last value.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : pairs) object[key] = value;
  return object.dump();
}

// Gives an empty string when the file cannot be opened.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling symbolic link counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

std::string answered_text(const commands::CommandAnswer& answer) {
  EXPECT_TRUE(answer.ok) << answer.text;
  if (!answer.ok) return {};
  // With exceptions turned off, unreadable text yields a discarded value, which fails the string
  // check below instead of throwing.
  const auto parsed = nlohmann::json::parse(answer.text, nullptr, false);
  EXPECT_TRUE(parsed.is_string()) << answer.text;
  return parsed.is_string() ? parsed.get<std::string>() : std::string{};
}

bool run_here_unprivileged() {
  if (::geteuid() != 0) return true;

  // Set only while a test is running, so this must be called from a test body.
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();

  // A copy of this program in a folder the unprivileged user can reach.
  TempDir scratch;
  ::chmod(scratch.path().c_str(), 0755);
  const std::string program = scratch / "test_program";
  std::error_code copy_error;
  fs::copy_file("/proc/self/exe", program, copy_error);
  if (copy_error || ::chmod(program.c_str(), 0755) != 0) {
    ADD_FAILURE() << "cannot copy the test program: " << copy_error.message();
    return false;
  }
  const std::string log = scratch / "child.log";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens the log before it becomes setpriv, thus still as root, and the unprivileged
  // user needs no right to create files in the folder. Errors then join the same file.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // It starts in the scratch folder: this process may be working in a private temporary
  // folder, which the child could not enter again when its own test ends.
  posix_spawn_file_actions_addchdir_np(&actions, scratch.path().c_str());

  // Root's supplementary groups are cleared too, or their permissions would still apply. In the
  // child geteuid is no longer 0, so this function returns true there and the body runs.
  std::vector<std::string> words = {"setpriv",        "--reuid=65534", "--regid=65534",
                                    "--clear-groups", program,         filter};
  // Points into the strings above, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "setpriv", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself and does not report through errno.
  if (spawned == ENOENT) {
    skip_without_setpriv();
    return false;
  }
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start setpriv: " << std::strerror(spawned);
    return false;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string output = read_bytes(log);
  // An exit code of 0 is not enough, since a skipped test or a filter that matches nothing also
  // ends with 0.
  const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                      output.find("[  PASSED  ] 1 test") != std::string::npos;
  EXPECT_TRUE(passed) << "the unprivileged run failed:\n" << output;
  // False even after a pass: the body has already run in the child.
  return false;
}

}  // namespace zamlora::test
