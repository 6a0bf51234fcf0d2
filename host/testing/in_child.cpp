/*
 * Runs a test body in a forked child and brings its returned string back over a pipe, together
 * with the wait status. run_in_child does the forking, reading and waiting and packs the outcome
 * into a ChildEnd. expect_in_child and dies_at_crash_point build on it and judge that ChildEnd by
 * exit code, the former by the report too.
 */
#include "testing/in_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zamlora::test {

bool ChildEnd::exited_with(int code) const {
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

std::ostream& operator<<(std::ostream& out, const ChildEnd& end) {
  if (end.status < 0) return out << "no child ran: " << end.report;
  if (WIFSIGNALED(end.status))
    out << "the child died of signal " << WTERMSIG(end.status);
  else
    out << "the child exited with " << WEXITSTATUS(end.status);
  return out << ", reporting \"" << end.report << '"';
}

ChildEnd run_in_child(const std::function<std::string()>& body) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {-1, std::string("no pipe: ") + std::strerror(errno)};
  // What the parent buffered would otherwise be written twice, once by the child.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    // Saved first because the close calls below may overwrite errno.
    const int error = errno;
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return {-1, std::string("no fork: ") + std::strerror(error)};
  }
  if (child == 0) {
    ::close(pipe_fds[0]);
    const std::string report = body();
    std::size_t sent = 0;
    while (sent < report.size()) {
      const ssize_t wrote = ::write(pipe_fds[1], report.data() + sent, report.size() - sent);
      if (wrote < 0 && errno == EINTR) continue;
      // A nonzero code keeps a half-sent report from passing as a normal return.
      if (wrote <= 0) ::_exit(2);
      sent += static_cast<std::size_t>(wrote);
    }
    // _exit flushes no stdio buffers, and it skips the exit handlers and static destructors
    // inherited from the parent.
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  ChildEnd end;
  char buffer[256];
  // Reads until end of file, which comes only once the parent's own write end is closed too.
  // Draining before waitpid matters: a child whose report overfills the pipe would block in write
  // and never exit.
  for (;;) {
    const ssize_t got = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    end.report.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  pid_t waited = 0;
  while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  end.status = waited == child ? status : -1;
  return end;
}

void expect_in_child(const std::function<int()>& body) {
  const ChildEnd end = run_in_child([&] { return std::to_string(body()); });
  EXPECT_TRUE(end.returned() && end.report == "0") << end;
}

testing::AssertionResult dies_at_crash_point(
    const std::function<void(const std::function<void()>& crash)>& step) {
  const ChildEnd end = run_in_child([&] {
    // Ends the child inside the hook, so the report stays empty and the exit code alone marks
    // success.
    step([] { ::_exit(kCrashPointCode); });
    return std::string("never reached its crash point");
  });
  if (end.exited_with(kCrashPointCode)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << end;
}

}  // namespace zamlora::test
