// File dialog filters.
#include "shell/file_filter.h"

namespace zamlora::shell {

GObjectPtr<GtkFileFilter> new_file_filter(const commands::FileFilterSpec& spec) {
  GtkFileFilter* filter = gtk_file_filter_new();
  g_object_ref_sink(filter);
  if (!spec.name.empty()) gtk_file_filter_set_name(filter, spec.name.c_str());
  for (const std::string& pattern : spec.patterns)
    gtk_file_filter_add_pattern(filter, pattern.c_str());
  return GObjectPtr<GtkFileFilter>(filter);
}

}  // namespace zamlora::shell
