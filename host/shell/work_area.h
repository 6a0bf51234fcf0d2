// The part of the screen windows may take: the work area of the monitor a window opens on.
#pragma once

#include <gtk/gtk.h>

#include <optional>

namespace zamlora::shell {

// The primary monitor's work area (the whole screen where no panel claims part of it), or
// nothing where the display names no monitor.
std::optional<GdkRectangle> work_area(GtkWidget* window);

// Keeps a window within the work area at any size it asks for: without a window manager
// nothing else stops a window taller than the screen.
void fit_to_work_area(GtkWindow* window);

}  // namespace zamlora::shell
