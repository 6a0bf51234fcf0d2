// A fixed set of worker threads for the asynchronous commands, and serial lanes on top of it
// for commands that must not overlap.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zamlora::dispatch {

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

// One serial lane per key (a path), made when a task arrives and dropped when its queue runs
// dry: tasks of one key run in the order they were posted, tasks of different keys side by
// side.
class KeyedLanes {
 public:
  explicit KeyedLanes(WorkerPool& pool) : pool_(pool) {}
  KeyedLanes(const KeyedLanes&) = delete;
  KeyedLanes& operator=(const KeyedLanes&) = delete;

  void post(const std::string& key, Task task);

 private:
  void drain(const std::string& key);

  WorkerPool& pool_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Task>> lanes_;  // a key is present while it drains
};

}  // namespace zamlora::dispatch
