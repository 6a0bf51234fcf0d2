// Byte buffers for keys and plaintexts that are wiped when they are dropped.
#pragma once

#include <openssl/crypto.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zamlora::cache {

// A byte vector that clears its memory before releasing it.
class SecureBytes {
 public:
  SecureBytes() = default;
  explicit SecureBytes(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  SecureBytes(const unsigned char* data, std::size_t size) : bytes_(data, data + size) {}
  SecureBytes(const SecureBytes&) = default;
  SecureBytes& operator=(const SecureBytes& other) {
    if (this != &other) {
      wipe();
      bytes_ = other.bytes_;
    }
    return *this;
  }
  SecureBytes(SecureBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {
    other.bytes_.clear();
  }
  SecureBytes& operator=(SecureBytes&& other) noexcept {
    if (this != &other) {
      wipe();
      bytes_ = std::move(other.bytes_);
      other.bytes_.clear();
    }
    return *this;
  }
  ~SecureBytes() { wipe(); }

  [[nodiscard]] const unsigned char* data() const { return bytes_.data(); }
  [[nodiscard]] unsigned char* data() { return bytes_.data(); }
  [[nodiscard]] std::size_t size() const { return bytes_.size(); }
  [[nodiscard]] bool empty() const { return bytes_.empty(); }
  void resize(std::size_t size) { bytes_.resize(size); }
  bool operator==(const SecureBytes& other) const { return bytes_ == other.bytes_; }

  void wipe() {
    if (!bytes_.empty()) OPENSSL_cleanse(bytes_.data(), bytes_.size());
    bytes_.clear();
  }

 private:
  std::vector<unsigned char> bytes_;
};

// A session key's bytes and its version, as copies owned by the receiver.
struct KeyPair {
  SecureBytes key;
  std::string key_version;
};

}  // namespace zamlora::cache
