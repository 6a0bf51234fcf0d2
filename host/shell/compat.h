// WebKitGTK and GTK version quirks, kept in one place.
#pragma once

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "WebKitGTK 2.40 or newer is needed: script message handlers with replies"
#endif

namespace zamlora::shell::compat {

// A data manager that keeps website data (local storage among it) under one folder; the
// cache goes beside it so that nothing lands in the user's general cache folder.
inline WebKitWebsiteDataManager* persistent_data_manager(const char* data_dir,
                                                         const char* cache_dir) {
  return webkit_website_data_manager_new("base-data-directory", data_dir, "base-cache-directory",
                                         cache_dir, nullptr);
}

// A view bound to its context and content manager; automation needs its flag at construction.
inline GtkWidget* new_web_view(WebKitWebContext* context, WebKitUserContentManager* content,
                               bool automation) {
  return GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                 "user-content-manager", content, "is-controlled-by-automation",
                                 automation ? TRUE : FALSE, nullptr));
}

}  // namespace zamlora::shell::compat
