// The session-key client against the fake server: when it asks, what it sends, how it proves
// the reply, its Base64 and expiry rules, and the key rotation a new version starts.
#include "cache/session_key_client.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cache/base64_key.h"
#include "cache/build_settings.h"
#include "cache/cache_db.h"
#include "cache/record_cipher.h"
#include "cache/rfc3339.h"
#include "cache/session_key_signature.h"
#include "network_fixture.h"

namespace zamlora::cache::testing {
namespace {

constexpr const char* kKeyPath = "/api/v1/kms/session-key";

// For test literals that are known to be valid: value() is taken without a check, so the text must
// be strict, padded Base64.
SecureBytes key_of(const std::string& b64) { return decode_base64_strict(b64).value(); }

// A second 32-byte key.
constexpr const char* kOtherKeyB64 = "ICEiIyQlJicoKSorLC0uLzAxMjM0NTY3ODk6Ozw9Pj8=";

// Shared by the derived fixtures below, which add parameters or database rows. Tests put a key
// into slots_ or leave them empty, set the server's reply, and then fetch.
class SessionKeyClient : public NetworkTest {
 protected:
  // Performs a real fetch, so calling it may send a request and change the slots. It reports the
  // outermost message only; tests that care about the cause call fetch_session_key themselves.
  std::string outer_failure() {
    auto result = fetch_session_key(slots_);
    return result.ok() ? "succeeded" : result.failure().message();
  }
  // Fills the slot without the server. `expiry` is in Unix seconds on the test's clock, so
  // kNowSeconds + 1 is still valid and kNowSeconds - 1 has expired and forces a request.
  void store_current(const std::string& b64, const std::string& version, std::int64_t expiry) {
    slots_.store(CachedSessionKey{key_of(b64), version, UtcInstant{expiry, 0}});
  }
};

// With no secret and a port that refuses connections, a fetch that went past the slot would fail,
// so success proves that the slot is consulted first.
TEST_F(SessionKeyClient, UnexpiredCurrentKeyNeedsNeitherSecretNorServer) {
  const ScopedEnv no_secret("KMS_HMAC_SECRET", std::nullopt);
  point_at_refusing_port();
  store_current(kKeyB64, "v7", kNowSeconds + 1);
  auto result = fetch_session_key(slots_);
  ASSERT_TRUE(result.ok()) << result.failure().message();
  EXPECT_EQ(result.value().key, key_of(kKeyB64));
  EXPECT_EQ(result.value().key_version, "v7");
}

// Covers an unset variable, bytes that never occur in UTF-8, and an encoded surrogate, which UTF-8
// forbids. All three give the same message and have no cause.
TEST_F(SessionKeyClient, MissingOrNonUnicodeSecretFailsBeforeAnyRequest) {
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), std::optional<std::string>("\xff\xfe"),
        std::optional<std::string>("\xed\xa0\x80")}) {
    const ScopedEnv secret("KMS_HMAC_SECRET", value);
    auto result = fetch_session_key(slots_);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure().message(), "المتغير KMS_HMAC_SECRET غير مضبوط");
    EXPECT_EQ(result.failure().cause(), nullptr);
  }
  // Checked after the loop, so it covers all three values: the secret is read before a connection
  // is opened.
  EXPECT_EQ(server_->connections(), 0);
}

TEST_F(SessionKeyClient, SendsTheFingerprintAndStoresTheKey) {
  serve_key(signed_reply({kKeyB64, "v1", "2030-01-01T03:00:00+03:00"}));
  auto result = fetch_session_key(slots_);
  ASSERT_TRUE(result.ok()) << result.failure().message();
  EXPECT_EQ(result.value().key, key_of(kKeyB64));
  EXPECT_EQ(result.value().key_version, "v1");

  // Must be an ASSERT, since the next line indexes the list.
  ASSERT_EQ(server_->requests().size(), 1u);
  const FakeRequest request = server_->requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, kKeyPath);
  EXPECT_EQ(request.header("content-type"), "application/json");
  // Compared as exact text, so added spaces or another field in the JSON would fail here.
  EXPECT_EQ(request.body, "{\"fingerprint\":\"" + std::string(kms_client_id()) + "\"}");

  // +03:00 three hours after midnight is midnight UTC: the slot holds it, and on the test's
  // clock (exactly that instant) it has just expired.
  const auto current = slots_.copy_current();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->key_version, "v1");
  // copy_current still returns the entry, whereas get refuses it: an expiry equal to the present
  // instant already counts as expired. The fetch itself still handed the key to its caller.
  EXPECT_FALSE(slots_.get(std::nullopt));
}

