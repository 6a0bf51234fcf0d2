// Starting the shell: GTK, the web context with its storage, languages and origin, the
// automation hooks for WebKitWebDriver, the main window, the set-up hook, then the page.
#include "shell/shell.h"

#include <glib-unix.h>

#include <csignal>
#include <string>
#include <vector>

#include "config/identity.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"
#include "shell/start_trace.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace zamlora::shell {

namespace {

GObjectPtr<WebKitWebContext> make_web_context(const ShellOptions& options) {
  GObjectPtr<WebKitWebsiteDataManager> storage;
  if (options.storage_dir) {
    const std::string data = (*options.storage_dir / "data").string();
    const std::string cache = (*options.storage_dir / "cache").string();
    storage.reset(compat::persistent_data_manager(data.c_str(), cache.c_str()));
  } else {
    storage.reset(webkit_website_data_manager_new_ephemeral());
  }
  GObjectPtr<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(storage.get()));
  // Under a C locale WebKit would report the language "C", which the interpreter rejects.
  const gchar* languages[] = {"ar", "en", nullptr};
  webkit_web_context_set_preferred_languages(context.get(), languages);
  // The document viewer's model keeps no memory cache: each file that the preload scanner
  // fetched ahead was then fetched again when the parser reached it.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  return context;
}

GtkWidget* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<ShellState*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto& state = *static_cast<ShellState*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(config::kProductName).c_str());
  const auto& version = state.inputs->version;
  webkit_application_info_set_version(info, static_cast<guint64>(version.major),
                                      static_cast<guint64>(version.minor),
                                      static_cast<guint64>(version.patch));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), &state);
}

// A later start asks for the window: it comes forward once the page has shown it (until then
// it is about to show anyway). A window on its way out does not answer, so that the later
// start waits and then opens a window of its own.
void answer_instance_request(ShellState& state) {
  if (!state.options.on_instance_request(!state.closing) || state.offscreen != nullptr) {
    return;
  }
  // The request comes from no event of this program: a window manager that prevents focus
  // stealing takes the server's time of now as the learner's own wish.
  guint32 time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
  GdkWindow* window = gtk_widget_get_window(state.window);
  if (window != nullptr && GDK_IS_X11_WINDOW(window)) time = gdk_x11_get_server_time(window);
#endif
  gtk_window_present_with_time(GTK_WINDOW(state.window), time);
}

gboolean on_instance_request(gint, GIOCondition, gpointer data) {
  guarded("instance request", [data] { answer_instance_request(*static_cast<ShellState*>(data)); });
  return G_SOURCE_CONTINUE;
}

}  // namespace

void show_start_failure(const std::string& text) {
  guarded("start failure", [&] {
    if (!gtk_init_check(nullptr, nullptr)) return;
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                               GTK_BUTTONS_CLOSE, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), std::string(config::kProductName).c_str());
    gtk_widget_set_direction(dialog, GTK_TEXT_DIR_RTL);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
  });
}

std::variant<ShellEnd, std::string> run_shell(const ShellInputs& inputs, ShellOptions options) {
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    return std::string("cannot open display ") + (display ? display : "(DISPLAY is not set)");
  }
  start_mark("gtk-init");
  const std::string name(config::kProductName);
  g_set_prgname(std::string(config::kIdentifier).c_str());
  g_set_application_name(std::string(inputs.window->title).c_str());

  ShellState state;
  state.inputs = &inputs;
  state.options = std::move(options);
  state.web_context = make_web_context(state.options);
  register_asset_scheme(state);
  start_mark("web-context");
  if (state.options.automation) {
    webkit_web_context_set_automation_allowed(state.web_context.get(), TRUE);
    g_signal_connect(state.web_context.get(), "automation-started",
                     G_CALLBACK(on_automation_started), &state);
  }
  state.content.reset(webkit_user_content_manager_new());
  install_page_bridge(state);
  if (state.options.trace_start) {
    WebKitUserScript* probe =
        webkit_user_script_new(kStartTraceScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(state.content.get(), probe);
    webkit_user_script_unref(probe);
    const std::string signal = std::string("script-message-received::") + kStartTraceChannel;
    g_signal_connect(
        state.content.get(), signal.c_str(),
        G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
          JSCValue* message = webkit_javascript_result_get_js_value(result);
          if (!jsc_value_is_string(message)) return;
          gchar* text = jsc_value_to_string(message);
          start_mark_line(text);
          g_free(text);
        }),
        nullptr);
    webkit_user_content_manager_register_script_message_handler(state.content.get(),
                                                                kStartTraceChannel);
  }

  create_main_window(state);
  start_mark("view-created");
  guint instance_watch = 0;
  if (state.options.instance_listener >= 0 && state.options.on_instance_request) {
    instance_watch =
        g_unix_fd_add(state.options.instance_listener, G_IO_IN, on_instance_request, &state);
  }
  // A shutdown, a logout or Ctrl+C in a terminal ends the program as closing its window does:
  // the page's last copy is written and the marker of a running program removed. A signal to
  // the whole program ends its web process too, and the close then ends at once.
  const auto on_end_signal = +[](gpointer data) -> gboolean {
    guarded("end signal", [data] { close_main_window(*static_cast<ShellState*>(data)); });
    return G_SOURCE_CONTINUE;
  };
  std::vector<guint> end_signals;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    end_signals.push_back(g_unix_signal_add(signal, on_end_signal, &state));
  }
  if (state.options.on_ready) state.options.on_ready();

  const std::string start = std::string(config::kAppOrigin) + std::string(config::kStartPath);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(state.view), start.c_str());
  start_mark("load-requested");
  gtk_main();

  if (instance_watch != 0) g_source_remove(instance_watch);
  if (state.close_limit_source != 0) g_source_remove(state.close_limit_source);
  for (const guint source : end_signals) g_source_remove(source);
  // The main window's own event handler points at this state: GTK's own takes over again.
  gdk_event_handler_set(
      +[](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  gtk_widget_destroy(state.window);
  return ShellEnd{state.page_kept};
}

}  // namespace zamlora::shell
