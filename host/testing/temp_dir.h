// A fresh folder for one test (or one test process), removed with everything in it when
// dropped, even below folders the test took its own access away from.
#pragma once

#include <filesystem>
#include <string>

namespace zamlora::test {

class TempDir {
 public:
  // Under $TMPDIR, or /tmp when that is unset or empty.
  TempDir();
  // Under `parent`, which must exist.
  explicit TempDir(const std::filesystem::path& parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // A path inside as the commands take it: text, with `name` kept byte for byte.
  [[nodiscard]] std::string operator/(const std::string& name) const {
    return path_.string() + "/" + name;
  }

  // Hands the folder over: it stays when this is dropped.
  std::filesystem::path release();

 private:
  std::filesystem::path path_;
  bool owned_ = true;
};

}  // namespace zamlora::test
