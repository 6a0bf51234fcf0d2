// A fake HTTP server for the client tests: HTTPS (or plain HTTP) on 127.0.0.1, one thread per
// connection, one request per connection, answered by the test's handler.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/unique_fd.h"

namespace zamlora::test {

struct FakeRequest {
  std::string method;
  std::string target;
  std::string version;                                       // e.g. HTTP/1.1
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;

  [[nodiscard]] std::optional<std::string> header(const std::string& lower_name) const;
};

struct FakeReply {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool never_answer = false;       // read the request, then hold the connection silently
  bool stall_in_body = false;      // send the headers and half the body, then hold
  std::optional<std::string> raw;  // sent as it is in place of all the above, then closed
};

// A complete answer: status, reason, headers and body.
FakeReply answer(int status, std::string reason, std::string body = "",
                 std::vector<std::pair<std::string, std::string>> headers = {});
// Reads the request, then holds the connection without a word.
FakeReply silence();
// Sends the headers and half the body, then holds the connection.
FakeReply stalled_body(std::string body);
// Sends exactly these bytes and closes: for answers no well-behaved server gives.
FakeReply raw_reply(std::string bytes);

using FakeHandler = std::function<FakeReply(const FakeRequest&)>;

// A TCP socket bound to a free port of 127.0.0.1 and not listening: while it is held, that port
// refuses connections and no other process can take it.
struct LoopbackSocket {
  files::UniqueFd fd;
  int port = 0;
};
LoopbackSocket bind_loopback();

class FakeHttpServer {
 public:
  struct Tls {
    std::string cert_file;
    std::string key_file;
  };

  // Without tls it speaks plain HTTP; without a handler every request gets 404.
  explicit FakeHttpServer(std::optional<Tls> tls, FakeHandler handler = {});
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  [[nodiscard]] int port() const { return listener_.port; }
  void set_handler(FakeHandler handler);
  [[nodiscard]] std::vector<FakeRequest> requests() const;
  [[nodiscard]] int connections() const { return connections_; }
  // Whether `count` requests have been read within `limit`.
  [[nodiscard]] bool wait_for_requests(std::size_t count, std::chrono::milliseconds limit) const;

 private:
  void accept_loop();
  void serve(files::UniqueFd connection);

  struct SslContext;
  std::unique_ptr<SslContext> ssl_;
  LoopbackSocket listener_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex lock_;
  std::condition_variable stopped_;
  mutable std::condition_variable request_read_;
  FakeHandler handler_;
  std::vector<FakeRequest> requests_;
  std::set<int> open_fds_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace zamlora::test
