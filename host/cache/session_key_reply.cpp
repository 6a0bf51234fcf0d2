// A small strict JSON scanner for the session-key reply. General JSON libraries accept things
// this reply must refuse (repeated names, a byte-order mark) and refuse things it must accept
// (invalid UTF-8 in skipped values), so the reply's grammar is scanned here directly. Skipped
// values are walked with a stack of open brackets in memory, never by recursion.
#include "cache/session_key_reply.h"

#include <array>
#include <cstdint>
#include <string>

#include "text/utf8.h"

namespace zamlora::cache {
namespace {

// The position of a name here is its index into the fields and seen arrays of read_object, so the
// three must keep the same order.
constexpr std::array<std::string_view, 4> kFieldNames = {"key_b64", "key_version", "expires_at",
                                                         "signature"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything but a hex digit, which read_hex4 takes as a broken escape.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Picks the shortest UTF-8 form for the code point. U+00E9 takes the two-byte branch: 0xE9 >> 6 is
// 3, giving 0xC3, and the low six bits 0x29 give 0xA9. The caller has already refused lone
// surrogates and its pairs reach at most 0x10FFFF, so four bytes are enough.
void append_utf8(std::string& out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// A cursor that moves forward once over the body. Methods that can fail return false after fail()
// has recorded the reason, and their callers return false at once, so the first fault is the one
// reported. The body is viewed, not copied, and must outlive the scanner.
class Scanner {
 public:
  explicit Scanner(std::string_view body) : in_(body) {}

  // On failure the partly filled reply is dropped, and the message joins the reason with the
  // offset saved by fail().
  Result<SessionKeyResponse> read() {
    SessionKeyResponse reply;
    if (read_reply(reply)) return reply;
    return Failure(error_ + " at byte offset " + std::to_string(error_at_));
  }

 private:
  bool read_reply(SessionKeyResponse& reply) {
    // Checked before anything is scanned, which also bounds the bracket stack in skip_value.
    if (in_.size() > kMaxSessionKeyReplyBytes) {
      return fail("reply body is longer than " + std::to_string(kMaxSessionKeyReplyBytes) +
                  " bytes");
    }
    if (in_.starts_with("\xEF\xBB\xBF")) return fail("reply body begins with a byte-order mark");
    skip_whitespace();
    if (at_end()) return fail("reply body holds no JSON value");
    bool read = false;
    if (peek() == '{') {
      read = read_object(reply);
    } else if (peek() == '[') {
      read = read_array(reply);
    } else {
      return fail("reply is not a JSON object or array");
    }
    if (!read) return false;
    // Trailing whitespace is allowed, but a second value or stray text after the first one fails
    // the whole reply.
    skip_whitespace();
    if (!at_end()) return fail("unexpected data after the JSON value");
    return true;
  }

  bool read_object(SessionKeyResponse& reply) {
    // Same order as kFieldNames, so one index finds both the name and the string to fill.
    const std::array<std::string*, 4> fields = {&reply.key_b64, &reply.key_version,
                                                &reply.expires_at, &reply.signature};
    std::array<bool, 4> seen{};
    ++pos_;
    skip_whitespace();
    // An empty object skips the member loop and then fails below because key_b64 is missing.
    if (!at_end() && peek() == '}') {
      ++pos_;
    } else {
      while (true) {
        skip_whitespace();
        if (at_end() || peek() != '"') return fail("expected a member name");
        std::string name;
        if (!scan_string(&name)) return false;
        skip_whitespace();
        if (!expect(':')) return false;
        skip_whitespace();
        std::size_t field = 0;
        while (field < kFieldNames.size() && kFieldNames[field] != name) ++field;
        // An index equal to the size means the name is unknown. Such a member's value is checked
        // and dropped, and its name may repeat.
        if (field < kFieldNames.size()) {
          if (seen[field]) return fail("member " + name + " occurs twice");
          seen[field] = true;
          if (at_end() || peek() != '"') return fail("member " + name + " is not a string");
          if (!scan_string(fields[field])) return false;
        } else if (!skip_value()) {
          return false;
        }
        skip_whitespace();
        if (at_end()) return fail("unterminated object");
        if (peek() == ',') {
          ++pos_;
          // Back at the top a quote is required, so a comma right before the closing brace fails
          // with "expected a member name".
          continue;
        }
        if (!expect('}')) return false;
        break;
      }
    }
    // Reports the first missing field in kFieldNames order, whatever order the members came in.
    for (std::size_t field = 0; field < kFieldNames.size(); ++field) {
      if (!seen[field]) return fail("member " + std::string(kFieldNames[field]) + " is missing");
    }
    return true;
  }

  // Reads exactly four strings, by position: key_b64, key_version, expires_at, signature. A
  // shorter array fails at the missing comma and a longer one at the closing bracket.
  bool read_array(SessionKeyResponse& reply) {
    const std::array<std::string*, 4> fields = {&reply.key_b64, &reply.key_version,
                                                &reply.expires_at, &reply.signature};
    ++pos_;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      skip_whitespace();
      if (at_end() || peek() != '"') return fail("expected a string as array element");
      if (!scan_string(fields[i])) return false;
      skip_whitespace();
      if (i + 1 < fields.size() && !expect(',')) return false;
    }
    return expect(']');
  }

  // Checks one value of any kind and drops it.
  bool skip_value() {
    // Takes the place of recursion, so deep nesting costs one byte a level instead of call stack.
    // For [1,{"a":2}] it holds "[", then "[{" while 2 is read, then shrinks back to empty, where
    // the value is complete.
    std::string open;  // one byte for each open '[' or '{'
    while (true) {
      // A value begins here.
      skip_whitespace();
      if (at_end()) return fail("expected a value");
      const char c = peek();
      if (c == '[' || c == '{') {
        ++pos_;
        skip_whitespace();
        // An empty container is a finished value and is not pushed. Testing for it just after the
        // opening bracket is what keeps "[1,]" an error: after a comma a value is required, and
        // ']' does not begin one.
        if (!at_end() && peek() == (c == '[' ? ']' : '}')) {
          ++pos_;
        } else {
          open.push_back(c);
          // In an object the name and colon must be consumed first, because the outer loop expects
          // to stand at a value.
          if (c == '{' && !skip_member_name()) return false;
          continue;
        }
      } else if (c == '"') {
        if (!scan_string(nullptr)) return false;
      } else if (c == '-' || is_digit(c)) {
        if (!skip_number()) return false;
      } else if (!skip_literal()) {
        return false;
      }
      // A value has ended: close what it ends, until a comma starts the next one.
      while (true) {
        // Tested before looking at the next character: with nothing open, a following comma or
        // bracket belongs to the caller.
        if (open.empty()) return true;
        skip_whitespace();
        const bool in_object = open.back() == '{';
        if (!at_end() && peek() == (in_object ? '}' : ']')) {
          ++pos_;
          open.pop_back();
          // Closing a container ends a value of the container around it, so the same checks run
          // again one level up.
          continue;
        }
        if (at_end() || peek() != ',') {
          return fail(in_object ? "expected ',' or '}'" : "expected ',' or ']'");
        }
        ++pos_;
        if (in_object && !skip_member_name()) return false;
        // Leaves the inner loop, and the outer one reads the value after the comma.
        break;
      }
    }
  }

  // A name inside a skipped object and its colon.
  bool skip_member_name() {
    skip_whitespace();
    if (at_end() || peek() != '"') return fail("expected a member name");
    if (!scan_string(nullptr)) return false;
    skip_whitespace();
    return expect(':');
  }

  // Looks at the prefix alone. In "nullx" the x is left over, and the caller refuses it because it
  // is no comma or closing bracket.
  bool skip_literal() {
    for (const std::string_view literal : {"true", "false", "null"}) {
      if (in_.substr(pos_).starts_with(literal)) {
        pos_ += literal.size();
        return true;
      }
    }
    return fail("expected a value");
  }

  // The caller has seen '-' or a digit, so the first peek is in range.
  bool skip_number() {
    if (peek() == '-') ++pos_;
    if (at_end() || !is_digit(peek())) return fail("expected a digit in number");
    // A leading zero stands alone: in "01" the scan stops after the 0 and the caller fails on the
    // 1.
    if (peek() == '0') {
      ++pos_;
    } else {
      skip_digits();
    }
    if (!at_end() && peek() == '.') {
      ++pos_;
      if (at_end() || !is_digit(peek())) return fail("expected a digit after the decimal point");
      skip_digits();
    }
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      ++pos_;
      if (!at_end() && (peek() == '+' || peek() == '-')) ++pos_;
      if (at_end() || !is_digit(peek())) return fail("expected a digit in the exponent");
      skip_digits();
    }
    return true;
  }

  void skip_digits() {
    while (!at_end() && is_digit(peek())) ++pos_;
  }

  // Scans a string at its opening quote. With `out`, the string is decoded into it and must be
  // valid UTF-8 with paired surrogate escapes; without, only its escapes and controls are checked.
  bool scan_string(std::string* out) {
    ++pos_;
    while (true) {
      if (at_end()) return fail("unterminated string");
      // Made unsigned so that bytes from 0x80 up do not turn negative on platforms with signed
      // char and pass for control characters.
      const auto c = static_cast<unsigned char>(peek());
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("control character in string");
      if (c == '\\') {
        if (!scan_escape(out)) return false;
      } else if (c < 0x80 || out == nullptr) {
        if (out != nullptr) out->push_back(static_cast<char>(c));
        ++pos_;
      } else if (!take_utf8_sequence(*out)) {
        return false;
      }
    }
  }

  // Starts at the backslash and ends just past the escape, including both halves of a surrogate
  // pair when decoding.
  bool scan_escape(std::string* out) {
    ++pos_;
    if (at_end()) return fail("unterminated string");
    const char kind = peek();
    char plain = 0;
    switch (kind) {
      case '"':
        plain = '"';
        break;
      case '\\':
        plain = '\\';
        break;
      case '/':
        plain = '/';
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u':
        break;
      default:
        return fail("invalid escape in string");
    }
    ++pos_;
    if (kind != 'u') {
      if (out != nullptr) out->push_back(plain);
      return true;
    }
    std::uint32_t unit = 0;
    if (!read_hex4(unit)) return false;
    // A skipped string needs just its four hex digits. The halves of a pair are then scanned as
    // two separate escapes, and pairing is not checked.
    if (out == nullptr) return true;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("low surrogate escape without a high one");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (!in_.substr(pos_).starts_with("\\u")) {
        return fail("high surrogate escape without a low one");
      }
      pos_ += 2;
      std::uint32_t low = 0;
      if (!read_hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return fail("high surrogate escape without a low one");
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(*out, unit);
    return true;
  }

  bool read_hex4(std::uint32_t& unit) {
    // One length check covers the four peeks below. pos_ does not pass the end of the input, so
    // the subtraction cannot wrap.
    if (in_.size() - pos_ < 4) return fail("unterminated \\u escape");
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hex_value(peek());
      if (digit < 0) return fail("invalid \\u escape");
      // Shifts in one hex digit per step: 00e9 goes 0, 0, 14, 14 * 16 + 9 = 233.
      unit = unit * 16 + static_cast<std::uint32_t>(digit);
      ++pos_;
    }
    return true;
  }

  // Copies one well-formed UTF-8 sequence that starts with a byte of 0x80 or above.
  bool take_utf8_sequence(std::string& out) {
    std::size_t bad = 0;
    const std::size_t length = text::utf8_sequence_length(in_.substr(pos_), bad);
    // A length of zero means the bytes here are not well-formed. The position has not moved, so
    // the offset points at the start of the sequence.
    if (length == 0) return fail("invalid UTF-8 in string");
    out.append(in_.substr(pos_, length));
    pos_ += length;
    return true;
  }

  void skip_whitespace() {
    // These four are all the whitespace JSON knows; isspace would also accept form feed and
    // vertical tab.
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
      ++pos_;
    }
  }

  bool expect(char wanted) {
    if (!at_end() && peek() == wanted) {
      ++pos_;
      return true;
    }
    return fail(std::string("expected '") + wanted + "'");
  }

  [[nodiscard]] bool at_end() const { return pos_ >= in_.size(); }
  // Has no bounds check, so at_end() must be ruled out first.
  [[nodiscard]] char peek() const { return in_[pos_]; }

  // Saves the current position as the offset, so it has to be called before moving on. It returns
  // false to let callers write "return fail(...)".
  bool fail(std::string what) {
    error_ = std::move(what);
    error_at_ = pos_;
    return false;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::string error_;
  std::size_t error_at_ = 0;
};

}  // namespace

Result<SessionKeyResponse> deserialize_session_key_response(std::string_view body) {
  // The result owns its strings, so the caller may overwrite the body once this returns.
  return Scanner(body).read();
}

}  // namespace zamlora::cache