// A variable that is set but empty differs from an unset one: it is used as a zero-length key. The
// reply is signed with the same empty secret, so the proof succeeds.
TEST_F(SessionKeyClient, EmptySecretIsAnEmptyHmacKey) {
  const ScopedEnv empty_secret("KMS_HMAC_SECRET", "");
  serve_key(signed_reply({}, ""));
  EXPECT_EQ(outer_failure(), "succeeded");
}

// The reply expires one second before the test's clock. The fetch accepts it all the same, but the
// slot cannot answer the next call, so the request count rises 1, 2, 3.
TEST_F(SessionKeyClient, ExpiredKeyIsFetchedAgainOnEachCall) {
  serve_key(signed_reply({kKeyB64, "v1", "2029-12-31T23:59:59Z"}));
  for (int call = 1; call <= 3; ++call) {
    ASSERT_EQ(outer_failure(), "succeeded");
    EXPECT_EQ(requests_to(kKeyPath), call);
  }
}

// The first call asks the server and fills the slot; the second is answered from there, which
// leaves the count at 1.
TEST_F(SessionKeyClient, UnexpiredFetchedKeyIsAnsweredFromTheSlot) {
  serve_key(signed_reply({}));
  ASSERT_EQ(outer_failure(), "succeeded");
  ASSERT_EQ(outer_failure(), "succeeded");
  EXPECT_EQ(requests_to(kKeyPath), 1);
}

struct StepCase {
  std::string label;
  int status;
  std::string body;
  std::string expected;
};

// Uses WithParamInterface and not TestWithParam because SessionKeyClient already derives from the
// gtest base class, which must not be inherited twice.
class SessionKeyFailures : public SessionKeyClient,
                           public ::testing::WithParamInterface<StepCase> {};

TEST_P(SessionKeyFailures, GiveTheTextOfTheirStepAndChangeNothing) {
  const StepCase& row = GetParam();
  store_current(kOtherKeyB64, "v0", kNowSeconds - 1);  // expired, so the client asks
  route("POST", kKeyPath, answer(row.status, "x", row.body));
  EXPECT_EQ(outer_failure(), row.expected);
  // A failed fetch must not replace the current entry, even an expired one. The dereference is
  // valid because the test stored an entry above.
  EXPECT_EQ(slots_.copy_current()->key_version, "v0");
}

// Default reply fields. The signature tests use it as the unaltered reply from which their changes
// start.
const KeyReplyFields kPlain{};

// Where a body is signed, the signature is valid, so the row fails at its own step and not at the
// proof: the 404 fails on its status despite a good body. A 204 passes the status check and then
// fails because there is nothing to read. "too_long" is one byte over the limit. The
// missing-offset row takes the end of its message from parse_rfc3339 itself, so it follows changes
// in that wording.
INSTANTIATE_TEST_SUITE_P(
    Table, SessionKeyFailures,
    ::testing::Values(StepCase{"not_found", 404, signed_reply(kPlain), "HTTP 404 Not Found"},
                      StepCase{"server_error", 500, "", "HTTP 500 Internal Server Error"},
                      StepCase{"no_content", 204, "", "قراءة استجابة المفتاح"},
                      StepCase{"not_json", 200, "<html>", "قراءة استجابة المفتاح"},
                      StepCase{"too_long", 200, std::string(kMaxSessionKeyReplyBytes + 1, ' '),
                               "قراءة استجابة المفتاح"},
                      StepCase{"missing_padding", 200,
                               signed_reply({"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8"}),
                               "فك base64 للمفتاح"},
                      StepCase{"no_offset", 200,
                               signed_reply({kKeyB64, "v1", "2030-06-01T00:00:00"}),
                               "تنسيق expires_at غير صالح: " +
                                   parse_rfc3339("2030-06-01T00:00:00").failure().message()},
                      StepCase{"thirtieth_of_february", 200,
                               signed_reply({kKeyB64, "v1", "2030-02-30T00:00:00Z"}),
                               "تنسيق expires_at غير صالح: day out of range"}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return row.param.label; });

