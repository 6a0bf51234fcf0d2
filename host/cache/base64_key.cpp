// A table-driven decoder; the failure names the first offending character's offset.
#include "cache/base64_key.h"

#include <string>

namespace zamlora::cache {

namespace {

int value_of(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

Failure at(std::string_view what, std::size_t offset) {
  return Failure(std::string(what) + " at offset " + std::to_string(offset));
}

}  // namespace

Result<SecureBytes> decode_base64_strict(std::string_view text) {
  if (text.size() % 4 != 0) return Failure("length is not a multiple of 4");
  SecureBytes out;
  out.resize(text.size() / 4 * 3);
  std::size_t written = 0;
  for (std::size_t group = 0; group < text.size(); group += 4) {
    const bool last = group + 4 == text.size();
    std::size_t pads = 0;
    if (last) {
      if (text[group + 3] == '=') pads = text[group + 2] == '=' ? 2 : 1;
    }
    unsigned int bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t offset = group + i;
      if (i >= 4 - pads) continue;  // a pad character of the last group
      const int value = value_of(text[offset]);
      if (value < 0) return at("invalid character", offset);
      bits = (bits << 6) | static_cast<unsigned int>(value);
    }
    if (pads == 0) {
      out.data()[written++] = static_cast<unsigned char>(bits >> 16);
      out.data()[written++] = static_cast<unsigned char>(bits >> 8);
      out.data()[written++] = static_cast<unsigned char>(bits);
    } else if (pads == 1) {  // 18 bits: two bytes and two spare bits
      if ((bits & 0x3) != 0) return at("non-zero trailing bits", group + 2);
      out.data()[written++] = static_cast<unsigned char>(bits >> 10);
      out.data()[written++] = static_cast<unsigned char>(bits >> 2);
    } else {  // 12 bits: one byte and four spare bits
      if ((bits & 0xF) != 0) return at("non-zero trailing bits", group + 1);
      out.data()[written++] = static_cast<unsigned char>(bits >> 4);
    }
  }
  out.resize(written);
  return out;
}

}  // namespace zamlora::cache
