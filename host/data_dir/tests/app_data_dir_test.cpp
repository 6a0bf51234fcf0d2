// The one data folder cell: empty until start fills it, filled once, replaced only by the
// tests' refill, and carrying the resolver's failure text like a folder.
#include "data_dir/app_data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "data_dir/data_dir.h"
#include "testing/in_child.h"
#include "testing/scoped_env.h"

namespace {

namespace fs = std::filesystem;

using zamlora::data_dir::app_data_dir;
using zamlora::data_dir::AppDataDir;
using zamlora::data_dir::fill_app_data_dir;
using zamlora::data_dir::refill_app_data_dir;
using zamlora::test::expect_in_child;
using zamlora::test::ScopedEnv;

bool holds_text(const AppDataDir& value) { return std::holds_alternative<std::string>(value); }

TEST(AppDataDir, IsFilledOnceAtStartAndKeptThen) {
  expect_in_child([] {
    const ScopedEnv xdg("XDG_DATA_HOME", "/first");
    // Before the start nothing is read from the environment.
    const AppDataDir before = app_data_dir();
    CHILD_CHECK(holds_text(before) && !std::get<std::string>(before).empty());
    CHILD_CHECK(fill_app_data_dir() == AppDataDir{fs::path("/first/com.qelt.zamlora")});
    const ScopedEnv moved("XDG_DATA_HOME", "/second");
    CHILD_CHECK(fill_app_data_dir() == AppDataDir{fs::path("/first/com.qelt.zamlora")});
    CHILD_CHECK(app_data_dir() == AppDataDir{fs::path("/first/com.qelt.zamlora")});
    return 0;
  });
}

TEST(AppDataDir, CarriesTheResolversFailureText) {
  expect_in_child([] {
    const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    const ScopedEnv home("HOME", std::nullopt);
    const AppDataDir failed = fill_app_data_dir();
    CHILD_CHECK(holds_text(failed));
    CHILD_CHECK(failed == zamlora::data_dir::resolve_app_data_dir());
    // Kept, even once the environment would give a folder.
    const ScopedEnv later("XDG_DATA_HOME", "/later");
    CHILD_CHECK(fill_app_data_dir() == failed && app_data_dir() == failed);
    return 0;
  });
}

TEST(AppDataDir, TheTestsRefillReplacesTheValue) {
  expect_in_child([] {
    const ScopedEnv xdg("XDG_DATA_HOME", "/first");
    fill_app_data_dir();
    refill_app_data_dir(fs::path("/given"));
    CHILD_CHECK(app_data_dir() == AppDataDir{fs::path("/given")});
    CHILD_CHECK(fill_app_data_dir() == AppDataDir{fs::path("/given")});
    refill_app_data_dir(std::string("no folder"));
    CHILD_CHECK(app_data_dir() == AppDataDir{std::string("no folder")});
    return 0;
  });
}

}  // namespace
