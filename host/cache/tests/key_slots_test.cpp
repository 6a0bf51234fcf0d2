// Session-key slots: lookup and store rules against a fixed clock, copies, and two threads.
#include "cache/key_slots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zamlora::cache {
namespace {

// 2026-12-15T21:00:00.5Z, with nanoseconds so that sub-second comparisons count.
const UtcInstant kNow = utc_instant_from_civil(2026, 12, 15, 21 * 3600, 500'000'000);
// Half a second plus or minus one nanosecond stays within the same second, so nothing carries
// over. kNow has to be defined above these constants, because they are initialised in the order of
// the file.
const UtcInstant kOneNanoLater{kNow.seconds, kNow.nanos + 1};
const UtcInstant kOneSecondLater{kNow.seconds + 1, kNow.nanos};
const UtcInstant kOneNanoEarlier{kNow.seconds, kNow.nanos - 1};
const UtcInstant kYear9999 = utc_instant_from_civil(9999, 12, 31, 86399, 999'999'999);

// Pointer and length are passed on, so a zero byte inside the text would not cut it short.
SecureBytes bytes_of(const std::string& text) {
  return SecureBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string text_of(const SecureBytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

CachedSessionKey entry(const std::string& key, const std::string& version, UtcInstant expires) {
  return CachedSessionKey{bytes_of(key), version, expires};
}

struct Store {
  std::string key;
  std::string version;
  UtcInstant expires_at;
};

// A version of nullopt asks for the current entry whatever its version is, while an empty string
// asks for a version that is empty. An expected_key of nullopt means that the lookup must find
// nothing.
struct Lookup {
  std::optional<std::string> version;
  std::optional<std::string> expected_key;  // the version expected is the stored one of that key
};

struct Scenario {
  const char* name;
  std::vector<Store> stores;
  std::vector<Lookup> lookups;
};

// Each scenario gets new slots and a clock standing at kNow; its stores run in order, then its
// lookups. After A, B and C, C is current and B previous, so v1 finds nothing. A lookup by version
// can fall back to the previous entry, but one without a version considers the current entry
// alone. An entry counts as expired as soon as its expiry equals the clock.
const Scenario kScenarios[] = {
    {"fresh slots answer nothing",
     {},
     {{std::nullopt, std::nullopt}, {"v1", std::nullopt}, {"", std::nullopt}}},
    {"expiry equal to now counts as expired",
     {{"A", "v1", kNow}},
     {{std::nullopt, std::nullopt}, {"v1", std::nullopt}}},
    {"expiry one nanosecond ahead is unexpired",
     {{"A", "v1", kOneNanoLater}},
     {{std::nullopt, "A"}, {"v1", "A"}}},
    {"expiry one second ahead is unexpired",
     {{"A", "v1", kOneSecondLater}},
     {{std::nullopt, "A"}, {"v1", "A"}}},
    {"expiry in the year 9999 is unexpired", {{"A", "v1", kYear9999}}, {{std::nullopt, "A"}}},
    {"expired entries are stored all the same",
     {{"A", "v1", kOneNanoEarlier}},
     {{std::nullopt, std::nullopt}, {"v1", std::nullopt}}},
    {"two stores: current and previous answer by version",
     {{"A", "v1", kOneSecondLater}, {"B", "v2", kOneSecondLater}},
     {{std::nullopt, "B"}, {"v2", "B"}, {"v1", "A"}, {"v3", std::nullopt}, {"", std::nullopt}}},
    {"three stores discard the first",
     {{"A", "v1", kYear9999}, {"B", "v2", kYear9999}, {"C", "v3", kYear9999}},
     {{"v1", std::nullopt}, {"v2", "B"}, {"v3", "C"}, {std::nullopt, "C"}}},
    {"expired current: no versionless answer even if previous is fresh",
     {{"A", "v1", kOneSecondLater}, {"B", "v2", kNow}},
     {{std::nullopt, std::nullopt}, {"v1", "A"}, {"v2", std::nullopt}}},
    {"same version, newer expired: previous answers the version",
     {{"A", "v1", kOneSecondLater}, {"B", "v1", kNow}},
     {{"v1", "A"}, {std::nullopt, std::nullopt}}},
    {"same version, newer expiry: current wins",
     {{"A", "v1", kOneSecondLater}, {"B", "v1", kYear9999}},
     {{"v1", "B"}, {std::nullopt, "B"}}},
    {"expired previous entry is not returned for its version",
     {{"A", "v1", kNow}, {"B", "v2", kOneSecondLater}},
     {{"v1", std::nullopt}, {"v2", "B"}}},
    {"versions match byte for byte",
     {{"A", "Key-V1", kOneSecondLater}},
     {{"key-v1", std::nullopt},
      {"KEY-V1", std::nullopt},
      {"Key-V1 ", std::nullopt},
      {"Key-V1", "A"}}},
    {"empty version is a version, not its absence",
     {{"A", "v1", kOneSecondLater}},
     {{"", std::nullopt}, {std::nullopt, "A"}}},
    {"empty version finds an entry whose version is empty",
     {{"A", "", kOneSecondLater}, {"B", "v2", kOneSecondLater}},
     {{"", "A"}, {std::nullopt, "B"}, {"v2", "B"}}},
};

class SessionKeySlotsScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(SessionKeySlotsScenario, LookupsAnswerAsExpected) {
  const Scenario& scenario = GetParam();
  SessionKeySlots slots([] { return kNow; });
  // Lets a lookup name just the key it expects: for B stored as v2, the answer must also carry v2.
  // This works because no scenario stores one key twice, and the key tells two entries of the same
  // version apart.
  std::map<std::string, std::string> version_of_key;
  for (const Store& store : scenario.stores) {
    slots.store(entry(store.key, store.version, store.expires_at));
    version_of_key[store.key] = store.version;
  }
  for (const Lookup& lookup : scenario.lookups) {
    SCOPED_TRACE(lookup.version ? "version \"" + *lookup.version + "\"" : "no version");
    const std::optional<KeyPair> found = slots.get(lookup.version);
    if (!lookup.expected_key) {
      // The message reads found only when the expectation has failed, which is when it holds a
      // value.
      EXPECT_FALSE(found.has_value()) << "found key " << text_of(found->key);
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(text_of(found->key), *lookup.expected_key);
    EXPECT_EQ(found->key_version, version_of_key[*lookup.expected_key]);
  }
}

// The case's description as a test name.
std::string test_name(const ::testing::TestParamInfo<Scenario>& param) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores in these names, and they must be
  // unique. "two stores: current" becomes "two_stores__current". The cast is needed because
  // isalnum is undefined for negative char values.
  for (const char c : std::string(param.param.name)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, SessionKeySlotsScenario, ::testing::ValuesIn(kScenarios),
                         test_name);

TEST(SessionKeySlots, ExpiryFollowsTheClock) {
  UtcInstant now = kNow;
  // The clock holds a reference to now, so assigning to now moves the time the slots see.
  SessionKeySlots slots([&now] { return now; });
  slots.store(entry("A", "v1", kOneSecondLater));
  EXPECT_TRUE(slots.get(std::nullopt).has_value());
  // The clock now equals the expiry exactly, which already counts as expired, both with and
  // without a version.
  now = kOneSecondLater;
  EXPECT_FALSE(slots.get(std::nullopt).has_value());
  EXPECT_FALSE(slots.get("v1").has_value());
  now = kNow;  // a clock set back makes the entry answer again
  EXPECT_TRUE(slots.get("v1").has_value());
}

TEST(SessionKeySlots, LookupsReturnIndependentCopies) {
  SessionKeySlots slots([] { return kNow; });
  slots.store(entry("AAAA", "v1", kYear9999));

  std::optional<KeyPair> first = slots.get("v1");
  ASSERT_TRUE(first.has_value());
  // Writing through the returned key must not reach the stored entry, which the second lookup
  // reads again.
  first->key.data()[0] = 'X';
  first->key_version = "changed";

  std::optional<KeyPair> second = slots.get(std::nullopt);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(text_of(second->key), "AAAA");
  EXPECT_EQ(second->key_version, "v1");

  // Two stores push v1 out of both slots, so the copy held in second must own its bytes to stay
  // intact.
  slots.store(entry("BBBB", "v2", kYear9999));
  slots.store(entry("CCCC", "v3", kYear9999));
  EXPECT_EQ(text_of(second->key), "AAAA");
  EXPECT_EQ(second->key_version, "v1");
}

TEST(SessionKeySlots, CopyCurrentTakesExpiredEntriesToo) {
  SessionKeySlots slots([] { return kNow; });
  EXPECT_FALSE(slots.copy_current().has_value());
  // get would answer nothing for this entry; copy_current ignores the expiry and gives nullopt
  // only while nothing has been stored.
  slots.store(entry("A", "v1", kOneNanoEarlier));
  const std::optional<KeyPair> current = slots.copy_current();
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(text_of(current->key), "A");
  EXPECT_EQ(current->key_version, "v1");
}

// Two threads on the process-wide slots from their first use on: every answer must be a whole
// entry (its key bytes belong to its version), never a mix of two stores. Run under TSan too.
TEST(SessionKeySlotsConcurrency, TwoThreadsSeeWholeEntries) {
  constexpr int kRounds = 20000;
  // The key spells out its version: version 2 gives 32 times 'c'. A key torn between two stores,
  // or paired with the wrong version, therefore shows up in a comparison.
  const auto key_for = [](int version) {
    return std::string(32, static_cast<char>('a' + version));
  };
  // Both threads spin on this flag, so that neither gets far ahead while the other is still being
  // created.
  std::atomic<bool> go{false};
  std::atomic<int> mismatches{0};
  std::atomic<int> answers{0};
  std::atomic<bool> writer_done{false};

  std::thread writer([&] {
    while (!go.load()) {
    }
    for (int round = 0; round < kRounds; ++round) {
      const int version = round % 5;
      store_session_key(entry(key_for(version), "v" + std::to_string(version), kYear9999));
    }
    writer_done.store(true);
  });
  std::thread reader([&] {
    while (!go.load()) {
    }
    // Keep reading until a round that began after the writer was done, so a reader scheduled
    // first, or one held off while the writer ran all its rounds, still sees entries.
    for (int round = 0;; ++round) {
      // The flag is read before the lookups. Read afterwards, it could turn true just after three
      // empty lookups and end the loop without one entry seen.
      const bool after_writer = writer_done.load();
      const int version = round % 5;
      // The three lookups are separate calls and the writer may store between them, so each answer
      // is checked by itself and not against the others.
      for (const std::optional<KeyPair>& found :
           {get_cached_session_key(std::nullopt),
            get_cached_session_key("v" + std::to_string(version)),
            session_key_slots().copy_current()}) {
        if (!found) continue;
        answers.fetch_add(1);
        // "v3" gives 3. One digit is enough because the versions run from 0 to 4.
        const int found_version = found->key_version.at(1) - '0';
        if (text_of(found->key) != key_for(found_version)) mismatches.fetch_add(1);
      }
      // Both conditions count: enough rounds to overlap with the writer, and one full round begun
      // after its last store.
      if (round >= kRounds && after_writer) break;
    }
  });
  go.store(true);
  writer.join();
  reader.join();

  EXPECT_EQ(mismatches.load(), 0);
  // With no answers at all, zero mismatches would prove nothing.
  EXPECT_GT(answers.load(), 0);
  // The last round is 19999, and 19999 % 5 is 4, so v4 is the entry stored last.
  const std::optional<KeyPair> last = get_cached_session_key("v4");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(text_of(last->key), key_for(4));
}

}  // namespace
}  // namespace zamlora::cache
