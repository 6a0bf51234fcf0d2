// The worker threads and the serial lanes.
#include "dispatch/worker_pool.h"

#include <utility>

namespace zamlora::dispatch {

WorkerPool::WorkerPool(std::size_t thread_count) {
  workers_.reserve(thread_count);
  for (std::size_t i = 0; i < thread_count; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    // Tasks posted after shutdown are dropped without notice.
    if (stopping_) return;
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

// Tasks still queued are discarded, while running ones are waited for. Must not be called from a
// pool task, as a thread cannot join itself.
void WorkerPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void WorkerPool::work() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs without the lock, so a task may post further tasks.
    task();
  }
}

void SerialLane::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
    // At most one drainer exists per lane, which keeps its tasks in order and never overlapping,
    // however many workers there are.
    if (draining_) return;
    draining_ = true;
  }
  pool_.post([this] { drain(); });
}

void SerialLane::drain() {
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) {
        // Cleared under the same lock as the empty check, so a concurrent post is either seen here
        // or starts a new drainer.
        draining_ = false;
        return;
      }
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

void KeyedLanes::post(const std::string& key, Task task) {
  {
    std::lock_guard lock(mutex_);
    // The entry's presence in the map marks a running drainer for that key.
    auto [lane, made] = lanes_.try_emplace(key);
    lane->second.push_back(std::move(task));
    if (!made) return;  // its drainer takes it in turn
  }
  pool_.post([this, key] { drain(key); });
}

void KeyedLanes::drain(const std::string& key) {
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      auto lane = lanes_.find(key);
      if (lane->second.empty()) {
        // Erasing the entry lets the next post start a new drainer.
        lanes_.erase(lane);
        return;
      }
      task = std::move(lane->second.front());
      lane->second.pop_front();
    }
    task();
  }
}

}  // namespace zamlora::dispatch
