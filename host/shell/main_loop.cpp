// Hand-off to the GLib main loop.
#include "shell/main_loop.h"

#include <glib.h>

#include <memory>

namespace zamlora::shell {

void post_to_main(std::function<void()> work) {
  using Work = std::function<void()>;
  auto task = std::make_unique<Work>(std::move(work));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        guarded("main-loop task", [data] { (*static_cast<Work*>(data))(); });
        return G_SOURCE_REMOVE;
      },
      task.release(),
      [](gpointer data) { std::unique_ptr<Work>(static_cast<Work*>(data)).reset(); });
}

}  // namespace zamlora::shell