TEST_F(SessionKeyClient, UnreachableServerFailsTheRequest) {
  point_at_refusing_port();
  auto result = fetch_session_key(slots_);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.failure().message(), "طلب مفتاح الجلسة");
  // Unlike a missing secret, a transport failure keeps its underlying reason as a cause beneath
  // the outer message.
  EXPECT_NE(result.failure().cause(), nullptr);
}

// Holds a function, so the reply and its signature are built when the test runs and not when the
// table is registered.
struct SignatureCase {
  std::string label;
  std::function<std::string()> reply;
};

class Signatures : public SessionKeyClient, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(Signatures, AnyChangeFailsTheProof) {
  serve_key(GetParam().reply());
  EXPECT_EQ(outer_failure(), "فشل تحقق توقيع المفتاح");
  // The slots start empty in this test, so an entry here would mean that an unproven key had been
  // stored.
  EXPECT_FALSE(slots_.copy_current());
}

// Signs the fields joined by "|" with the client id last. The id is not among the reply's fields,
// so the signature also ties the reply to this client.
std::string signature_of(const KeyReplyFields& fields) {
  return sign(kSecret, fields.key_b64 + "|" + fields.key_version + "|" + fields.expires_at + "|" +
                           std::string(kms_client_id()));
}

std::string upper(std::string text) {
  // The cast to unsigned char is required: std::toupper is undefined for negative values other
  // than EOF, and char may be signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The first three rows change one field but keep the signature made for kPlain. The next ones keep
// the fields and alter only the signature's text, so upper-case hex is refused even though it
// stands for the same bytes. The last is consistent in itself but made with a different secret.
INSTANTIATE_TEST_SUITE_P(
    Table, Signatures,
    ::testing::Values(
        SignatureCase{
            "key_changed",
            [] {
              return reply_with_signature({kOtherKeyB64, "v1", kLater}, signature_of(kPlain));
            }},
        SignatureCase{"version_changed",
                      [] {
                        return reply_with_signature({kKeyB64, "v2", kLater}, signature_of(kPlain));
                      }},
        SignatureCase{"expiry_changed",
                      [] {
                        return reply_with_signature({kKeyB64, "v1", "2030-06-01T00:00:01Z"},
                                                    signature_of(kPlain));
                      }},
        SignatureCase{"upper_case_hex",
                      [] { return reply_with_signature(kPlain, upper(signature_of(kPlain))); }},
        SignatureCase{"trailing_line_feed",
                      [] { return reply_with_signature(kPlain, signature_of(kPlain) + "\\n"); }},
        SignatureCase{"leading_space",
                      [] { return reply_with_signature(kPlain, " " + signature_of(kPlain)); }},
        SignatureCase{"truncated",
                      [] { return reply_with_signature(kPlain, signature_of(kPlain).substr(1)); }},
        SignatureCase{"empty", [] { return reply_with_signature(kPlain, ""); }},
        SignatureCase{"other_secret", [] { return signed_reply(kPlain, "another-secret"); }}),
    [](const ::testing::TestParamInfo<SignatureCase>& row) { return row.param.label; });

TEST(SessionKeySignature, MatchesAPublishedHmacVector) {
  // RFC 4231, test case 2.
  const std::string key = "Jefe";
  // Ties the HMAC to a result known from outside this code, which a test that signs and verifies
  // with the same function could not do. The output must be lower-case hex.
  EXPECT_EQ(
      hmac_sha256_hex(SecureBytes(reinterpret_cast<const unsigned char*>(key.data()), key.size()),
                      "what do ya want for nothing?"),
      "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(SessionKeySignature, SignedTextJoinsTheFieldsAsTheyCame) {
  // The padding sign and the inner space stay as they are, and "sig" is left out of the text.
  // Trimming or decoding a field before joining would break the proof.
  EXPECT_EQ(signed_text({"k=", "V 1", "2030-01-01T00:00:00Z", "sig"}, "client-00001"),
            "k=|V 1|2030-01-01T00:00:00Z|client-00001");
}

// An optional is needed because the empty text is valid and decodes to an empty string, which
// differs from being refused.
struct Base64Case {
  std::string text;
  std::optional<std::string> decoded;  // nullopt: refused
};

class StrictBase64 : public ::testing::TestWithParam<Base64Case> {};

TEST_P(StrictBase64, DecodesOnlyCanonicalPaddedText) {
  const Base64Case& row = GetParam();
  const auto result = decode_base64_strict(row.text);
  if (!row.decoded) {
    EXPECT_FALSE(result.ok()) << row.text;
    return;
  }
  ASSERT_TRUE(result.ok()) << row.text << ": " << result.failure().message();
  EXPECT_EQ(std::string(result.value().data(), result.value().data() + result.value().size()),
            *row.decoded);
}

// In "Zg==" the letter g is 32, binary 100000, whose four spare low bits are zero; h is 33, so
// "Zh==" would decode to the same byte with a spare bit set and is refused. Likewise "Zm8=" passes
// and "Zm9=" does not. Thus each byte string has just one accepted spelling. White space, data
// after the padding and the URL-safe "-" and "_" are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Table, StrictBase64,
    ::testing::Values(Base64Case{"", ""}, Base64Case{"Zg==", "f"}, Base64Case{"Zm8=", "fo"},
                      Base64Case{"Zm9v", "foo"}, Base64Case{"+/+/", "\xfb\xff\xbf"},
                      Base64Case{"Zg", std::nullopt}, Base64Case{"Zg=", std::nullopt},
                      Base64Case{"Zm8", std::nullopt},
                      Base64Case{"Zh==", std::nullopt},  // spare bits set
                      Base64Case{"Zm9=", std::nullopt},  // spare bits set
                      Base64Case{"Zg===", std::nullopt}, Base64Case{"Zg==Zg==", std::nullopt},
                      Base64Case{"Z===", std::nullopt}, Base64Case{"Zm 9v", std::nullopt},
                      Base64Case{"Zm9v\n", std::nullopt}, Base64Case{"-_-_", std::nullopt},
                      Base64Case{"Zm=v", std::nullopt}));

// The client does not check the length of the decoded key. A wrong length shows up later, when a
// cipher is built from it.
TEST_F(SessionKeyClient, SixteenByteKeyPassesHere) {
  serve_key(signed_reply({"AAECAwQFBgcICQoLDA0ODw==", "v1", kLater}));
  auto result = fetch_session_key(slots_);
  ASSERT_TRUE(result.ok()) << result.failure().message();
  EXPECT_EQ(result.value().key.size(), 16u);
}

struct ExpiryCase {
  std::string text;
  std::optional<UtcInstant> instant;  // nullopt: refused
};

class ExpiresAt : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(ExpiresAt, IsTheSameInstantInUtc) {
  const ExpiryCase& row = GetParam();
  const auto result = parse_expires_at(row.text);
  if (!row.instant) {
    ASSERT_FALSE(result.ok());
    // Only the prefix is checked, as the rest comes from the RFC 3339 reader. The reason is part
    // of this message, which is why no cause is expected.
    EXPECT_TRUE(result.failure().message().starts_with("تنسيق expires_at غير صالح: "))
        << result.failure().message();
    EXPECT_EQ(result.failure().cause(), nullptr);
    return;
  }
  ASSERT_TRUE(result.ok()) << row.text << ": " << result.failure().message();
  EXPECT_EQ(result.value(), *row.instant) << row.text;
}

constexpr std::int64_t kMidnight = kNowSeconds;  // 2030-01-01T00:00:00Z

INSTANTIATE_TEST_SUITE_P(
    Table, ExpiresAt,
    ::testing::Values(ExpiryCase{"2030-01-01T00:00:00Z", UtcInstant{kMidnight, 0}},
                      ExpiryCase{"2030-01-01T03:00:00+03:00", UtcInstant{kMidnight, 0}},
                      ExpiryCase{"2029-12-31T18:30:00-05:30", UtcInstant{kMidnight, 0}},
                      ExpiryCase{"2030-01-01T00:00:00-00:00", UtcInstant{kMidnight, 0}},
                      ExpiryCase{"2030-01-01t00:00:00z", UtcInstant{kMidnight, 0}},
                      ExpiryCase{"2030-01-01T00:00:00.25Z", UtcInstant{kMidnight, 250'000'000}},
                      ExpiryCase{"2029-12-31T23:59:60Z", UtcInstant{kMidnight, 0}},
                      ExpiryCase{"2029-12-31T23:59:60.5Z", UtcInstant{kMidnight, 500'000'000}},
                      ExpiryCase{"2030-01-01T00:00:00", std::nullopt},
                      ExpiryCase{"2030-02-30T00:00:00Z", std::nullopt},
                      ExpiryCase{"2030-01-01 00:00:00Z", std::nullopt},
                      ExpiryCase{" 2030-01-01T00:00:00Z", std::nullopt},
                      ExpiryCase{"", std::nullopt}));

// Rows sealed under the old key, for the rotation tests.
class Rotation : public SessionKeyClient {
 protected:
  // Seals a payload that contains the version, so a test can tell which row it opened. `version`
  // is only the row's label; the key is given separately, so rows with different labels can share
  // a key.
  std::int64_t seal_row(const std::string& version, const std::string& b64) {
    auto cipher = RecordCipher::create(key_of(b64));
    const Bytes payload = bytes_of("payload of " + version);
    auto sealed = cipher.value().seal(payload);
    auto connection = open_cache_db();
    EXPECT_TRUE(connection.ok());
    return insert_row(connection.value().get(), "/e", blob(sealed.value().cipher),
                      blob(sealed.value().nonce), text(version));
  }
  // Reads the stored values as they are, without decrypting, so that two snapshots can be
  // compared.
  std::vector<StoredRow> rows() {
    auto connection = open_raw(db_file_);
    return read_rows(connection.get());
  }
};

TEST_F(Rotation, NewVersionReencryptsTheRowsOfTheOldOne) {
  // Must come before the fetch: the rotation takes the old version and its key from the current
  // slot, and an expired entry still serves for that.
  store_current(kOtherKeyB64, "v0", kNowSeconds - 1);
  seal_row("v0", kOtherKeyB64);
  // Sealed with the same key as the "v0" row, so only its label can keep it out of the rotation.
  seal_row("older", kOtherKeyB64);
  serve_key(signed_reply({kKeyB64, "v1", kLater}));
  ASSERT_EQ(outer_failure(), "succeeded");

  const auto after = rows();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].key_version, text("v1"));
  auto cipher = RecordCipher::create(key_of(kKeyB64));
  // Opening with the new key proves that the row was really re-encrypted and not merely
  // relabelled. Note the order, nonce before ciphertext, the reverse of decrypt_cached_record.
  auto opened = cipher.value().open(after[0].nonce.bytes, after[0].cipher.bytes);
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(std::string(opened.value().data(), opened.value().data() + opened.value().size()),
            "payload of v0");
  // A version that was not current at the fetch stays as it was.
  EXPECT_EQ(after[1].key_version, text("older"));
}

