// The dialogs' name filter, built from the page's extensions, lets names through whatever
// the letter case of their extension, and nothing else.
#include "shell/file_filter.h"

#include <gtest/gtest.h>

#include "plugins/name_patterns.h"

namespace zamlora::shell {
namespace {

bool passes(GtkFileFilter* filter, const char* name) {
  GtkFileFilterInfo info{};
  info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
  info.display_name = name;
  return gtk_file_filter_filter(filter, &info);
}

TEST(FileFilter, ExtensionsInAnyLetterCase) {
  commands::FileFilterSpec spec{"ملفات بايثون", {}};
  for (const char* extension : {"py", "بايثون", "txt"}) {
    spec.patterns.push_back(plugins::extension_pattern(extension));
  }
  const auto filter = new_file_filter(spec);
  EXPECT_STREQ(gtk_file_filter_get_name(filter.get()), "ملفات بايثون");
  struct Case {
    const char* name;
    bool shown;
  };
  const Case cases[] = {
      {"main.py", true},       {"MAIN.PY", true},    {"درس.Py", true},          {"notes.TXT", true},
      {"برنامج.بايثون", true}, {"main.pyc", false},  {"main.py.bak", false},    {"py", false},
      {"mainpy", false},       {"photo.png", false}, {"archive.txt.gz", false},
  };
  for (const auto& c : cases) EXPECT_EQ(passes(filter.get(), c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace zamlora::shell
