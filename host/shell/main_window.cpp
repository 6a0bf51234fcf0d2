// The main window: created hidden and maximized with the background colour, shown when the
// page asks. Closing goes through the page's unload handler and waits for its last commands,
// also while one of the page's dialogs waits for the learner;
// a page that cannot be shown leaves a visible message instead of an invisible process; the
// view never leaves the application's origin.
#include <optional>
#include <string>

#include "config/identity.h"
#include "shell/close_wait.h"
#include "shell/origin_rules.h"
#include "shell/render_node.h"
#include "shell/shell_state.h"
#include "shell/start_trace.h"
#include "shell/work_area.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace zamlora::shell {

namespace {

constexpr guint kCloseCheckMs = 25;

// Whether the desktop maximizes a window that asks: on X11 only a window manager does, and
// only one that says it offers the state (an X server alone leaves the window as it is).
bool desktop_maximizes(GtkWidget* window) {
#ifdef GDK_WINDOWING_X11
  GdkScreen* screen = gtk_widget_get_screen(window);
  if (GDK_IS_X11_SCREEN(screen)) {
    return gdk_x11_screen_supports_net_wm_hint(
               screen, gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           gdk_x11_screen_supports_net_wm_hint(
               screen, gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_HORZ"));
  }
#endif
  (void)window;
  return true;
}

constexpr const char* kLoadFailedText = "تعذر تحميل صفحة البرنامج.";
constexpr const char* kProcessDiedText =
    "توقفت عملية عرض الصفحة بشكل غير متوقع. أعد تشغيل البرنامج.";

std::string css_colour(const config::Colour& colour) {
  return "rgba(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
         std::to_string(colour.blue) + "," + std::to_string(colour.alpha / 255.0) + ")";
}

void apply_style(const ShellState& state, GtkWidget* window) {
  const std::string css =
      "#zamlora-main, #zamlora-message { background-color: " +
      css_colour(state.inputs->window->background) +
      "; } #zamlora-message { color: #e8edf3; font-size: 16pt; padding: 24px; }";
  GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(window),
                                            GTK_STYLE_PROVIDER(provider.get()),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void apply_icons(const ShellState& state, GtkWindow* window) {
  GList* icons = nullptr;
  for (const auto& image : state.inputs->icons) {
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader) break;
    const bool loaded =
        gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(image.png.data()),
                                image.png.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbuf* pixbuf = loaded ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (pixbuf) icons = g_list_append(icons, g_object_ref(pixbuf));
  }
  if (icons) gtk_window_set_icon_list(window, icons);
  g_list_free_full(icons, g_object_unref);
}

// The page could not be shown: say so in the window, and show it.
void show_failure(ShellState& state, const std::string& text) {
  state.page_failed = true;
  gtk_label_set_text(GTK_LABEL(state.message), text.c_str());
  gtk_stack_set_visible_child(GTK_STACK(state.stack), state.message);
  show_main_window(state);
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  // Navigations the policy cancelled, or a reload that replaced a load, are not failures.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
      !is_app_content(uri)) {
    return FALSE;
  }
  show_failure(*static_cast<ShellState*>(data),
               std::string(kLoadFailedText) + "\n" + (error ? error->message : ""));
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view address = uri ? uri : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_content(address))
    return FALSE;

  // Nothing else loads in the view that holds the bridge, in any frame. A new window or a
  // clicked external link goes to the system's handler; scripted navigations just stop.
  const bool clicked =
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  if ((type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || clicked) &&
      is_external_link(address)) {
    if (auto failure = open_with_system(*static_cast<ShellState*>(data), uri)) {
      g_warning("cannot open %s: %s", uri, failure->c_str());
    }
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// A close has its own limit, also when the page never answers it, so that a signal ends the
// program without a second one.
void begin_close(ShellState& state) {
  if (state.closing) return;
  state.closing = true;
  state.close_started_us = g_get_monotonic_time();
  state.close_limit_source = g_timeout_add(
      kCloseHardLimitUs / 1000,
      [](gpointer data) -> gboolean {
        auto& closing = *static_cast<ShellState*>(data);
        closing.close_limit_source = 0;
        end_main_loop(closing);
        return G_SOURCE_REMOVE;
      },
      &state);
}

gboolean check_quiet(gpointer data) {
  auto& state = *static_cast<ShellState*>(data);
  const std::int64_t now = g_get_monotonic_time();
  if (close_may_end(state.calls_in_flight, now - state.last_activity_us,
                    now - state.close_started_us)) {
    end_main_loop(state);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

// Ends the close once the commands under way have settled; started once.
void watch_for_quiet(ShellState& state) {
  if (state.quiet_watched) return;
  state.quiet_watched = true;
  g_timeout_add(kCloseCheckMs, check_quiet, &state);
}

// Script messages that the page's unload handler posted may still be on their way; a script
// run in the page answers only after them, so the quiet period starts from its answer. No
// answer, or one that came after the page's web process was gone, means the page may not have
// sent them.
void on_barrier_done(GObject* view, GAsyncResult* result, gpointer data) {
  GObjectPtr<JSCValue> value(
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr));
  auto& state = *static_cast<ShellState*>(data);
  state.page_answered_close = value != nullptr && !state.web_process_gone;
  note_bridge_activity(state);
  watch_for_quiet(state);
}

// A close under way goes on without the page once its web process is gone (a signal to the
// whole program reaches that process too): no close of the view nor answer can come any more,
// and only the host's commands under way are waited for.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  auto& state = *static_cast<ShellState*>(data);
  state.web_process_gone = true;
  if (state.closing) {
    state.page_failed = true;
    watch_for_quiet(state);
    return;
  }
  show_failure(state, kProcessDiedText);
}

// The page's unload handler has run (or WebKit gave up waiting for the page to answer the
// close): hide the window, keep the view, and end once the commands it started have settled.
void on_view_close(WebKitWebView* view, gpointer data) {
  auto& state = *static_cast<ShellState*>(data);
  if (state.view_closed) return;
  state.view_closed = true;
  begin_close(state);
  note_bridge_activity(state);
  gtk_widget_hide(state.window);
  webkit_web_view_evaluate_javascript(view, "0", -1, nullptr, nullptr, nullptr, on_barrier_done,
                                      &state);
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  close_main_window(*static_cast<ShellState*>(data));
  return TRUE;
}

// While a modal dialog holds the grab, GTK drops a close request of any other window, so the
// main window's is taken here, before GTK sees it.
void on_gdk_event(GdkEvent* event, gpointer data) {
  auto& state = *static_cast<ShellState*>(data);
  if (event->type == GDK_DELETE && state.window != nullptr &&
      event->any.window == gtk_widget_get_window(state.window)) {
    on_delete(state.window, event, &state);
    return;
  }
  gtk_main_do_event(event);
}

}  // namespace

void note_bridge_activity(ShellState& state) { state.last_activity_us = g_get_monotonic_time(); }

void end_main_loop(ShellState& state) {
  if (state.loop_ended) return;
  state.loop_ended = true;
  // Kept when the page answered after its unload and every command it started answered, or
  // when the page never loaded and so held nothing.
  const bool settled = state.view_closed && state.page_answered_close && state.calls_in_flight == 0;
  state.page_kept = settled || (state.page_failed && !state.web_process_gone);
  gtk_main_quit();
}

void close_main_window(ShellState& state) {
  if (state.page_failed) {
    end_main_loop(state);
    return;
  }
  if (state.closing) {
    // A page that does not answer the close keeps the window only until the user insists.
    if (g_get_monotonic_time() - state.close_started_us >= kCloseLimitUs) end_main_loop(state);
    return;
  }
  begin_close(state);
  // A dialog that waits holds the page, which can then take no close: the run is asked to
  // end (saving the emergency copy first, as at a memory stop) and the dialog is cancelled,
  // so the page goes on to the close; dialogs it shows from now on are answered at once.
  if (state.open_dialog) stop_watched_run(state);
  answer_open_dialog_for_close(state);
  webkit_web_view_try_close(WEBKIT_WEB_VIEW(state.view));
}

void create_main_window(ShellState& state) {
  const config::MainWindowSettings& settings = *state.inputs->window;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  state.window = window;
  gtk_widget_set_name(window, "zamlora-main");
  const std::string title(settings.title);
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  int width = settings.width;
  int height = settings.height;
  // A window asked to be maximized that nothing maximizes would keep its own size, larger
  // than a small screen, with the terminal's last lines below its edge: it takes the work
  // area itself.
  if (settings.maximized && !desktop_maximizes(window)) {
    if (const auto area = work_area(window)) {
      width = area->width;
      height = area->height;
      gtk_window_move(GTK_WINDOW(window), area->x, area->y);
    }
  }
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable);
  gtk_window_set_role(GTK_WINDOW(window), std::string(settings.label).c_str());
  if (settings.maximized) gtk_window_maximize(GTK_WINDOW(window));
  apply_style(state, window);
  apply_icons(state, GTK_WINDOW(window));

  state.view =
      compat::new_web_view(state.web_context.get(), state.content.get(), state.options.automation);
  GdkRGBA background{settings.background.red / 255.0, settings.background.green / 255.0,
                     settings.background.blue / 255.0, settings.background.alpha / 255.0};
  webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(state.view), &background);
  WebKitSettings* web_settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(state.view));
  webkit_settings_set_enable_developer_extras(web_settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(web_settings, FALSE);
  // Without a GPU, WebKit composites on Mesa's software rasteriser: starting it holds the
  // first frame back by more than half a second and its buffers take about 180 MiB. WebKit's
  // own drawing without compositing is quicker there; with a GPU the default stays.
  if (!has_render_node()) {
    webkit_settings_set_hardware_acceleration_policy(web_settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  if (state.options.trace_start) {
    g_signal_connect(window, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) {
                       start_mark("window-mapped");
                       return FALSE;
                     }),
                     nullptr);
    g_signal_connect(state.view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                       if (event == WEBKIT_LOAD_COMMITTED) start_mark("load-committed");
                       if (event == WEBKIT_LOAD_FINISHED) start_mark("load-finished");
                     }),
                     nullptr);
  }

  state.message = gtk_label_new(nullptr);
  gtk_widget_set_name(state.message, "zamlora-message");
  gtk_label_set_line_wrap(GTK_LABEL(state.message), TRUE);
  gtk_label_set_selectable(GTK_LABEL(state.message), TRUE);

  state.stack = gtk_stack_new();
  gtk_stack_add_named(GTK_STACK(state.stack), state.view, "page");
  gtk_stack_add_named(GTK_STACK(state.stack), state.message, "message");
  // WebKit throttles the timers of a page in a hidden window so hard that parsing a large
  // page takes many seconds; until the page asks to be shown, the view sits in an offscreen
  // window of the same size, which counts as visible. An offscreen window ignores a default
  // size and takes its child's natural one (the view has no height of its own): the page
  // would be laid out a label's height high and resized in the very step that shows it,
  // while a frame may be on its way, which can leave the view blank.
  state.offscreen = gtk_offscreen_window_new();
  gtk_widget_set_size_request(state.offscreen, width, height);
  gtk_container_add(GTK_CONTAINER(state.offscreen), state.stack);
  gtk_widget_show_all(state.offscreen);
  gtk_stack_set_visible_child(GTK_STACK(state.stack), state.view);

  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), &state);
  gdk_event_handler_set(on_gdk_event, &state, nullptr);
  g_signal_connect(state.view, "close", G_CALLBACK(on_view_close), &state);
  install_script_dialogs(state);
  g_signal_connect(state.view, "load-failed", G_CALLBACK(on_load_failed), &state);
  g_signal_connect(state.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                   &state);
  g_signal_connect(state.view, "decide-policy", G_CALLBACK(on_decide_policy), &state);
  gtk_widget_realize(window);  // the view can load while the window stays hidden
}

void show_main_window(ShellState& state) {
  if (state.view_closed) return;
  start_mark("show-window");
  if (state.offscreen) {
    g_object_ref(state.stack);
    gtk_container_remove(GTK_CONTAINER(state.offscreen), state.stack);
    gtk_container_add(GTK_CONTAINER(state.window), state.stack);
    g_object_unref(state.stack);
    gtk_widget_destroy(state.offscreen);
    state.offscreen = nullptr;
  }
  gtk_window_present(GTK_WINDOW(state.window));
}

}  // namespace zamlora::shell
