#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zamlora::shell {
namespace {

constexpr guint kLimitMs = 30'000;  // for a state that never comes, not a measure of speed

// Where the work posted from a worker thread ran, and whether it has.
struct Posted {
  std::atomic<bool> ran{false};
  std::thread::id ran_on;
  GMainLoop* loop = nullptr;  // quit by the work, when it runs in one
};

std::thread post_from_worker(Posted& posted) {
  return std::thread([&posted] {
    post_to_main([&posted] {
      posted.ran_on = std::this_thread::get_id();
      posted.ran = true;
      if (posted.loop) g_main_loop_quit(posted.loop);
    });
  });
}

// Answers come back from worker threads while the window's loop runs, and also once it has
// ended (a command that outlived the close): either way the work runs on the loop's thread, for
// it calls WebKit and reads the shell's state.
TEST(PostToMain, WorkFromAWorkerRunsOnTheMainThread) {
  for (const bool loop_running : {true, false}) {
    SCOPED_TRACE(loop_running ? "while the loop runs" : "while no loop runs");
    Posted posted;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    const guint limit = g_timeout_add(
        kLimitMs,
        [](gpointer data) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(data));
          return G_SOURCE_REMOVE;
        },
        loop);
    if (loop_running) {
      posted.loop = loop;
      // Started from inside the loop, so that it posts while the loop runs.
      struct Start {
        Posted* posted;
        std::thread worker;
      } start{&posted, {}};
      g_idle_add(
          [](gpointer data) -> gboolean {
            auto& started = *static_cast<Start*>(data);
            started.worker = post_from_worker(*started.posted);
            return G_SOURCE_REMOVE;
          },
          &start);
      g_main_loop_run(loop);
      if (start.worker.joinable()) start.worker.join();
    } else {
      post_from_worker(posted).join();
      EXPECT_FALSE(posted.ran) << "ran on the worker";
      posted.loop = loop;
      if (!posted.ran) g_main_loop_run(loop);
    }
    g_source_remove(limit);
    g_main_loop_unref(loop);
    ASSERT_TRUE(posted.ran);
    EXPECT_EQ(posted.ran_on, std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace zamlora::shell
