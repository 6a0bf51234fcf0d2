#include "shell/render_node.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace zamlora::shell {
namespace {

namespace fs = std::filesystem;

class RenderNodeTest : public ::testing::Test {
 protected:
  static void make(const fs::path& folder, const std::vector<std::string>& names) {
    for (const auto& name : names) std::ofstream(folder / name).put('\0');
  }
  const test::TempDir dir_;
};

TEST_F(RenderNodeTest, OnlyARenderNodeCounts) {
  struct Case {
    std::vector<std::string> entries;
    bool expected;
  };
  const std::vector<Case> cases = {
      {{}, false},
      {{"card0"}, false},  // a display controller without a render node (some virtual GPUs)
      {{"card0", "renderD128"}, true},
      {{"by-path", "renderD129"}, true},
      {{"xrenderD128"}, false},
  };
  for (const auto& c : cases) {
    const test::TempDir folder;
    make(folder.path(), c.entries);
    EXPECT_EQ(has_render_node(folder.path()), c.expected) << ::testing::PrintToString(c.entries);
  }
}

TEST_F(RenderNodeTest, AMissingFolderHasNone) {
  EXPECT_FALSE(has_render_node(dir_.path() / "absent"));
  make(dir_.path(), {"file"});
  EXPECT_FALSE(has_render_node(dir_.path() / "file"));  // not a folder
}

}  // namespace
}  // namespace zamlora::shell
