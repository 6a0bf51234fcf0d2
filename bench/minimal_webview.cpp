// The yardstick for the start-up benchmark: the smallest WebKitGTK program that shows one
// static page in one window. With --brython <folder>, the page also loads brython.js and
// brython_stdlib.js from that folder (the memory yardstick: our page loads Brython too).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) return 101;
  std::string page =
      "<!DOCTYPE html><html><body style='background:#fff'><h1>Static page</h1>"
      "<p>One paragraph of text.</p>";
  std::string base = "file:///";
  if (argc == 3 && std::strcmp(argv[1], "--brython") == 0) {
    base = std::string("file://") + argv[2] + "/";
    page +=
        "<script src='brython.js'></script><script src='brython_stdlib.js'></script>"
        "<script>brython({debug: 0});</script>";
  }
  page += "</body></html>";

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1900, 1200);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page.c_str(), base.c_str());
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
