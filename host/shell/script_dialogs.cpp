// The page's own dialogs drawn by the host in Arabic: the view's alert, confirm and prompt,
// and the message of the page's alert plugin call. They are GTK dialogs modal to the main
// window, right to left, titled with the product's Arabic name; confirm and prompt answer the
// page synchronously, as the view's own dialogs would, so input() and the runner's question
// keep their paused clocks. Texts are bounded and wrapped, so any prompt comes up at once and
// fits on the screen; messages show one at a time, in order, those that waited together. Once the
// window closes, every dialog is answered as cancelled without being shown. Under automation a test
// hook answers them from a file and records what each dialog showed (or only records what each real
// one shows).
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/dialog_text.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"

namespace zamlora::shell {

namespace {

constexpr const char* kDialogTitle = "زملورا";
constexpr const char* kOkLabel = "موافق";
constexpr const char* kCancelLabel = "إلغاء";
constexpr int kMessageWidthCharacters = 60;
// Heads the messages that waited and show together, with their number.
constexpr const char* kTogetherText = "رسائل وصلت معا";

enum class DialogKind { kAlert, kConfirm, kPrompt, kMessage };

const char* kind_name(DialogKind kind) {
  switch (kind) {
    case DialogKind::kAlert:
      return "alert";
    case DialogKind::kConfirm:
      return "confirm";
    case DialogKind::kPrompt:
      return "prompt";
    case DialogKind::kMessage:
      return "message";
  }
  return "message";
}

// GTK gives a widget's direction to none of its children, so the whole tree is set.
void set_right_to_left(GtkWidget* widget, gpointer) {
  gtk_widget_set_direction(widget, GTK_TEXT_DIR_RTL);
  if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), set_right_to_left, nullptr);
  }
}

// The dialog as the learner sees it; owned by the caller, destroyed with gtk_widget_destroy.
struct BuiltDialog {
  GtkWidget* dialog = nullptr;
  GtkWidget* entry = nullptr;  // prompt only
};

BuiltDialog build_dialog(const ShellState& state, DialogKind kind, const std::string& message,
                         const std::string& default_text) {
  BuiltDialog built;
  GtkWindow* parent = state.window ? GTK_WINDOW(state.window) : nullptr;
  built.dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      kind == DialogKind::kConfirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO, GTK_BUTTONS_NONE,
      "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(built.dialog), kDialogTitle);
  // A word without spaces would otherwise make the dialog as wide as the word.
  GList* labels = gtk_container_get_children(
      GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(built.dialog))));
  for (GList* item = labels; item != nullptr; item = item->next) {
    if (!GTK_IS_LABEL(item->data)) continue;
    gtk_label_set_line_wrap(GTK_LABEL(item->data), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(item->data), PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(GTK_LABEL(item->data), kMessageWidthCharacters);
  }
  g_list_free(labels);
  GtkDialog* dialog = GTK_DIALOG(built.dialog);
  if (kind == DialogKind::kConfirm || kind == DialogKind::kPrompt) {
    gtk_dialog_add_button(dialog, kCancelLabel, GTK_RESPONSE_CANCEL);
  }
  gtk_dialog_add_button(dialog, kOkLabel, GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(dialog, GTK_RESPONSE_OK);
  if (kind == DialogKind::kPrompt) {
    built.entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(built.entry), default_text.c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(built.entry), TRUE);
    gtk_box_pack_end(GTK_BOX(gtk_dialog_get_content_area(dialog)), built.entry, FALSE, FALSE, 0);
    gtk_widget_show(built.entry);
  }
  set_right_to_left(built.dialog, nullptr);
  return built;
}

std::vector<std::string> button_labels(GtkWidget* dialog) {
  std::vector<std::string> labels;
  for (const gint response : {GTK_RESPONSE_CANCEL, GTK_RESPONSE_OK}) {
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
    if (button == nullptr) continue;
    const char* label = gtk_button_get_label(GTK_BUTTON(button));
    labels.emplace_back(label ? label : "");
  }
  return labels;
}

