#include "shell/work_area.h"

namespace zamlora::shell {

std::optional<GdkRectangle> work_area(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (monitor == nullptr) return std::nullopt;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  return area;
}

void fit_to_work_area(GtkWindow* window) {
  const auto area = work_area(GTK_WIDGET(window));
  if (!area) return;
  // GTK keeps every size it asks the X server for within these bounds, the size a window
  // restores or works out for itself too.
  GdkGeometry bounds{};
  bounds.max_width = area->width;
  bounds.max_height = area->height;
  gtk_window_set_geometry_hints(window, nullptr, &bounds, GDK_HINT_MAX_SIZE);
}

}  // namespace zamlora::shell
