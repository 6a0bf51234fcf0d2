// fetch_and_cache against the fake server: the row it stores, the addresses it requests and
// refuses, and the text of every failing step in the order the steps run.
#include "cache/fetch_command.h"

#include <gtest/gtest.h>

#include <chrono>

#include "cache/base64_key.h"
#include "cache/cache_commands.h"
#include "cache/cache_db.h"
#include "cache/record_cipher.h"
#include "network_fixture.h"

namespace zamlora::cache::testing {

using net::testing::NetworkTestSettings;
namespace {

// Requests to this target show whether a run got as far as asking for the key.
constexpr const char* kKeyPath = "/api/v1/kms/session-key";

// Runs the command with the fixture's own key slots, then checks three sides of the result: the
// returned text, the rows read over a separate connection, and the requests that the fake server
// recorded.
class FetchAndCache : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // Every test starts with a valid key on offer, so a test about another step needs to route
    // only its content; tests of the key step replace this reply or the environment.
    serve_key(signed_reply({kKeyB64, "v1", kLater}));
  }
  // Folds success and failure into one string, so that a failed comparison shows the command's
  // actual text.
  std::string run(const std::string& api_path) {
    auto result = run_fetch_and_cache(api_path, slots_);
    return result.ok() ? result.value() : result.failure().message();
  }
  std::vector<StoredRow> rows() {
    // A run that stops before the database step may leave no file, and a test may put a directory
    // there; both count as no rows.
    if (!std::filesystem::is_regular_file(db_file_)) return {};
    auto connection = open_raw(db_file_);
    return read_rows(connection.get());
  }
  // Builds its cipher from the key the server hands out, not from the slots, so opening a row also
  // proves which key sealed it. The text is built from a pointer range, which keeps zero bytes.
  static std::string opened(const StoredRow& row) {
    auto cipher = RecordCipher::create(decode_base64_strict(kKeyB64).value());
    auto plain = cipher.value().open(row.nonce.bytes, row.cipher.bytes);
    EXPECT_TRUE(plain.ok());
    return plain.ok()
               ? std::string(plain.value().data(), plain.value().data() + plain.value().size())
               : "";
  }
};

TEST_F(FetchAndCache, StoresTheBodySealedUnderTheSessionKey) {
  route("GET", "/v1/lesson", answer(200, "OK", "درس أول", {{"Content-Type", "text/plain"}}));
  EXPECT_EQ(run("/v1/lesson"), "تم الجلب والحفظ بنجاح");
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].endpoint, text("/v1/lesson"));
  EXPECT_EQ(stored[0].key_version, text("v1"));
  // An SQLite column can hold a value of another type than declared, so the type is checked
  // besides the length.
  EXPECT_EQ(stored[0].nonce.type, SQLITE_BLOB);
  EXPECT_EQ(stored[0].nonce.bytes.size(), kRecordNonceSize);
  EXPECT_EQ(stored[0].cipher.type, SQLITE_BLOB);
  EXPECT_EQ(opened(stored[0]), "درس أول");
  // The content GET carries no header of the command's own; the key is asked for after it.
  const auto requests = server_->requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/v1/lesson");
  EXPECT_EQ(requests[0].headers.size(), 2u);  // host, accept
  EXPECT_EQ(requests[1].target, kKeyPath);
}

TEST_F(FetchAndCache, TwoCallsLeaveTwoRowsWithTheirOwnNonces) {
  route("GET", "/same", answer(200, "OK", "x"));
  ASSERT_EQ(run("/same"), "تم الجلب والحفظ بنجاح");
  ASSERT_EQ(run("/same"), "تم الجلب والحفظ بنجاح");
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 2u);
  // Both rows hold the same body under the same key, so only a fresh nonce for each sealing keeps
  // their ciphertexts apart.
  EXPECT_NE(stored[0].nonce, stored[1].nonce);
  EXPECT_EQ(requests_to(kKeyPath), 1);  // the second call found the key in the slot
}

