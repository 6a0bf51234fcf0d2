// decrypt_cached_record with the key source given: which key opens a row in each state of the
// slots, that the current key is asked for every time, and the message of every failure.
#include "cache/record_decryption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cache/key_slots.h"
#include "listing_fixture.h"

namespace zamlora::cache::testing {
namespace {

// Tests compare the whole message, so these constants must match the wording of the failure
// exactly, including the Arabic context before the colon.
constexpr const char* kFailedOpen = "فك التشفير: aead decryption failed";
// The number 16 is part of the text, so this matches only the failures caused by the 16-byte keys
// built with key_of(0xA1, 16).
constexpr const char* kShortKey = "بناء cipher: invalid key length 16, expected 32 bytes";

struct Slot {
  SecureBytes key;
  std::string version;
  UtcInstant expires_at;
};

class Decryption : public ::testing::Test {
 protected:
  // Fills the slots: `previous` first, so that `current` ends up current.
  void fill(const std::optional<Slot>& previous, const std::optional<Slot>& current) {
    // The order matters: the second store moves this entry into the previous slot. Without a
    // `previous`, that slot keeps whatever was stored before, so a test that reuses the slots must
    // flush them first.
    if (previous) slots_.store({previous->key, previous->version, previous->expires_at});
    if (current) slots_.store({current->key, current->version, current->expires_at});
  }

  // The slots and a client that answers from the current slot or fails, counting its calls.
  SessionKeySource source() {
    // Both lambdas capture `this`, so the returned source must not outlive the fixture. The
    // version lookup does not touch the counter; only requests for the current key are counted.
    return SessionKeySource{
        [this](std::string_view version) { return slots_.get(version); },
        [this]() -> Result<KeyPair> {
          ++current_calls_;
          if (auto cached = slots_.get(std::nullopt)) return std::move(*cached);
          // wrap makes its argument the outermost message and keeps "connection refused" as the
          // cause. Since open reports just the outermost one, a failed request shows up as the
          // Arabic text alone.
          return Failure("connection refused").wrap("طلب مفتاح الجلسة");
        },
    };
  }

  // The plaintext as text, or the failure's outermost message prefixed with "error: ".
  std::string open(const SealedValues& row, const std::string& version,
                   const SessionKeySource& keys) {
    auto plain = decrypt_cached_record(row.cipher.bytes, row.nonce.bytes, version, keys);
    // Success and failure share one string, so a plaintext must never start with "error: " or the
    // two could not be told apart.
    if (!plain) return std::string("error: ") + plain.failure().message();
    // Built from a pointer range rather than a C string, so NUL bytes would survive and a
    // plaintext of length zero gives "".
    return std::string(plain.value().data(), plain.value().data() + plain.value().size());
  }
  std::string open(const SealedValues& row, const std::string& version) {
    return open(row, version, source());
  }