// The answer the learner gave: accepted or not, and the prompt's text.
struct DialogAnswer {
  bool accepted = false;
  std::string text;
};

// The test hook's record of every dialog, one JSON line each, as it is shown or answered.
void record_dialog(const ShellState& state, const BuiltDialog& built, DialogKind kind,
                   const std::string& message) {
  if (state.options.test_hooks.script_dialog_log_file.empty()) return;
  nlohmann::ordered_json record;
  record["kind"] = kind_name(kind);
  record["title"] = gtk_window_get_title(GTK_WINDOW(built.dialog));
  record["message"] = message;
  record["buttons"] = button_labels(built.dialog);
  record["direction"] = gtk_widget_get_direction(built.dialog) == GTK_TEXT_DIR_RTL ? "rtl" : "ltr";
  record["entryDirection"] = built.entry == nullptr ? nullptr
                             : gtk_widget_get_direction(built.entry) == GTK_TEXT_DIR_RTL
                                 ? nlohmann::ordered_json("rtl")
                                 : nlohmann::ordered_json("ltr");
  record["modal"] = gtk_window_get_modal(GTK_WINDOW(built.dialog)) == TRUE;
  std::ofstream(state.options.test_hooks.script_dialog_log_file, std::ios::app)
      << record.dump() << '\n';
}