TEST_F(FetchAndCache, EmptyBodiesAreStoredAsTheTagAlone) {
  route("GET", "/empty", answer(200, "OK", ""));
  // A 204 lies within the two hundreds, so it is stored like a 200 with an empty body.
  route("GET", "/none", answer(204, "No Content"));
  ASSERT_EQ(run("/empty"), "تم الجلب والحفظ بنجاح");
  ASSERT_EQ(run("/none"), "تم الجلب والحفظ بنجاح");
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 2u);
  // The sealed form is as long as the text plus the tag; with no text, the tag's length is all
  // that remains.
  EXPECT_EQ(stored[0].cipher.bytes.size(), kRecordTagSize);
  EXPECT_EQ(stored[1].cipher.bytes.size(), kRecordTagSize);
}

TEST_F(FetchAndCache, MalformedUtf8BecomesReplacementCharacters) {
  // The literal is split because b is a hex digit: written together, \xffb would be read as a
  // single escape.
  route("GET", "/bytes",
        answer(200, "OK",
               "a\xff"
               "b"));
  ASSERT_EQ(run("/bytes"), "تم الجلب والحفظ بنجاح");
  // EF BF BD is U+FFFD in UTF-8: the one bad byte becomes one replacement character and its
  // neighbours survive.
  EXPECT_EQ(opened(rows().at(0)),
            "a\xEF\xBF\xBD"
            "b");
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
// Without a content_type the reply carries no such header.
struct DecodingCase {
  std::string label;
  std::string body;
  std::optional<std::string> content_type;
  std::string stored;
};

class BodyDecoding : public FetchAndCache, public ::testing::WithParamInterface<DecodingCase> {};

// The table fixes the precedence: a byte order mark beats the charset, the charset beats the UTF-8
// default, and the mark itself is not stored. Without a charset, D3 E1 C7 E3 are four lead bytes
// that lack their continuation bytes, hence four replacement characters.
TEST_P(BodyDecoding, StoresTheUtf8OfTheDecodedText) {
  const DecodingCase& row = GetParam();
  std::vector<std::pair<std::string, std::string>> headers;
  if (row.content_type) headers.emplace_back("Content-Type", *row.content_type);
  route("GET", "/text", answer(200, "OK", row.body, headers));
  ASSERT_EQ(run("/text"), "تم الجلب والحفظ بنجاح");
  EXPECT_EQ(opened(rows().at(0)), row.stored);
}

// "سلام" in windows-1256 is D3 E1 C7 E3; in UTF-16LE 33 06 44 06 27 06 45 06.
INSTANTIATE_TEST_SUITE_P(
    Table, BodyDecoding,
    ::testing::Values(DecodingCase{"windows_1256_by_charset", "\xD3\xE1\xC7\xE3",
                                   "text/plain; charset=windows-1256", "سلام"},
                      DecodingCase{"same_bytes_without_charset", "\xD3\xE1\xC7\xE3", std::nullopt,
                                   "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      DecodingCase{"utf16le_mark_wins_over_charset",
                                   std::string("\xFF\xFE\x33\x06\x44\x06\x27\x06\x45\x06", 10),
                                   "text/plain; charset=windows-1256", "سلام"},
                      DecodingCase{"utf8_mark_dropped", "\xEF\xBB\xBFok", std::nullopt, "ok"}),
    [](const ::testing::TestParamInfo<DecodingCase>& row) { return row.param.label; });

TEST_F(FetchAndCache, FollowsARedirectAndTestsTheLastStatus) {
  route("GET", "/moved", answer(301, "Moved Permanently", "", {{"Location", "/here"}}));
  route("GET", "/here", answer(200, "OK", "arrived"));
  ASSERT_EQ(run("/moved"), "تم الجلب والحفظ بنجاح");
  // The row is filed under the path that was asked for, not under the address the redirect led to.
  EXPECT_EQ(rows().at(0).endpoint, text("/moved"));
  EXPECT_EQ(opened(rows().at(0)), "arrived");
}

struct AddressCase {
  std::string label;
  std::string api_path;
  std::string target;  // what the server receives
};

class RequestedAddresses : public FetchAndCache,
                           public ::testing::WithParamInterface<AddressCase> {};

// Only the encoded target is routed, while the stored endpoint must equal the raw argument. Each
// Arabic letter is two bytes in UTF-8, so the four letters of the example give eight escapes. CR
// and LF must be escaped, or they would end the request line early.
TEST_P(RequestedAddresses, AreTheBaseFollowedByThePathPercentEncoded) {
  const AddressCase& row = GetParam();
  route("GET", row.target, answer(200, "OK", "ok"));
  ASSERT_EQ(run(row.api_path), "تم الجلب والحفظ بنجاح");
  EXPECT_EQ(server_->requests().at(0).target, row.target);
  EXPECT_EQ(rows().at(0).endpoint, text(row.api_path));  // stored as it came
}

INSTANTIATE_TEST_SUITE_P(
    Table, RequestedAddresses,
    ::testing::Values(AddressCase{"empty_is_the_root", "", "/"},
                      AddressCase{"query_on_the_root", "?lesson=3", "/?lesson=3"},
                      AddressCase{"space", "/a b", "/a%20b"},
                      AddressCase{"arabic", "/عربي", "/%D8%B9%D8%B1%D8%A8%D9%8A"},
                      AddressCase{"cr_lf", "/x\r\ny", "/x%0D%0Ay"}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return row.param.label; });

// Appended to the base as plain text, these would change the authority and not the path: "@" turns
// the base's host into user information, ".other.test" lengthens the host name, ":8443" brings in
// a port, and "foo" runs straight on from what precedes it.
class RefusedAddresses : public FetchAndCache, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedAddresses, FailBeforeAnyRequest) {
  EXPECT_EQ(run(GetParam()), "طلب HTTP");
  // Counting connections is stricter than counting requests: it also rules out one that was opened
  // and then dropped.
  EXPECT_EQ(server_->connections(), 0);
  EXPECT_TRUE(rows().empty());
}

