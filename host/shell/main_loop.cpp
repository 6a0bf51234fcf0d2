// Hand-off to the GLib main loop.
#include "shell/main_loop.h"

#include <glib.h>

#include <memory>

namespace zamlora::shell {

void post_to_main(std::function<void()> work) {
  // Only the thread running the loop runs the work at once. GLib's own invoke would also run it
  // on a worker whenever no loop holds the context (once the window's loop has ended, while a
  // command that outlived the close answers): WebKit's objects and the shell's state would then
  // be touched off the main thread, or after they are gone.
  if (g_main_context_is_owner(nullptr)) {
    guarded("main-loop task", work);
    return;
  }
  using Work = std::function<void()>;
  auto task = std::make_unique<Work>(std::move(work));
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        guarded("main-loop task", [data] { (*static_cast<Work*>(data))(); });
        return G_SOURCE_REMOVE;
      },
      task.release(),
      [](gpointer data) { std::unique_ptr<Work>(static_cast<Work*>(data)).reset(); });
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

}  // namespace zamlora::shell