// The test hook's answers, one line per dialog in order: "ok", "cancel" or "ok:<text>"; when
// the lines run out a dialog is cancelled.
DialogAnswer answer_by_hook(ShellState& state, const BuiltDialog& built, DialogKind kind,
                            const std::string& message) {
  std::vector<std::string> lines;
  {
    std::ifstream in(state.options.test_hooks.script_dialog_answer_file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  const std::string line = state.test_script_dialogs_answered < lines.size()
                               ? lines[state.test_script_dialogs_answered]
                               : std::string("cancel");
  ++state.test_script_dialogs_answered;
  record_dialog(state, built, kind, message);

  DialogAnswer answer;
  if (line == "ok") {
    answer.accepted = true;
    if (built.entry) answer.text = gtk_entry_get_text(GTK_ENTRY(built.entry));
  } else if (line.rfind("ok:", 0) == 0) {
    answer.accepted = true;
    answer.text = line.substr(3);
  }
  return answer;
}

DialogAnswer ask(ShellState& state, DialogKind kind, const std::string& full_message,
                 const std::string& default_text) {
  // The learner has closed the window: nothing more is asked (a program that asks again
  // after every cancel would otherwise keep it open).
  if (state.closing) return {};
  const std::string message = bounded_dialog_text(full_message);
  BuiltDialog built = build_dialog(state, kind, message, default_text);
  DialogAnswer answer;
  if (!state.options.test_hooks.script_dialog_answer_file.empty()) {
    answer = answer_by_hook(state, built, kind, message);
  } else {
    state.open_dialog = built.dialog;
    record_dialog(state, built, kind, message);
    if (kind == DialogKind::kConfirm && run_stop_asked(state)) {
      // The memory stop was asked for while the page was busy and waits behind this question,
      // which would hold it for as long as the learner leaves the question open while the
      // program keeps growing; accepted, as an open one is, the stop arrives at once.
      answer.accepted = true;
    } else {
      if (kind == DialogKind::kConfirm) state.open_question = built.dialog;
      answer.accepted = gtk_dialog_run(GTK_DIALOG(built.dialog)) == GTK_RESPONSE_OK;
    }
    state.open_dialog = nullptr;
    state.open_question = nullptr;
    if (answer.accepted && built.entry) answer.text = gtk_entry_get_text(GTK_ENTRY(built.entry));
  }
  gtk_widget_destroy(built.dialog);
  return answer;
}

gboolean answer_script_dialog(ShellState& state, WebKitScriptDialog* dialog) {
  const char* text = webkit_script_dialog_get_message(dialog);
  const std::string message = text ? text : "";
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      ask(state, DialogKind::kAlert, message, "");
      return TRUE;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(
          dialog, ask(state, DialogKind::kConfirm, message, "").accepted ? TRUE : FALSE);
      return TRUE;
    case WEBKIT_SCRIPT_DIALOG_PROMPT: {
      const char* initial = webkit_script_dialog_prompt_get_default_text(dialog);
      const DialogAnswer answer = ask(state, DialogKind::kPrompt, message, initial ? initial : "");
      // Not setting a text answers null, as a cancelled prompt does.
      if (answer.accepted) webkit_script_dialog_prompt_set_text(dialog, answer.text.c_str());
      return TRUE;
    }
    default:
      // The leave-page question stays the view's own.
      return FALSE;
  }
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  return guarded("script dialog", gboolean{FALSE},
                 [&] { return answer_script_dialog(*static_cast<ShellState*>(data), dialog); });
}

void show_next_message(ShellState& state);

void on_message_response(GtkDialog* dialog, gint, gpointer data) {
  auto& state = *static_cast<ShellState*>(data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  state.shown_message = nullptr;
  show_next_message(state);
}

// The page's alert does not wait for the learner: the message closes on its own response and
// the next one waiting takes its place.
void show_next_message(ShellState& state) {
  if (state.shown_message != nullptr || state.pending_messages.empty()) return;
  if (state.closing) {
    state.pending_messages.clear();
    return;
  }
  PendingMessage next = std::move(state.pending_messages.front());
  state.pending_messages.pop_front();
  // The messages that came while the one before was open show together, in order: a program
  // that sends hundreds is closed with one more close, not hundreds.
  std::size_t together = 1;
  while (!state.pending_messages.empty() && state.pending_messages.front().title == next.title) {
    next.text += "\n" + state.pending_messages.front().text;
    state.pending_messages.pop_front();
    ++together;
  }
  if (together > 1) {
    next.text = bounded_dialog_text(std::string(kTogetherText) + " (" + std::to_string(together) +
                                    "):\n" + next.text);
  }
  BuiltDialog built = build_dialog(state, DialogKind::kMessage, next.text, "");
  if (!next.title.empty()) gtk_window_set_title(GTK_WINDOW(built.dialog), next.title.c_str());
  g_signal_connect(built.dialog, "response", G_CALLBACK(on_message_response), &state);
  state.shown_message = built.dialog;
  record_dialog(state, built, DialogKind::kMessage, next.text);
  gtk_widget_show(built.dialog);
}

}  // namespace

void install_script_dialogs(ShellState& state) {
  g_signal_connect(state.view, "script-dialog", G_CALLBACK(on_script_dialog), &state);
}

void accept_open_question(ShellState& state) {
  if (state.open_question) gtk_dialog_response(GTK_DIALOG(state.open_question), GTK_RESPONSE_OK);
}

void show_host_message(ShellState& state, const std::string& title, const std::string& text) {
  if (state.closing) return;
  const std::string shown = bounded_dialog_text(text);
  if (!state.options.test_hooks.script_dialog_answer_file.empty()) {
    BuiltDialog built = build_dialog(state, DialogKind::kMessage, shown, "");
    if (!title.empty()) gtk_window_set_title(GTK_WINDOW(built.dialog), title.c_str());
    answer_by_hook(state, built, DialogKind::kMessage, shown);
    gtk_widget_destroy(built.dialog);
    return;
  }
  state.pending_messages.push_back({title, shown});
  show_next_message(state);
}

void answer_open_dialog_for_close(ShellState& state) {
  state.pending_messages.clear();
  if (state.open_dialog) gtk_dialog_response(GTK_DIALOG(state.open_dialog), GTK_RESPONSE_CANCEL);
}

}  // namespace zamlora::shell