// No name generator is given, since these strings hold characters that a test name may not have;
// the cases are numbered instead.
INSTANTIATE_TEST_SUITE_P(Table, RefusedAddresses,
                         ::testing::Values("@other.test/x", ".other.test", ":8443/x", "foo"));

// Each step's failure in the order the steps run; nothing is stored by any of them.
class FailingSteps : public FetchAndCache {};

TEST_F(FailingSteps, GetToAServerThatIsGone) {
  point_at_refusing_port();
  EXPECT_EQ(run("/x"), "طلب HTTP");
  EXPECT_TRUE(rows().empty());
}

TEST_F(FailingSteps, GetToAServerThatNeverAnswers) {
  route("GET", "/silent", silence());
  // Starts from the settings that reach this server and shortens only the wait for headers, so the
  // failure can be put down to that deadline.
  NetworkTestSettings settings = settings_for(*server_);
  settings.headers_deadline = std::chrono::milliseconds(300);
  apply(settings);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(run("/silent"), "طلب HTTP");
  // Well short of the 30-second default, with room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
  // The key is asked for only after the content has arrived, so a failed GET must not cause a key
  // request.
  EXPECT_EQ(requests_to(kKeyPath), 0);
}

TEST_F(FailingSteps, GetThroughAnEleventhRedirect) {
  // Builds a chain of eleven hops, /r11 to /r10 and so on down to /r0. The last hop has to be
  // refused, and the run ends with the request's error text, not with an HTTP 302 status.
  for (int n = 11; n > 0; --n) {
    route("GET", "/r" + std::to_string(n),
          answer(302, "Found", "", {{"Location", "/r" + std::to_string(n - 1)}}));
  }
  route("GET", "/r0", answer(200, "OK", "never"));
  EXPECT_EQ(run("/r11"), "طلب HTTP");
}

