// The session-key reply reader: one table of bodies and what each must give, and deep nesting
// read on a thread whose stack is far too small for a recursive reader.
#include "cache/session_key_reply.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>

namespace zamlora::cache {
namespace {

using namespace std::string_literals;

// The same four texts are spelled out again in reply_object, in kKb to kSg and in kValues. Change
// them together, or the cases that expect kReply fail.
const SessionKeyResponse kReply{"QUJDRA==", "v1", "2026-12-15T21:00:00Z", "0a1b"};

// The four fields of kReply as object members, with `extra` members after them.
std::string reply_object(const std::string& extra = "") {
  // `extra` is placed right before the closing brace and must bring its own leading comma. That
  // also lets a case pass a lone "," to get a trailing comma, or malformed text to spoil an
  // otherwise good body.
  return R"({"key_b64":"QUJDRA==","key_version":"v1","expires_at":"2026-12-15T21:00:00Z",)"
         R"("signature":"0a1b")" +
         extra + "}";
}

// Starts from a copy of kReply, so a case that uses it also checks that the other three fields
// came through unchanged.
SessionKeyResponse with_version(std::string version) {
  SessionKeyResponse reply = kReply;
  reply.key_version = std::move(version);
  return reply;
}

struct Case {
  // Becomes part of the test's name through test_name, which turns each character other than a
  // letter or digit into '_'. Names must still differ after that: "a b" and "a-b" would clash, and
  // GoogleTest refuses duplicate names.
  const char* name;
  // A std::string and not a C string, because the "NUL byte after" case needs a body with a zero
  // byte in it.
  std::string body;
  std::optional<SessionKeyResponse> expected;  // empty: the body must fail
};

// These pieces carry no commas or braces, so a case can reorder them, leave one out or swap one
// for a bad member. They must stay above kCases: objects with dynamic initialization in one source
// file are set up from top to bottom, and the table reads them while it is being built.
const std::string kKb = R"("key_b64":"QUJDRA==")";
const std::string kKv = R"("key_version":"v1")";
const std::string kEx = R"("expires_at":"2026-12-15T21:00:00Z")";
const std::string kSg = R"("signature":"0a1b")";
// Listed in the order the array form requires, without brackets, so that cases can add a fifth
// element or a trailing comma.
const std::string kValues = R"("QUJDRA==","v1","2026-12-15T21:00:00Z","0a1b")";

// Each failing body is meant to differ from a good one in a single respect, so that a failing test
// points at one rule. When adding a case, start from reply_object or the pieces above and change
// one thing.
const Case kCases[] = {
    // The object form, in any order.
    {"object", reply_object(), kReply},
    {"object reversed", "{" + kSg + "," + kEx + "," + kKv + "," + kKb + "}", kReply},
    {"object mixed", "{" + kEx + "," + kKb + "," + kSg + "," + kKv + "}", kReply},
    {"whitespace around and between",
     " \n\t\r{ " + kKb + " ,\n" + R"("key_version" :  "v1")" + "\t,\r\n" + kEx + "," + kSg +
         "\n}\n\t ",
     kReply},
    // The array form.
    {"array of four", "[" + kValues + "]", kReply},
    {"array with whitespace", "\n[ " + kValues + " ]\t", kReply},
    {"array of three", R"(["QUJDRA==","v1","2026-12-15T21:00:00Z"])", std::nullopt},
    {"array of five", "[" + kValues + R"(,"x"])", std::nullopt},
    {"array with comma after fourth", "[" + kValues + ",]", std::nullopt},
    {"array with a number", R"(["QUJDRA==",1,"2026-12-15T21:00:00Z","0a1b"])", std::nullopt},
    {"empty array", "[]", std::nullopt},
    // Field types.
    {"version as number", "{" + kKb + R"(,"key_version":3,)" + kEx + "," + kSg + "}", std::nullopt},
    {"version as null", "{" + kKb + R"(,"key_version":null,)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"version as true", "{" + kKb + R"(,"key_version":true,)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"version as array", "{" + kKb + R"(,"key_version":["v1"],)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"version as object", "{" + kKb + R"(,"key_version":{},)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"version as string 3", "{" + kKb + R"(,"key_version":"3",)" + kEx + "," + kSg + "}",
     with_version("3")},
    {"empty strings everywhere",
     R"({"key_b64":"","key_version":"","expires_at":"","signature":""})",
     SessionKeyResponse{"", "", "", ""}},
    // Unknown members.
    {"unknown object member dropped",
     reply_object(R"(,"extra":{"a":[1,-2.5e+3,0,1E9,[],{}],"b":true,"c":null,"d":false})"), kReply},
    {"unknown member twice", reply_object(R"(,"extra":1,"extra":[2])"), kReply},
    {"unknown member first", R"({"extra":"x",)" + kKb + "," + kKv + "," + kEx + "," + kSg + "}",
     kReply},
    {"key differing in case is unknown",
     R"({"Key_b64":"QUJDRA==",)" + kKv + "," + kEx + "," + kSg + "}", std::nullopt},
    {"key with trailing space is unknown",
     R"({"key_b64 ":"QUJDRA==",)" + kKv + "," + kEx + "," + kSg + "}", std::nullopt},
    {"escaped underscore in key",
     "{" + kKb + R"(,"key\u005fversion":"v1",)" + kEx + "," + kSg + "}", kReply},
    // Repeats and missing fields.
    {"expires_at twice with the same text", reply_object("," + kEx), std::nullopt},
    {"signature twice", reply_object(R"(,"signature":"other")"), std::nullopt},
    {"signature missing", "{" + kKb + "," + kKv + "," + kEx + "}", std::nullopt},
    {"empty object", "{}", std::nullopt},
    {"empty object with whitespace", "{ \n }", std::nullopt},
    // Commas and what may follow the value.
    {"comma after last member", reply_object(","), std::nullopt},
    {"missing comma between members", "{" + kKb + " " + kKv + "," + kEx + "," + kSg + "}",
     std::nullopt},
    {"missing colon", R"({"key_b64" "QUJDRA==",)" + kKv + "," + kEx + "," + kSg + "}",
     std::nullopt},
    {"non-string key", R"({1:"x",)" + kKb + "," + kKv + "," + kEx + "," + kSg + "}", std::nullopt},
    {"second object after", reply_object() + "{}", std::nullopt},
    {"letter after", reply_object() + "x", std::nullopt},
    {"NUL byte after", reply_object() + "\0"s, std::nullopt},
    {"form feed after", reply_object() + "\f", std::nullopt},
    {"form feed before", "\f" + reply_object(), std::nullopt},
    {"no-break space before", "\xC2\xA0" + reply_object(), std::nullopt},
    {"unterminated object", reply_object().substr(0, reply_object().size() - 1), std::nullopt},
    // The body as a whole.
    {"empty body", "", std::nullopt},
    {"whitespace only", " \n\t\r ", std::nullopt},
    {"byte-order mark first", "\xEF\xBB\xBF" + reply_object(), std::nullopt},
    {"top-level string", R"("QUJDRA==")", std::nullopt},
    {"top-level number", "12", std::nullopt},
    {"top-level null", "null", std::nullopt},
    {"top-level true", "true", std::nullopt},
    // Strings of the fields.
    {"escaped solidus", "{" + kKb + R"(,"key_version":"a\/b",)" + kEx + "," + kSg + "}",
     with_version("a/b")},
    {"escaped line feed", "{" + kKb + R"(,"key_version":"a\nb",)" + kEx + "," + kSg + "}",
     with_version("a\nb")},
    {"all simple escapes",
     "{" + kKb + R"(,"key_version":"\"\\\/\b\f\n\r\t",)" + kEx + "," + kSg + "}",
     with_version("\"\\/\b\f\n\r\t")},
    {"unicode escapes",
     "{" + kKb + R"(,"key_version":"\u00e9\u0645\uD83D\uDE00\u0000",)" + kEx + "," + kSg + "}",
     with_version("\xC3\xA9\xD9\x85\xF0\x9F\x98\x80\0"s)},
    {"raw UTF-8",
     "{" + kKb + ",\"key_version\":\"\xD9\x85\xE2\x82\xAC\xF0\x9F\x98\x80\"," + kEx + "," + kSg +
         "}",
     with_version("\xD9\x85\xE2\x82\xAC\xF0\x9F\x98\x80")},
    {"raw line feed in value", "{" + kKb + ",\"key_version\":\"a\nb\"," + kEx + "," + kSg + "}",
     std::nullopt},
    {"raw tab in value", "{" + kKb + ",\"key_version\":\"a\tb\"," + kEx + "," + kSg + "}",
     std::nullopt},
    {"invalid escape", "{" + kKb + R"(,"key_version":"a\x41",)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"short unicode escape", "{" + kKb + R"(,"key_version":"\u00e",)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"lone high surrogate", "{" + kKb + R"(,"key_version":"\ud800",)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"high surrogate then letter",
     "{" + kKb + R"(,"key_version":"\ud800\u0041",)" + kEx + "," + kSg + "}", std::nullopt},
    {"lone low surrogate", "{" + kKb + R"(,"key_version":"\udc00",)" + kEx + "," + kSg + "}",
     std::nullopt},
    {"invalid UTF-8 byte", "{" + kKb + ",\"key_version\":\"\xFF\"," + kEx + "," + kSg + "}",
     std::nullopt},
    {"overlong UTF-8", "{" + kKb + ",\"key_version\":\"\xC0\xAF\"," + kEx + "," + kSg + "}",
     std::nullopt},
    {"UTF-8 surrogate", "{" + kKb + ",\"key_version\":\"\xED\xA0\x80\"," + kEx + "," + kSg + "}",
     std::nullopt},
    {"UTF-8 above U+10FFFF",
     "{" + kKb + ",\"key_version\":\"\xF4\x90\x80\x80\"," + kEx + "," + kSg + "}", std::nullopt},
    {"truncated UTF-8", "{" + kKb + ",\"key_version\":\"\xE2\x82\"," + kEx + "," + kSg + "}",
     std::nullopt},
    {"invalid UTF-8 in an unknown key", reply_object(",\"\xFF\":1"), std::nullopt},
    {"lone surrogate in an unknown key", reply_object(R"(,"\ud800":1)"), std::nullopt},
    {"unterminated string", R"({"key_b64":"QUJD)", std::nullopt},
    // Strings inside skipped values: escapes checked, UTF-8 and surrogates not.
    {"lone surrogate in unknown value", reply_object(R"(,"extra":"\ud800")"), kReply},
    {"lone surrogates in nested unknown", reply_object(R"(,"extra":{"\udc00":["\ud800x"]})"),
     kReply},
    {"invalid UTF-8 in unknown value", reply_object(",\"extra\":[\"\xFF\xC0\xAF\xED\xA0\x80\"]"),
     kReply},
    {"invalid UTF-8 in nested key", reply_object(",\"extra\":{\"\xFF\":1}"), kReply},
    {"invalid escape in unknown value", reply_object(R"(,"extra":"\q")"), std::nullopt},
    {"raw control in unknown value", reply_object(",\"extra\":\"\x01\""), std::nullopt},
    // Malformed skipped values.
    {"leading zero", reply_object(R"(,"extra":01)"), std::nullopt},
    {"fraction without digits", reply_object(R"(,"extra":1.)"), std::nullopt},
    {"exponent without digits", reply_object(R"(,"extra":1e+)"), std::nullopt},
    {"bare minus", reply_object(R"(,"extra":-)"), std::nullopt},
    {"leading plus", reply_object(R"(,"extra":+1)"), std::nullopt},
    {"leading point", reply_object(R"(,"extra":.5)"), std::nullopt},
    {"upper-case literal", reply_object(R"(,"extra":True)"), std::nullopt},
    {"short literal", reply_object(R"(,"extra":nul)"), std::nullopt},
    {"comma after last element", reply_object(R"(,"extra":[1,])"), std::nullopt},
    {"comma after last nested member", reply_object(R"(,"extra":{"a":1,})"), std::nullopt},
    {"nested non-string key", reply_object(R"(,"extra":{a:1})"), std::nullopt},
    {"nested missing colon", reply_object(R"(,"extra":{"a" 1})"), std::nullopt},
    {"mismatched brackets", reply_object(R"(,"extra":[1})"), std::nullopt},
    {"missing value", reply_object(R"(,"extra":)"), std::nullopt},
    {"unclosed nested array", reply_object(R"(,"extra":[[1])"), std::nullopt},
};

// The fixture holds no state. It exists so that each row of kCases runs and is reported as a test
// of its own, and one wrong row does not hide the others.
class SessionKeyReplyCase : public ::testing::TestWithParam<Case> {};

TEST_P(SessionKeyReplyCase, ReadsOrFails) {
  const Case& c = GetParam();
  const Result<SessionKeyResponse> read = deserialize_session_key_response(c.body);
  // An empty `expected` stands for a body that must be refused. That is different from an expected
  // reply whose four fields are empty strings, which the reader has to accept.
  if (!c.expected) {
    // The streamed text is evaluated only when the assertion fails, so value() is called only on a
    // result that holds one. ASSERT, unlike EXPECT, also leaves the test here, which keeps
    // failure() below from being called on a successful result.
    ASSERT_FALSE(read.ok()) << "accepted: " << read.value().key_version;
    // The wording is left open, but a refusal must say something.
    EXPECT_FALSE(read.failure().message().empty());
    return;
  }
  // Stops before value() is used on a failed read; the reader's own message then explains the
  // failure.
  ASSERT_TRUE(read.ok()) << read.failure().message();
  // Compares the whole reply, so a text that landed in the wrong field fails the case too.
  EXPECT_EQ(read.value(), *c.expected);
}

// The case's description as a test name.
std::string test_name(const ::testing::TestParamInfo<Case>& param) {
  std::string name;
  for (const char c : std::string(param.param.name)) {
    // "array of four" becomes "array_of_four". The cast matters because std::isalnum is undefined
    // for negative values, which a plain char can hold.
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

// ValuesIn supplies one parameter per table row, so a new row in kCases becomes a test without
// further registration.
INSTANTIATE_TEST_SUITE_P(Table, SessionKeyReplyCase, ::testing::ValuesIn(kCases), test_name);

// A body padded with an unknown string member to exactly `size` bytes.
std::string reply_of_size(std::size_t size) {
  // Measures the body with an empty pad first, so the filler makes up exactly the difference. The
  // frame is 105 bytes, so a size of 65536 takes 65431 'x' characters. `size` must not be below
  // the frame's length, or the unsigned subtraction wraps round to a huge count.
  const std::string frame = reply_object(R"(,"pad":"")");
  return reply_object(R"(,"pad":")" + std::string(size - frame.size(), 'x') + "\"");
}

TEST(SessionKeyReply, BodyIsBoundedTo64KiB) {
  const std::string at_bound = reply_of_size(kMaxSessionKeyReplyBytes);
  // Pins the constant to 65536 as well as the behaviour, so a changed bound shows up here even if
  // the reader follows it consistently.
  ASSERT_EQ(at_bound.size(), 65536U);
  EXPECT_TRUE(deserialize_session_key_response(at_bound).ok());
  // One byte more than the body accepted above. Both are well formed and differ only in the length
  // of the pad, so size alone decides.
  EXPECT_FALSE(deserialize_session_key_response(reply_of_size(65537)).ok());
}

// Runs `work` on a thread with a 64 KiB stack.
void run_on_small_stack(const std::function<void()>& work) {
  // The ASSERT macros in this helper return from the helper only, not from the test that called
  // it. A caller must therefore check for itself that `work` has run.
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  // The size has to be set before the thread is created. The call fails if the platform's minimum
  // thread stack is larger than 64 KiB, and the assertion reports that instead of running with
  // another size.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 64 * 1024), 0);
  pthread_t thread;
  // pthread_create takes a plain function pointer, so the lambda captures nothing and receives
  // `work` through the void pointer. The const_cast is needed only for that parameter's type; the
  // lambda casts back to const before calling.
  const int created = pthread_create(
      &thread, &attributes,
      [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
      },
      const_cast<std::function<void()>*>(&work));
  // The attributes are no longer needed once the thread exists. The result of the creation is
  // checked only afterwards, so they are released when creation fails as well.
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(created, 0);
  // `work` and the locals it captures by reference belong to the caller, so the thread must end
  // before this returns. The join also makes the thread's writes visible to the caller.
  pthread_join(thread, nullptr);
}

TEST(SessionKeyReply, DeepNestingInUnknownMemberIsSkippedWithoutRecursion) {
  // 32,000 open and 32,000 closing brackets: about 64,000 bytes, within the body bound.
  constexpr std::size_t kDepth = 32000;
  // The body comes to 64,122 bytes: 96 for the plain reply, 8 for the key, 18 for the innermost
  // object and 64,000 brackets. A 64 KiB stack leaves about two bytes per level, so a reader that
  // called itself for each bracket would overflow it. The object in the middle makes the reader
  // switch between arrays and objects at full depth.
  const std::string nested = reply_object(",\"deep\":" + std::string(kDepth, '[') +
                                          R"({"a":{"b":[0,{}]}})" + std::string(kDepth, ']'));
  ASSERT_LE(nested.size(), kMaxSessionKeyReplyBytes);
  // 60,000 brackets that never close.
  const std::string unclosed = reply_object(",\"deep\":" + std::string(60000, '['));
  // Keeps the size bound from being the reason for the refusal: at 60,104 bytes the body is within
  // it, and what is wrong is that a closing brace follows 60,000 open arrays.
  ASSERT_LE(unclosed.size(), kMaxSessionKeyReplyBytes);

  // Both stay empty until the thread assigns them, which is how the test can tell a read that
  // failed from one that never took place.
  std::optional<Result<SessionKeyResponse>> nested_read;
  std::optional<Result<SessionKeyResponse>> unclosed_read;
  // Capturing by reference is fine here because run_on_small_stack joins the thread before it
  // returns.
  run_on_small_stack([&] {
    nested_read = deserialize_session_key_response(nested);
    unclosed_read = deserialize_session_key_response(unclosed);
  });
  // Needed because a failed assertion in run_on_small_stack does not end this test; without it an
  // empty optional would be dereferenced.
  ASSERT_TRUE(nested_read.has_value());
  ASSERT_TRUE(nested_read->ok()) << nested_read->failure().message();
  // The skipped member must leave no trace in the four fields.
  EXPECT_EQ(nested_read->value(), kReply);
  ASSERT_TRUE(unclosed_read.has_value());
  EXPECT_FALSE(unclosed_read->ok());
}

}  // namespace
}  // namespace zamlora::cache
