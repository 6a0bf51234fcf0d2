// A fake product server for the client tests: HTTPS (or plain HTTP) on 127.0.0.1, one thread
// per connection, one request per connection, answered by the test's handler.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zamlora::cache::testing {

struct FakeRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;

  [[nodiscard]] std::optional<std::string> header(const std::string& lower_name) const;
};

struct FakeReply {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool never_answer = false;   // read the request, then hold the connection silently
  bool stall_in_body = false;  // send the headers and half the body, then hold
};

// A complete answer: status, reason, headers and body.
FakeReply answer(int status, std::string reason, std::string body = "",
                 std::vector<std::pair<std::string, std::string>> headers = {});
// Reads the request, then holds the connection without a word.
FakeReply silence();
// Sends the headers and half the body, then holds the connection.
FakeReply stalled_body(std::string body);

using FakeHandler = std::function<FakeReply(const FakeRequest&)>;

class FakeServer {
 public:
  struct Tls {
    std::string cert_file;
    std::string key_file;
  };

  // Without tls it speaks plain HTTP.
  explicit FakeServer(std::optional<Tls> tls);
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  void set_handler(FakeHandler handler);
  [[nodiscard]] std::vector<FakeRequest> requests() const;
  [[nodiscard]] int connections() const { return connections_; }

 private:
  void accept_loop();
  void serve(int fd);

  struct SslContext;
  std::unique_ptr<SslContext> ssl_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex lock_;
  std::condition_variable stopped_;
  FakeHandler handler_;
  std::vector<FakeRequest> requests_;
  std::set<int> open_fds_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace zamlora::cache::testing
