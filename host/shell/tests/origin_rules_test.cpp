// The view's address rules: only the application's own origin loads; external links of four
// schemes may go to the system.
#include "shell/origin_rules.h"

#include <gtest/gtest.h>

namespace zamlora::shell {
namespace {

TEST(OriginRules, AppContent) {
  struct Case {
    const char* uri;
    bool app;
    bool page;  // may call the host from the top frame
  };
  const Case cases[] = {
      {"zamlora://zamlora.localhost/index.html", true, true},
      {"zamlora://zamlora.localhost", true, true},
      {"zamlora://zamlora.localhost?x", true, true},
      {"blob:zamlora://zamlora.localhost/5d1c", true, false},
      {"about:blank", true, false},
      {"about:srcdoc", true, false},
      {"zamlora://zamlora.localhost.evil/", false, false},
      {"zamlora://zamlora.localhost@evil/", false, false},
      {"zamlora://other.localhost/", false, false},
      {"http://127.0.0.1:8000/", false, false},
      {"blob:http://127.0.0.1/5d1c", false, false},
      {"data:text/html,hi", false, false},
      {"about:config", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_app_content(c.uri), c.app) << c.uri;
    EXPECT_EQ(is_app_page(c.uri), c.page) << c.uri;
  }
}

TEST(OriginRules, ExternalLinks) {
  EXPECT_TRUE(is_external_link("https://example.org/"));
  EXPECT_TRUE(is_external_link("HTTP://example.org/"));
  EXPECT_TRUE(is_external_link("mailto:a@example.org"));
  EXPECT_TRUE(is_external_link("tel:+100"));
  EXPECT_FALSE(is_external_link("file:///etc/passwd"));
  EXPECT_FALSE(is_external_link("javascript:alert(1)"));
  EXPECT_FALSE(is_external_link("zamlora://zamlora.localhost/"));
}

}  // namespace
}  // namespace zamlora::shell
