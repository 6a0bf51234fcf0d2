// What the desktop offers the page's plugin calls: the file dialogs, the message dialog, the
// window's fullscreen state and the system's handler for links. Under automation two test
// hooks may stand in for the dialogs and the handler (TestHooks, shell.h).
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "shell/file_filter.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"
#include "shell/work_area.h"

namespace zamlora::shell {

namespace {

using commands::FileDialogRequest;

constexpr const char* kOpenTitle = "فتح ملف";
constexpr const char* kFolderTitle = "اختيار مجلد";
constexpr const char* kSaveTitle = "حفظ الملف";

// The test hook: each line of the file is one chosen path; an empty file is a cancel.
std::vector<std::string> answer_from_file(const std::string& file) {
  std::vector<std::string> paths;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

struct DestroyWidget {
  void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};

// GTK's own chooser rather than GtkFileChooserNative, which gives no hold of the window it
// shows: at its own default size it is taller than a 1366x768 screen, its buttons cut off.
struct OpenDialog {
  std::unique_ptr<GtkWidget, DestroyWidget> chooser;
  commands::FileDialogDone done;
};

void answer_dialog(GtkDialog* dialog, gint response, std::unique_ptr<OpenDialog> open) {
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* item = names; item != nullptr; item = item->next) {
      paths.emplace_back(static_cast<const char*>(item->data));
    }
    g_slist_free_full(names, g_free);
  }
  open->done(std::move(paths));
}

void on_dialog_response(GtkDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<OpenDialog> open(static_cast<OpenDialog*>(data));
  guarded("file dialog", [&] { answer_dialog(dialog, response, std::move(open)); });
}

void choose_file(ShellState& state, const FileDialogRequest& request,
                 commands::FileDialogDone done) {
  if (!state.options.test_hooks.dialog_answer_file.empty()) {
    done(answer_from_file(state.options.test_hooks.dialog_answer_file));
    return;
  }
  const bool save = request.kind == FileDialogRequest::Kind::kSave;
  const GtkFileChooserAction action = save                ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                          : GTK_FILE_CHOOSER_ACTION_OPEN;
  const std::string title = !request.title.empty() ? request.title
                            : save                 ? kSaveTitle
                            : request.directory    ? kFolderTitle
                                                   : kOpenTitle;
  // The buttons GtkFileChooserNative would show, in GTK's own translations.
  const char* cancel = g_dgettext("gtk30", "_Cancel");
  const char* accept = g_dgettext("gtk30", save ? "_Save" : "_Open");
  auto open = std::make_unique<OpenDialog>();
  open->chooser.reset(gtk_file_chooser_dialog_new(title.c_str(), GTK_WINDOW(state.window), action,
                                                  cancel, GTK_RESPONSE_CANCEL, accept,
                                                  GTK_RESPONSE_ACCEPT, nullptr));
  open->done = std::move(done);
  GtkWidget* dialog = open->chooser.get();
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  fit_to_work_area(GTK_WINDOW(dialog));
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!save) gtk_file_chooser_set_select_multiple(chooser, request.multiple);
  if (save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!request.default_path.empty()) {
      GCharPtr base(g_path_get_basename(request.default_path.c_str()));
      if (g_path_is_absolute(request.default_path.c_str())) {
        GCharPtr folder(g_path_get_dirname(request.default_path.c_str()));
        gtk_file_chooser_set_current_folder(chooser, folder.get());
      }
      gtk_file_chooser_set_current_name(chooser, base.get());
    }
  }
  if (!request.directory) {
    for (const auto& spec : request.filters) {
      gtk_file_chooser_add_filter(chooser, new_file_filter(spec).get());
    }
  }
  g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response), open.get());
  gtk_widget_show(dialog);
  static_cast<void>(open.release());  // until the response
}

bool is_fullscreen(const ShellState& state) {
  GdkWindow* window = state.window ? gtk_widget_get_window(state.window) : nullptr;
  return window != nullptr && (gdk_window_get_state(window) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

}  // namespace

std::optional<std::string> open_with_system(const ShellState& state, const std::string& uri) {
  if (!state.options.test_hooks.opened_uri_file.empty()) {
    std::ofstream(state.options.test_hooks.opened_uri_file, std::ios::app) << uri << '\n';
    return std::nullopt;
  }
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
  std::string text = error ? error->message : "cannot open " + uri;
  g_clear_error(&error);
  return text;
}

commands::DesktopServices desktop_services(ShellState& state) {
  ShellState* shared = &state;
  commands::DesktopServices services;
  services.is_fullscreen = [shared] { return is_fullscreen(*shared); };
  services.choose_file = [shared](const FileDialogRequest& request, commands::FileDialogDone done) {
    choose_file(*shared, request, std::move(done));
  };
  services.show_message = [shared](const std::string& title, const std::string& text) {
    show_host_message(*shared, title, text);
  };
  services.open_uri = [shared](const std::string& uri) { return open_with_system(*shared, uri); };
  return services;
}

}  // namespace zamlora::shell
