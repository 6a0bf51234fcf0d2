// The fake server's sockets and TLS through OpenSSL. Every blocking call ends when the server
// stops: the listening socket and every open connection are shut down, which wakes accept()
// and SSL_read(), and held connections wait on a condition the destructor signals.
#include "testing/fake_http_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace zamlora::test {

namespace {

constexpr int kMaxConnections = 64;
constexpr std::size_t kMaxRequestBytes = 1 << 20;

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

// One connection's byte stream, TLS or plain.
class Stream {
 public:
  Stream(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
  int read(char* buffer, int size) {
    return ssl_ != nullptr ? SSL_read(ssl_, buffer, size)
                           : static_cast<int>(::recv(fd_, buffer, size, 0));
  }
  bool write(const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      const int n =
          ssl_ != nullptr
              ? SSL_write(ssl_, data.data() + done, static_cast<int>(data.size() - done))
              : static_cast<int>(::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  SSL* ssl_;
};

std::optional<FakeRequest> read_request(Stream& stream) {
  std::string data;
  char buffer[4096];
  std::size_t header_end = std::string::npos;
  while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
    const int n = stream.read(buffer, sizeof buffer);
    if (n <= 0 || data.size() > kMaxRequestBytes) return std::nullopt;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  FakeRequest request;
  const std::string head = data.substr(0, header_end);
  std::size_t line_end = head.find("\r\n");
  const std::string first = head.substr(0, line_end);
  const std::size_t space = first.find(' ');
  const std::size_t second_space = first.find(' ', space + 1);
  request.method = first.substr(0, space);
  request.target = first.substr(space + 1, second_space - space - 1);
  if (second_space != std::string::npos) request.version = first.substr(second_space + 1);
  std::size_t content_length = 0;
  while (line_end != std::string::npos && line_end < head.size()) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    request.headers.emplace_back(lower(line.substr(0, colon)), value);
    if (request.headers.back().first == "content-length") content_length = std::stoul(value);
  }
  request.body = data.substr(header_end + 4);
  while (request.body.size() < content_length) {
    const int n = stream.read(buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    request.body.append(buffer, static_cast<std::size_t>(n));
  }
  return request;
}

}  // namespace

FakeReply answer(int status, std::string reason, std::string body,
                 std::vector<std::pair<std::string, std::string>> headers) {
  FakeReply reply;
  reply.status = status;
  reply.reason = std::move(reason);
  reply.body = std::move(body);
  reply.headers = std::move(headers);
  return reply;
}

FakeReply silence() {
  FakeReply reply;
  reply.never_answer = true;
  return reply;
}

FakeReply stalled_body(std::string body) {
  FakeReply reply = answer(200, "OK", std::move(body));
  reply.stall_in_body = true;
  return reply;
}

FakeReply raw_reply(std::string bytes) {
  FakeReply reply;
  reply.raw = std::move(bytes);
  return reply;
}

std::optional<std::string> FakeRequest::header(const std::string& lower_name) const {
  for (const auto& [name, value] : headers) {
    if (name == lower_name) return value;
  }
  return std::nullopt;
}

LoopbackSocket bind_loopback() {
  LoopbackSocket bound{files::UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))};
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  const bool bound_ok =
      bound.fd.valid() &&
      ::bind(bound.fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(bound.fd.get(), reinterpret_cast<sockaddr*>(&address), &length) == 0;
  EXPECT_TRUE(bound_ok) << "cannot bind a socket on 127.0.0.1";
  bound.port = ntohs(address.sin_port);
  return bound;
}

struct FakeHttpServer::SslContext {
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx{nullptr, SSL_CTX_free};
};

FakeHttpServer::FakeHttpServer(std::optional<Tls> tls, FakeHandler handler)
    : handler_(std::move(handler)) {
  // A client that hangs up mid-handshake must not end the test process through SSL's writes.
  std::signal(SIGPIPE, SIG_IGN);
  if (tls) {
    ssl_ = std::make_unique<SslContext>();
    ssl_->ctx.reset(SSL_CTX_new(TLS_server_method()));
    const bool loaded =
        ssl_->ctx &&
        SSL_CTX_use_certificate_chain_file(ssl_->ctx.get(), tls->cert_file.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(ssl_->ctx.get(), tls->key_file.c_str(), SSL_FILETYPE_PEM) == 1;
    EXPECT_TRUE(loaded) << "the fake server could not load its certificate";
  }
  listener_ = bind_loopback();
  EXPECT_EQ(::listen(listener_.fd.get(), 16), 0) << "the fake server could not listen";
  acceptor_ = std::thread([this] { accept_loop(); });
}

FakeHttpServer::~FakeHttpServer() {
  {
    const std::lock_guard guard(lock_);
    stopping_ = true;
    for (const int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  ::shutdown(listener_.fd.get(), SHUT_RDWR);
  acceptor_.join();
  for (std::thread& worker : workers_) worker.join();
}

void FakeHttpServer::set_handler(FakeHandler handler) {
  const std::lock_guard guard(lock_);
  handler_ = std::move(handler);
}

std::vector<FakeRequest> FakeHttpServer::requests() const {
  const std::lock_guard guard(lock_);
  return requests_;
}

bool FakeHttpServer::wait_for_requests(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock guard(lock_);
  return request_read_.wait_for(guard, limit, [&] { return requests_.size() >= count; });
}

void FakeHttpServer::accept_loop() {
  while (!stopping_) {
    files::UniqueFd connection(::accept4(listener_.fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection.valid()) {
      if (stopping_) return;
      continue;
    }
    const std::lock_guard guard(lock_);
    if (stopping_ || connections_ >= kMaxConnections) continue;
    ++connections_;
    open_fds_.insert(connection.get());
    workers_.emplace_back(
        [this, connection = std::move(connection)]() mutable { serve(std::move(connection)); });
  }
}

void FakeHttpServer::serve(files::UniqueFd connection) {
  const int fd = connection.get();
  // A safety net only: a stuck peer cannot keep a worker past a few seconds.
  timeval limit{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, SSL_free);
  bool ready = true;
  if (ssl_) {
    ssl.reset(SSL_new(ssl_->ctx.get()));
    ready = ssl && SSL_set_fd(ssl.get(), fd) == 1 && SSL_accept(ssl.get()) == 1;
  }
  Stream stream(fd, ssl.get());
  std::optional<FakeRequest> request;
  if (ready) request = read_request(stream);
  if (request) {
    FakeHandler handler;
    {
      const std::lock_guard guard(lock_);
      requests_.push_back(*request);
      handler = handler_;
    }
    request_read_.notify_all();
    const FakeReply reply = handler ? handler(*request) : answer(404, "Not Found");
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    bool hold = reply.never_answer;
    if (reply.raw) {
      stream.write(*reply.raw);
    } else if (!reply.never_answer) {
      if (reply.stall_in_body) {
        stream.write(head + reply.body.substr(0, reply.body.size() / 2));
        hold = true;
      } else {
        stream.write(head + reply.body);
      }
    }
    if (hold) {
      std::unique_lock guard(lock_);
      stopped_.wait(guard, [this] { return stopping_.load(); });
    }
    if (ssl && !hold) SSL_shutdown(ssl.get());
  }
  ERR_clear_error();
  // Out of the set before the descriptor closes, so the destructor never shuts down a number
  // the system has handed out again.
  const std::lock_guard guard(lock_);
  open_fds_.erase(fd);
  connection.close();
}

}  // namespace zamlora::test
