// Joining the base address with a path: what is percent-encoded, and what would leave the
// product server and is refused.
#include "cache/request_address.h"

#include <gtest/gtest.h>

namespace zamlora::cache {
namespace {

// Has neither a port nor a trailing slash, so a suffix that does not start with "/" or "?" can
// still alter the host part.
constexpr const char* kBase = "https://api.example.test";

// The label becomes the test's name, so it must be unique and use only letters, digits and
// underscores.
struct JoinCase {
  std::string label;
  std::string suffix;
  std::string expected;  // empty: refused
};

class JoinRequestAddress : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinRequestAddress, KeepsTheServerAndEncodesTheRest) {
  const JoinCase& row = GetParam();
  const auto joined = join_request_address(kBase, row.suffix);
  if (row.expected.empty()) {
    // The streamed value() is evaluated only when the check fails, that is, when a value exists.
    EXPECT_FALSE(joined.ok()) << joined.value();
  } else {
    ASSERT_TRUE(joined.ok()) << joined.failure().message();
    EXPECT_EQ(joined.value(), row.expected);
  }
}

// "@other.test/x" would turn the base host into a user name, and "foo" would give the host
// api.example.testfoo; both are refused. ":443" is the https default, so it names the same server.
// The path and the query encode different sets: "`{}" is escaped in a path but kept in a query,
// while the apostrophe is escaped in a query. The NUL case passes its length, 5, since a plain
// literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, JoinRequestAddress,
    ::testing::Values(
        JoinCase{"empty_is_the_root", "", "https://api.example.test/"},
        JoinCase{"path", "/v1/items", "https://api.example.test/v1/items"},
        JoinCase{"query_alone", "?page=2", "https://api.example.test/?page=2"},
        JoinCase{"explicit_default_port", ":443/x", "https://api.example.test:443/x"},
        JoinCase{"space", "/a b", "https://api.example.test/a%20b"},
        JoinCase{"arabic", "/عربي", "https://api.example.test/%D8%B9%D8%B1%D8%A8%D9%8A"},
        JoinCase{"cr_lf", "/x\r\ny", "https://api.example.test/x%0D%0Ay"},
        JoinCase{"tab_and_nul", std::string("/t\tn\0", 5), "https://api.example.test/t%09n%00"},
        JoinCase{"path_set", "/\"<>`{}", "https://api.example.test/%22%3C%3E%60%7B%7D"},
        JoinCase{"query_set", "/p?q='a b'<", "https://api.example.test/p?q=%27a%20b%27%3C"},
        JoinCase{"query_keeps_backtick", "/p?a=`{}", "https://api.example.test/p?a=`{}"},
        JoinCase{"percent_kept", "/%41%zz", "https://api.example.test/%41%zz"},
        JoinCase{"user_info", "@other.test/x", ""}, JoinCase{"longer_host", ".other.test", ""},
        JoinCase{"other_port", ":8443/x", ""}, JoinCase{"joined_onto_the_host", "foo", ""},
        JoinCase{"user_and_password", ":pw@other.test", ""}, JoinCase{"bad_port", ":x/", ""}),
    [](const ::testing::TestParamInfo<JoinCase>& row) { return row.param.label; });

// The host after the "@" equals the base host, so comparing hosts alone would let this through;
// user information must be refused in its own right.
TEST(JoinRequestAddress, RefusesUserInformationEvenOnTheSameHost) {
  EXPECT_FALSE(join_request_address("https://h.test", "@h.test/x").ok());
}

}  // namespace
}  // namespace zamlora::cache