// The key bytes change while the version does not. The version alone decides, so no row is
// touched.
TEST_F(Rotation, SameVersionLeavesTheDatabaseAlone) {
  store_current(kOtherKeyB64, "v1", kNowSeconds - 1);
  seal_row("v1", kOtherKeyB64);
  const auto before = rows();
  serve_key(signed_reply({kKeyB64, "v1", kLater}));
  ASSERT_EQ(outer_failure(), "succeeded");
  EXPECT_EQ(rows(), before);
}

// With no current entry there is no old key to open the rows with, so they stay as they are
// although their version differs from the new one.
TEST_F(Rotation, FirstFetchNeverReencrypts) {
  seal_row("v0", kOtherKeyB64);
  const auto before = rows();
  serve_key(signed_reply({kKeyB64, "v1", kLater}));
  ASSERT_EQ(outer_failure(), "succeeded");
  EXPECT_EQ(rows(), before);
}

TEST_F(Rotation, DatabaseThatCannotOpenDoesNotFailTheFetch) {
  store_current(kOtherKeyB64, "v0", kNowSeconds - 1);
  // Makes opening the database fail at the point of rotation, after the reply has been accepted.
  std::filesystem::create_directory(db_file_);  // a folder where the file should be
  serve_key(signed_reply({kKeyB64, "v1", kLater}));
  EXPECT_EQ(outer_failure(), "succeeded");
  // The new key becomes current even though no row could be re-encrypted.
  EXPECT_EQ(slots_.copy_current()->key_version, "v1");
  // The folder is still empty, which std::filesystem::remove requires.
  std::filesystem::remove(db_file_);
}

}  // namespace
}  // namespace zamlora::cache::testing