  // The clock stands still at kListingNow, so whether an entry has expired depends on its
  // expires_at and not on when the test runs.
  SessionKeySlots slots_{[] { return UtcInstant{kListingNow, 0}; }};
  int current_calls_ = 0;
};

const SecureBytes kA = key_of(0xA1);
const SecureBytes kB = key_of(0xB2);
// A key of its own for the entry whose version is the empty string, so a result shows whether that
// entry or the current key was used.
const SecureBytes kEmptyLabelled = key_of(0xE3);

TEST_F(Decryption, ChoosesTheKeyOfTheRowsVersionElseTheCurrentOne) {
  struct Case {
    const char* what;
    std::optional<Slot> previous;
    std::optional<Slot> current;
    // Points at one of the namespace-scope keys. It names the key that really sealed the row,
    // which may differ from the key that `version` leads to.
    const SecureBytes* sealed_with;
    std::string version;
    std::string expected;
  };
  // Example: with "a"/kA expired in the previous slot and "b"/kB current, a lookup of "a" finds
  // nothing and kB is tried. A row sealed with kA then fails, while one sealed with kB opens
  // although it is labelled "a". The last row shows that a found key is not enough: when the
  // current key cannot be had, the call fails.
  const Case cases[] = {
      {"current key of the row's version", std::nullopt, Slot{kA, "a", kUnexpired}, &kA, "a",
       "plain"},
      {"previous slot, clock set back", Slot{kA, "a", kUnexpired}, Slot{kB, "b", kUnexpired}, &kA,
       "a", "plain"},
      {"version in no slot: current key opens it", std::nullopt, Slot{kB, "b", kUnexpired}, &kB,
       "zzz", "plain"},
      {"version in no slot, sealed otherwise", std::nullopt, Slot{kB, "b", kUnexpired}, &kA, "zzz",
       std::string("error: ") + kFailedOpen},
      {"expired previous entry of the version", Slot{kA, "a", kExpired}, Slot{kB, "b", kUnexpired},
       &kA, "a", std::string("error: ") + kFailedOpen},
      {"expired previous entry; current sealed it", Slot{kA, "a", kExpired},
       Slot{kB, "b", kUnexpired}, &kB, "a", "plain"},
      {"empty version, current key", std::nullopt, Slot{kB, "b", kUnexpired}, &kB, "", "plain"},
      {"empty version, empty-labelled key", Slot{kEmptyLabelled, "", kUnexpired},
       Slot{kB, "b", kUnexpired}, &kEmptyLabelled, "", "plain"},
      {"empty version, empty-labelled key did not seal it", Slot{kEmptyLabelled, "", kUnexpired},
       Slot{kB, "b", kUnexpired}, &kB, "", std::string("error: ") + kFailedOpen},
      {"version compared byte for byte", Slot{kA, "a", kUnexpired}, Slot{kB, "b", kUnexpired}, &kA,
       "A", std::string("error: ") + kFailedOpen},
      {"16-byte current key", std::nullopt, Slot{key_of(0xA1, 16), "a", kUnexpired}, &kA, "a",
       std::string("error: ") + kShortKey},
      {"no current key, server unreachable, version found", Slot{kA, "a", kUnexpired},
       Slot{kB, "b", kExpired}, &kA, "a", "error: طلب مفتاح الجلسة"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two stores are needed because there are two slots; after just one, the current entry of the
    // case before would still sit in the previous slot. The fillers are expired, so no lookup
    // returns their empty key.
    slots_.store({SecureBytes(), "reset", kExpired});  // pushes older entries out
    slots_.store({SecureBytes(), "reset", kExpired});
    fill(c.previous, c.current);
    current_calls_ = 0;
    EXPECT_EQ(open(seal_for_test(*c.sealed_with, bytes_of("plain")), c.version), c.expected);
    EXPECT_EQ(current_calls_, 1);  // asked every time, found or not
  }
}

// The slots hold the key that sealed the row, so each failure up to the empty-body check comes
// from the altered nonce or ciphertext and not from the choice of key.
TEST_F(Decryption, RowShapeFailures) {
  fill(std::nullopt, Slot{kA, "a", kUnexpired});
  const SealedValues good = seal_for_test(kA, bytes_of("plain"));
  // Takes both parts by value, so `good` stays intact for the checks that follow.
  const auto with = [&](Bytes cipher, Bytes nonce) {
    return SealedValues{blob(std::move(cipher)), blob(std::move(nonce))};
  };
  Bytes nonce11 = good.nonce.bytes;
  nonce11.pop_back();
  Bytes nonce13 = good.nonce.bytes;
  nonce13.push_back(0);
  const std::string failed = std::string("error: ") + kFailedOpen;
  EXPECT_EQ(open(with(good.cipher.bytes, nonce11), "a"), failed);
  EXPECT_EQ(open(with(good.cipher.bytes, nonce13), "a"), failed);
  EXPECT_EQ(open(with({}, good.nonce.bytes), "a"), failed);
  // Dropping the last byte damages the authentication tag, which ends the sealed text, so the row
  // is refused although the encrypted body is complete.
  EXPECT_EQ(
      open(with(Bytes(good.cipher.bytes.begin(), good.cipher.bytes.end() - 1), good.nonce.bytes),
           "a"),
      failed);
  // Flips a single bit per round in a fresh copy, so exactly one bit differs from the good row.
  // The loop covers the body and the tag alike, and a change in either must give the same message.
  for (std::size_t i = 0; i < good.cipher.bytes.size(); ++i) {
    Bytes changed = good.cipher.bytes;
    changed[i] ^= 0x04;
    EXPECT_EQ(open(with(changed, good.nonce.bytes), "a"), failed) << "cipher byte " << i;
  }
  for (std::size_t i = 0; i < good.nonce.bytes.size(); ++i) {
    Bytes changed = good.nonce.bytes;
    changed[i] ^= 0x04;
    EXPECT_EQ(open(with(good.cipher.bytes, changed), "a"), failed) << "nonce byte " << i;
  }
  // An empty sealed body is the tag alone and opens to nothing.
  EXPECT_EQ(open(seal_for_test(kA, {}), "a"), "");
  // The key is tested before the nonce.
  fill(std::nullopt, Slot{key_of(0xA1, 16), "a", kUnexpired});
  // Both the key and the nonce are wrong here, so the message tells which check came first. It
  // also shows that the newer entry for "a" is used, not the 32-byte key stored earlier under the
  // same version.
  EXPECT_EQ(open(with(good.cipher.bytes, nonce11), "a"), std::string("error: ") + kShortKey);
}

// A client failure is returned unchanged, causes and all.
TEST_F(Decryption, TheClientsFailureIsPassedOnAsItCame) {
  // The version lookup succeeds with the right key, so the failure can come only from the request
  // for the current key.
  const SessionKeySource keys{
      [](std::string_view) {
        return std::optional<KeyPair>(KeyPair{kA, "a"});
      },
      []() -> Result<KeyPair> {
        return Failure("inner").wrap("المتغير KMS_HMAC_SECRET غير مضبوط");
      },
  };
  // The ciphertext and the nonce come from two separate seals. That does no harm here, because the
  // client's failure ends the call whether or not the pair would open.
  auto plain = decrypt_cached_record(seal_for_test(kA, bytes_of("x")).cipher.bytes,
                                     seal_for_test(kA, bytes_of("x")).nonce.bytes, "a", keys);
  ASSERT_FALSE(plain.ok());
  EXPECT_EQ(plain.failure().message(), "المتغير KMS_HMAC_SECRET غير مضبوط");
  // Must be an ASSERT: the next line dereferences the cause.
  ASSERT_NE(plain.failure().cause(), nullptr);
  EXPECT_EQ(plain.failure().cause()->message(), "inner");
}

// A key that the client stores during the call opens later rows only.
TEST_F(Decryption, AKeyStoredDuringTheCallDoesNotChangeTheRowsKey) {
  fill(std::nullopt, Slot{kA, "a", kUnexpired});
  const SessionKeySource keys{
      [this](std::string_view version) { return slots_.get(version); },
      [this]() -> Result<KeyPair> {
        // Stores a new key in the middle of the call, as a real fetch would, and so moves "a" out
        // of the current slot.
        slots_.store({kB, "b", kUnexpired});
        return KeyPair{kB, "b"};
      },
  };
  const SealedValues row = seal_for_test(kA, bytes_of("under a"));
  // The call is handed kB as the current key, yet the row opens, so the key found for the row's
  // own version takes precedence over the one just returned.
  EXPECT_EQ(open(row, "a", keys), "under a");
  // Now "a" sits in the previous slot, still unexpired.
  EXPECT_EQ(open(row, "a", keys), "under a");
  // No slot holds "zzz", so the returned kB is tried on a row sealed with kA and authentication
  // fails.
  EXPECT_EQ(open(row, "zzz", keys), std::string("error: ") + kFailedOpen);
}

}  // namespace
}  // namespace zamlora::cache::testing
