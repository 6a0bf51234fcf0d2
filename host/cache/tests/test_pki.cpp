// Runs openssl into a fresh folder, then renames that folder into place under the build's
// test folder, so that parallel test processes never read a half-written set.
#include "test_pki.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "testing/temp_dir.h"

namespace zamlora::cache::testing {

namespace {

namespace fs = std::filesystem;

bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool make_pki(const fs::path& folder) {
  const std::string openssl = ZAMLORA_OPENSSL_COMMAND;
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  const auto in = [&](const char* name) { return "'" + (folder / name).string() + "'"; };
  {
    std::ofstream ext(folder / "server.ext");
    ext << "subjectAltName=DNS:" << kTestHost << "\nbasicConstraints=CA:FALSE\n"
        << "extendedKeyUsage=serverAuth\n";
  }
  const bool ok =
      run(openssl + " req -x509 -new" + ec + " -days 3 -subj /CN=Zamlora-Test-CA -keyout " +
          in("ca.key") + " -out " + in("ca.pem")) &&
      run(openssl + " req -x509 -new" + ec + " -days 3 -subj /CN=Other-Test-CA -keyout " +
          in("other-ca.key") + " -out " + in("other-ca.pem")) &&
      run(openssl + " req -new" + ec + " -subj /CN=" + kTestHost + " -keyout " + in("server.key") +
          " -out " + in("server.csr")) &&
      run(openssl + " x509 -req -in " + in("server.csr") + " -CA " + in("ca.pem") + " -CAkey " +
          in("ca.key") + " -CAcreateserial -days 3 -extfile " + in("server.ext") + " -out " +
          in("server.pem"));
  if (ok) std::ofstream(folder / "ready") << "ok\n";
  return ok;
}

TestPki in_folder(const fs::path& folder) {
  return {folder / "ca.pem", folder / "other-ca.pem", folder / "server.pem", folder / "server.key"};
}

TestPki create() {
  // One set per day: the certificates live three days, so a set in use never expires.
  const auto days = std::chrono::duration_cast<std::chrono::hours>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count() /
                    24;
  const fs::path base = ZAMLORA_TEST_PKI_FOLDER;
  const fs::path settled = base / ("pki-" + std::to_string(days));
  if (fs::exists(settled / "ready")) return in_folder(settled);

  std::error_code ignored;
  fs::create_directories(base, ignored);
  test::TempDir fresh(base);
  if (!make_pki(fresh.path())) {
    ADD_FAILURE() << "could not make the test certificates with " << ZAMLORA_OPENSSL_COMMAND;
    return {};
  }
  if (std::rename(fresh.path().c_str(), settled.c_str()) == 0) {
    fresh.release();
    return in_folder(settled);
  }
  // Another process settled its set first; use that one (and drop this one).
  if (fs::exists(settled / "ready")) return in_folder(settled);
  return in_folder(fresh.release());
}

}  // namespace

const TestPki& test_pki() {
  static const TestPki pki = create();
  return pki;
}

}  // namespace zamlora::cache::testing
