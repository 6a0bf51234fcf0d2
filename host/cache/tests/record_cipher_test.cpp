// The record cipher: published AES-256-GCM vectors, sealing and opening, tampering, lengths.
#include "cache/record_cipher.h"

#include <gtest/gtest.h>

#include <string>

#include "cache/record_cipher_testing.h"
#include "test_support.h"

namespace zamlora::cache {
namespace {

using testing::Bytes;
using testing::bytes_of;
using testing::from_hex;

SecureBytes key_of(const Bytes& bytes) { return SecureBytes(bytes); }
SecureBytes sample_key() { return SecureBytes(Bytes(32, 0x42)); }

// Copies an opened payload out of its SecureBytes so that it can be compared with the expected
// Bytes.
Bytes plain_of(const SecureBytes& bytes) {
  return Bytes(bytes.data(), bytes.data() + bytes.size());
}

// NIST GCM specification, test cases 13 to 15 (256-bit key, 96-bit IV, no associated data).
struct GcmVector {
  const char* name;
  const char* key;
  // All values are hex text: 24 digits here make the 12-byte nonce.
  const char* nonce;
  const char* plaintext;
  const char* ciphertext;
  // Kept apart from the ciphertext, as published; the test joins the two.
  const char* tag;
};

const GcmVector kVectors[] = {
    {"empty", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
    {"one block", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "00000000000000000000000000000000",
     "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
    {"four blocks", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
     "cafebabefacedbaddecaf888",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
     "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
     "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
     "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
     "b094dac5d93471bdec1a502270e3cc6c"},
};

// Sealing must give the published bytes, and opening those same bytes must give the plaintext
// back, so an error made alike in both directions would still show.
TEST(RecordCipher, MatchesPublishedVectorsBothWays) {
  for (const GcmVector& v : kVectors) {
    SCOPED_TRACE(v.name);
    const SecureBytes key = key_of(from_hex(v.key));
    const Bytes nonce = from_hex(v.nonce);
    Bytes expected = from_hex(v.ciphertext);
    const Bytes tag = from_hex(v.tag);
    // The cipher value is the ciphertext followed by its 16-byte tag: 16 bytes for "empty", 32 for
    // "one block" and 80 for "four blocks".
    expected.insert(expected.end(), tag.begin(), tag.end());

    // seal() takes no nonce from its caller, so a published vector can only be matched through
    // this test entry.
    auto sealed = seal_with_given_nonce(key, nonce, from_hex(v.plaintext));
    ASSERT_TRUE(sealed.ok()) << sealed.failure().message();
    EXPECT_EQ(sealed.value().cipher, expected);
    EXPECT_EQ(sealed.value().nonce, nonce);

    auto cipher = RecordCipher::create(key);
    ASSERT_TRUE(cipher.ok());
    auto opened = cipher.value().open(nonce, expected);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(plain_of(opened.value()), from_hex(v.plaintext));
  }
}

// Using a nonce twice under one key breaks GCM's protection, so two seals of the same payload must
// differ in nonce and in cipher.
TEST(RecordCipher, SealsWithAFreshNonceEveryTime) {
  auto cipher = RecordCipher::create(sample_key());
  ASSERT_TRUE(cipher.ok());
  const Bytes payload = bytes_of("مرحبا بالعالم");
  auto first = cipher.value().seal(payload);
  auto second = cipher.value().seal(payload);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first.value().nonce.size(), kRecordNonceSize);
  // GCM adds no padding: the 25 UTF-8 bytes of this payload become 41 with the tag.
  EXPECT_EQ(first.value().cipher.size(), payload.size() + kRecordTagSize);
  EXPECT_NE(first.value().nonce, second.value().nonce);
  EXPECT_NE(first.value().cipher, second.value().cipher);
  // Each record opens only with the nonce it was sealed with, so the two travel together.
  for (const SealedRecord* sealed : {&first.value(), &second.value()}) {
    auto opened = cipher.value().open(sealed->nonce, sealed->cipher);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(plain_of(opened.value()), payload);
  }
}

// An empty payload still has a tag to check, so opening it succeeds with an empty result, which is
// not the same as a failure.
TEST(RecordCipher, EmptyPayloadIsTheTagAlone) {
  auto cipher = RecordCipher::create(sample_key());
  ASSERT_TRUE(cipher.ok());
  auto sealed = cipher.value().seal({});
  ASSERT_TRUE(sealed.ok());
  EXPECT_EQ(sealed.value().cipher.size(), kRecordTagSize);
  auto opened = cipher.value().open(sealed.value().nonce, sealed.value().cipher);
  ASSERT_TRUE(opened.ok());
  EXPECT_TRUE(opened.value().empty());
}

// 16 bytes would be a valid AES-128 key and is refused all the same. The message has to name the
// length it was given.
TEST(RecordCipher, RefusesKeysOfTheWrongLength) {
  for (std::size_t size : {0, 16, 31, 33, 64}) {
    SCOPED_TRACE(size);
    auto cipher = RecordCipher::create(SecureBytes(Bytes(size, 1)));
    ASSERT_FALSE(cipher.ok());
    EXPECT_NE(cipher.failure().message().find(std::to_string(size)), std::string::npos)
        << cipher.failure().message();
  }
}

// Every single changed byte of cipher text, tag or nonce, and of the key, stops the opening.
TEST(RecordCipher, AnyChangedByteFailsTheOpening) {
  const SecureBytes key = sample_key();
  auto cipher = RecordCipher::create(key);
  ASSERT_TRUE(cipher.ok());
  auto sealed = cipher.value().seal(bytes_of("a payload of some length"));
  ASSERT_TRUE(sealed.ok());
  const SealedRecord& good = sealed.value();

  // The payload is 24 bytes, so rounds 0 to 23 change the ciphertext and 24 to 39 the tag. Each
  // round starts from a new copy, so exactly one byte differs.
  for (std::size_t i = 0; i < good.cipher.size(); ++i) {
    Bytes changed = good.cipher;
    changed[i] ^= 0x01;
    auto opened = cipher.value().open(good.nonce, changed);
    EXPECT_FALSE(opened.ok()) << "cipher byte " << i;
    if (!opened.ok()) {
      // The text is the same whichever byte was changed, so it does not tell ciphertext damage
      // from tag damage.
      EXPECT_EQ(opened.failure().message(), kDecryptFailedText);
    }
  }
  for (std::size_t i = 0; i < good.nonce.size(); ++i) {
    Bytes changed = good.nonce;
    changed[i] ^= 0x80;
    EXPECT_FALSE(cipher.value().open(changed, good.cipher).ok()) << "nonce byte " << i;
  }
  // A changed key still has the right length, so create() accepts it; it is the tag check in
  // open() that fails.
  for (std::size_t i = 0; i < kRecordKeySize; ++i) {
    Bytes other(key.data(), key.data() + key.size());
    other[i] ^= 0x01;
    auto other_cipher = RecordCipher::create(SecureBytes(other));
    ASSERT_TRUE(other_cipher.ok());
    EXPECT_FALSE(other_cipher.value().open(good.nonce, good.cipher).ok()) << "key byte " << i;
  }
}

TEST(RecordCipher, OpeningRefusesWrongLengths) {
  auto cipher = RecordCipher::create(sample_key());
  ASSERT_TRUE(cipher.ok());
  auto sealed = cipher.value().seal(bytes_of("x"));
  ASSERT_TRUE(sealed.ok());
  // Refers into sealed, which must stay in scope while good is used.
  const SealedRecord& good = sealed.value();

  // Nonces of 11 and 13 bytes, one to each side of the 12 that open() accepts, paired with an
  // untouched cipher.
  Bytes short_nonce(good.nonce.begin(), good.nonce.end() - 1);
  Bytes long_nonce = good.nonce;
  long_nonce.push_back(0);
  EXPECT_FALSE(cipher.value().open(short_nonce, good.cipher).ok());
  EXPECT_FALSE(cipher.value().open(long_nonce, good.cipher).ok());
  // The tag of an empty payload, shortened by one byte, and nothing at all.
  auto empty = cipher.value().seal({});
  ASSERT_TRUE(empty.ok());
  // 15 bytes cannot hold a tag.
  Bytes fifteen(empty.value().cipher.begin(), empty.value().cipher.end() - 1);
  EXPECT_FALSE(cipher.value().open(empty.value().nonce, fifteen).ok());
  EXPECT_FALSE(cipher.value().open(empty.value().nonce, Bytes{}).ok());
  // The truncated cipher of a real payload: its tag is gone.
  Bytes truncated(good.cipher.begin(), good.cipher.end() - 1);
  // The 17 bytes sealed from "x" are cut to 16, the length of a sealed empty payload. The length
  // alone therefore cannot rule it out, and the tag check has to.
  EXPECT_FALSE(cipher.value().open(good.nonce, truncated).ok());
}

// The first two calls have a good key and a bad nonce; the last has a good nonce and a 16-byte
// key, so each refusal has a single cause.
TEST(RecordCipher, TestSealRefusesANonceOfTheWrongLength) {
  EXPECT_FALSE(seal_with_given_nonce(sample_key(), Bytes(11, 0), bytes_of("x")).ok());
  EXPECT_FALSE(seal_with_given_nonce(sample_key(), Bytes(13, 0), bytes_of("x")).ok());
  EXPECT_FALSE(seal_with_given_nonce(SecureBytes(Bytes(16, 0)), Bytes(12, 0), bytes_of("x")).ok());
}

}  // namespace
}  // namespace zamlora::cache
