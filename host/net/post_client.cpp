// One network thread drives every transfer through a libcurl multi handle; new transfers
// are queued to it and wake it. Each transfer has its own easy handle (a fresh client per
// call) and tracks from its header lines whether the final response has begun.
#include "net/post_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "net/curl_handles.h"
#include "net/http_headers.h"

namespace zamlora::net {

namespace {

// "10 s" for whole seconds, "250 ms" otherwise.
std::string duration_text(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

class Transfer {
 public:
  Transfer(HttpPost request, std::function<void(PostOutcome)> done)
      : request_(std::move(request)), done_(std::move(done)) {}

  // Sets the handle up; a failure here is a sending failure with its message.
  std::optional<std::string> prepare() {
    easy_.reset(curl_easy_init());
    url_.reset(curl_url());
    if (!easy_ || !url_) return std::string("out of memory");
    // libcurl would stop the address at a NUL and post to the shorter one.
    if (request_.url.find('\0') != std::string::npos) {
      return std::string("the URL holds a NUL character");
    }
    // Parsed without guessing: a bare host has no scheme and is refused.
    if (const CURLUcode rc = curl_url_set(url_.get(), CURLUPART_URL, request_.url.c_str(), 0);
        rc != CURLUE_OK) {
      return std::string(curl_url_strerror(rc));
    }
    headers_.reset(curl_slist_append(nullptr, ("Content-Type: " + request_.content_type).c_str()));
    // No "Expect: 100-continue" either: the request carries its one header only.
    if (headers_) curl_slist_append(headers_.get(), "Expect:");
    if (!headers_) return std::string("out of memory");

    CURL* e = easy_.get();
    error_[0] = '\0';
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CURLU, url_.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, request_.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers_.get());
    // A proxy's CONNECT answer is not the server's response.
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::on_header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits().connect.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits().total.count()));
    return std::nullopt;
  }

  [[nodiscard]] CURL* easy() const { return easy_.get(); }

  void finish(CURLcode result) {
    if (result != CURLE_OK) {
      fail(final_headers_done_ ? PostPhase::kRead : PostPhase::kSend, failure_text(result));
      return;
    }
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    response_.status = status;
    answer(std::move(response_));
  }

  void fail(PostPhase phase, std::string message) {
    answer(PostFailure{phase, std::move(message)});
  }

 private:
  [[nodiscard]] const HttpLimits& limits() const { return request_.limits; }

  // The limit that ended the transfer, in words, or the client's own description.
  std::string failure_text(CURLcode result) {
    if (body_too_large_) {
      return "the answer is larger than " + std::to_string(limits().max_body) + " bytes";
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
      curl_off_t connected_after = 0;
      curl_easy_getinfo(easy_.get(), CURLINFO_CONNECT_TIME_T, &connected_after);
      if (connected_after == 0) {
        return "no connection within " + duration_text(std::min(limits().connect, limits().total));
      }
      return "no complete answer within " + duration_text(limits().total);
    }
    return std::string(error_[0] != '\0' ? trim(error_) : curl_easy_strerror(result));
  }

  void answer(PostOutcome outcome) {
    if (auto done = std::exchange(done_, nullptr)) done(std::move(outcome));
  }

  // Header lines arrive one at a time, for every response including interim ones: a status
  // line starts a response, the blank line ends its headers.
  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    if (starts_with_ignoring_case(line, "HTTP/")) {
      const std::size_t blank = line.find(' ');
      transfer->current_status_ = blank == std::string_view::npos
                                      ? 0
                                      : std::atol(std::string(line.substr(blank + 1, 3)).c_str());
      transfer->response_.content_type.reset();
    } else if (trim(line).empty()) {
      if (transfer->current_status_ >= 200) transfer->final_headers_done_ = true;
    } else if (auto type = header_value(line, "content-type");
               type && !transfer->response_.content_type) {
      transfer->response_.content_type = std::string(*type);
    }
    return size * count;
  }

  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    if (length > transfer->limits().max_body - transfer->response_.body.size()) {
      transfer->body_too_large_ = true;
      return CURL_WRITEFUNC_ERROR;  // ends the transfer
    }
    transfer->response_.body.append(data, length);
    return length;
  }

  HttpPost request_;
  std::function<void(PostOutcome)> done_;
  net::Easy easy_;
  net::Url url_;
  net::HeaderList headers_;
  char error_[CURL_ERROR_SIZE] = {};
  long current_status_ = 0;
  bool final_headers_done_ = false;
  bool body_too_large_ = false;
  PostResponse response_;
};

// The network thread. It lives as long as the process; at exit, transfers still running are
// dropped without an answer.
class NetworkThread {
 public:
  NetworkThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_.reset(curl_multi_init());
    thread_ = std::thread([this] { run(); });
  }

  ~NetworkThread() {
    stopping_ = true;
    if (multi_) curl_multi_wakeup(multi_.get());
    if (thread_.joinable()) thread_.join();
    for (auto& [easy, transfer] : running_) curl_multi_remove_handle(multi_.get(), easy);
    running_.clear();
    multi_.reset();
  }

  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  void start(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    if (multi_) curl_multi_wakeup(multi_.get());
  }

 private:
  void run() {
    if (!multi_) return;
    while (!stopping_) {
      take_incoming();
      int still_running = 0;
      curl_multi_perform(multi_.get(), &still_running);
      collect_finished();
      curl_multi_poll(multi_.get(), nullptr, 0, 1000, nullptr);
    }
  }

  void take_incoming() {
    std::deque<std::unique_ptr<Transfer>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(incoming_);
    }
    for (auto& transfer : batch) {
      if (auto error = transfer->prepare()) {
        transfer->fail(PostPhase::kSend, std::move(*error));
        continue;
      }
      if (const CURLMcode rc = curl_multi_add_handle(multi_.get(), transfer->easy());
          rc != CURLM_OK) {
        transfer->fail(PostPhase::kSend, curl_multi_strerror(rc));
        continue;
      }
      CURL* easy = transfer->easy();
      running_.emplace(easy, std::move(transfer));
    }
  }

  void collect_finished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      curl_multi_remove_handle(multi_.get(), easy);
      const auto found = running_.find(easy);
      if (found == running_.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(found->second);
      running_.erase(found);
      transfer->finish(result);
    }
  }

  net::Multi multi_;
  std::mutex mutex_;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::map<CURL*, std::unique_ptr<Transfer>> running_;  // only the network thread touches it
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

NetworkThread& network_thread() {
  static NetworkThread instance;
  return instance;
}

}  // namespace

void start_http_post(HttpPost request, std::function<void(PostOutcome)> done) {
  network_thread().start(std::make_unique<Transfer>(std::move(request), std::move(done)));
}

}  // namespace zamlora::net
