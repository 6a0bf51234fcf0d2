#include "shell/render_node.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zamlora::shell {
namespace {

namespace fs = std::filesystem;

class RenderNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zamlora-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void make(const std::vector<std::string>& names) {
    for (const auto& name : names) std::ofstream(dir_ / name).put('\0');
  }
  fs::path dir_;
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
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    make(c.entries);
    EXPECT_EQ(has_render_node(dir_), c.expected) << ::testing::PrintToString(c.entries);
  }
}

TEST_F(RenderNodeTest, AMissingFolderHasNone) {
  EXPECT_FALSE(has_render_node(dir_ / "absent"));
  make({"file"});
  EXPECT_FALSE(has_render_node(dir_ / "file"));  // not a folder
}

}  // namespace
}  // namespace zamlora::shell