TEST_F(FailingSteps, StatusOutsideTwoHundreds) {
  // The odd reason phrase shows that the error text takes the standard phrase for the code and not
  // the server's words.
  route("GET", "/missing", answer(404, "Gone Fishing", "sorry"));
  EXPECT_EQ(run("/missing"), "HTTP 404 Not Found");
  EXPECT_EQ(requests_to(kKeyPath), 0);
  EXPECT_TRUE(rows().empty());
}

TEST_F(FailingSteps, BodyThatStalls) {
  // The headers and five of the ten bytes arrive, so the request step succeeds and the failure
  // carries the text of the reading step.
  route("GET", "/slow", stalled_body("0123456789"));
  NetworkTestSettings settings = settings_for(*server_);
  settings.body_deadline = std::chrono::milliseconds(300);
  apply(settings);
  EXPECT_EQ(run("/slow"), "قراءة الاستجابة");
  EXPECT_EQ(requests_to(kKeyPath), 0);
}

TEST_F(FailingSteps, SessionKeyPassesItsOwnText) {
  route("GET", "/x", answer(200, "OK", "x"));
  const ScopedEnv no_secret("KMS_HMAC_SECRET", std::nullopt);
  // The key step's message comes through unchanged, with no step name in front.
  EXPECT_EQ(run("/x"), "المتغير KMS_HMAC_SECRET غير مضبوط");
  EXPECT_TRUE(rows().empty());
}

TEST_F(FailingSteps, KeyOfTheWrongLengthFailsTheCipherOnEveryCall) {
  route("GET", "/x", answer(200, "OK", "x"));
  // This is well-formed Base64: 24 characters with two of padding give 18 - 2 = 16 bytes. Decoding
  // therefore succeeds and the length is first refused when the cipher is built. The second call
  // must fail alike, wherever its key comes from.
  serve_key(signed_reply({"AAECAwQFBgcICQoLDA0ODw==", "v1", kLater}));
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(run("/x"), "بناء cipher: invalid key length 16, expected 32 bytes");
  }
  EXPECT_TRUE(rows().empty());
}

TEST_F(FailingSteps, DatabaseThatCannotOpenPassesItsOwnText) {
  route("GET", "/x", answer(200, "OK", "x"));
  // A directory in the file's place makes the open fail after the content and the key were
  // obtained.
  std::filesystem::create_directory(db_file_);
  // The expected text is taken from open_cache_db itself, so the test does not depend on its
  // wording.
  const std::string expected = open_cache_db().failure().message();
  EXPECT_EQ(run("/x"), expected);
  EXPECT_TRUE(slots_.copy_current());  // the key was obtained before
  std::filesystem::remove(db_file_);
}

TEST_F(FailingSteps, InsertThatFails) {
  route("GET", "/x", answer(200, "OK", "x"));
  {
    // Opening through the product's own function creates the table that the trigger needs. The
    // block ends this connection before the run opens its own.
    auto connection = open_cache_db();
    ASSERT_TRUE(connection.ok());
    run_sql(connection.value().get(),
            "CREATE TRIGGER refuse BEFORE INSERT ON encrypted_records "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  // The trigger aborts only the INSERT, so all earlier steps succeed; its own text, 'refused',
  // does not reach the answer.
  EXPECT_EQ(run("/x"), "حفظ البيانات المشفرة");
  EXPECT_TRUE(rows().empty());
}

TEST_F(FetchAndCache, CommandGivesTheSuccessTextOrTheOutermostFailure) {
  // Through the command entry point and the process-wide slots.
  route("GET", "/x", answer(200, "OK", "x"));
  // This address is refused before any request, so the failure does not depend on what the
  // process-wide slots hold. For the same reason the test counts no key requests: another test may
  // have filled those slots.
  const auto refused = fetch_and_cache("foo");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().message(), "طلب HTTP");
  const auto stored = fetch_and_cache("/x");
  ASSERT_TRUE(stored.ok()) << stored.failure().message();
  EXPECT_EQ(stored.value(), "تم الجلب والحفظ بنجاح");
}

}  // namespace
}  // namespace zamlora::cache::testing
