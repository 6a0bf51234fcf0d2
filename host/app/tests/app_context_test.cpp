// The application context as start-up builds it from the build's constants.
#include "app/app_context.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace zamlora::app {
namespace {

// An empty asset table is enough to build the context. The ASSERT ends the test on a refusal,
// before std::get could throw on the wrong alternative.
TEST(AppContext, BuildsFromConstants) {
  const auto built = build_app_context(assets::AssetTable{});
  ASSERT_TRUE(std::holds_alternative<AppContext>(built));
  const auto& context = std::get<AppContext>(built);
  EXPECT_EQ(context.package.version.minor, 1);
  EXPECT_EQ(context.window->title, "برنامج زملورا");
  // The string alternative is a refusal: a missing part, a leading zero, a pre-release suffix.
  EXPECT_TRUE(std::holds_alternative<std::string>(parse_semantic_version("0.1")));
  EXPECT_TRUE(std::holds_alternative<std::string>(parse_semantic_version("01.1.0")));
  EXPECT_TRUE(std::holds_alternative<std::string>(parse_semantic_version("0.1.0-rc")));
}

}  // namespace
}  // namespace zamlora::app
