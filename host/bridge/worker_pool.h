// A fixed set of worker threads for the asynchronous commands, and a serial lane on top of it
// for commands that must not overlap.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zamlora::bridge {

using Task = std::function<void()>;

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t thread_count);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the task for the next free worker. Tasks must not throw.
  void post(Task task);

  // Lets running tasks finish, drops queued ones and joins the workers. Idempotent.
  void shutdown();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Runs its tasks on the pool one at a time, in the order they were posted, without holding a
// worker while it waits.
class SerialLane {
 public:
  explicit SerialLane(WorkerPool& pool) : pool_(pool) {}
  SerialLane(const SerialLane&) = delete;
  SerialLane& operator=(const SerialLane&) = delete;

  void post(Task task);

 private:
  void drain();

  WorkerPool& pool_;
  std::mutex mutex_;
  std::deque<Task> queue_;
  bool draining_ = false;
};

}  // namespace zamlora::bridge
