// Benchmark of the list_cached command over 10,000 and 20,000 stored rows, each opened with the
// key in its slot (no network), answer written as JSON. Prints rows per second for each size
// and the time of 20,000 rows against 10,000 (linear would be 2.0; the goal is at most 2.2).
// Times are process CPU time, best of paired rounds (one listing of each size per round), so a
// busy machine moves them little. Run: build/cmake/bench/list_cached_bench [rounds]
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cache/cache_commands.h"
#include "cache/cache_db.h"
#include "cache/key_slots.h"
#include "cache/record_cipher.h"
#include "cache/utc_instant.h"
#include "data_dir/app_data_dir.h"

namespace cache = zamlora::cache;

namespace {

// Appends `count` rows sealed under key, in one transaction.
bool add_rows(const cache::SecureBytes& key, int count) {
  auto connection = cache::open_cache_db();
  if (!connection) return false;
  sqlite3* db = connection.value().get();
  auto cipher = cache::RecordCipher::create(key);
  if (!cipher) return false;
  std::string body;
  while (body.size() < 600) body += "درس البرمجة بالعربية: المتغيرات والحلقات. ";
  const cache::ByteView payload(reinterpret_cast<const unsigned char*>(body.data()), body.size());
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  auto insert = cache::prepare(db,
                               "INSERT INTO encrypted_records (endpoint, cipher, nonce, "
                               "key_version) VALUES (?1, ?2, ?3, 'v1')");
  if (!insert) return false;
  sqlite3_stmt* stmt = insert.value().get();
  for (int i = 0; i < count; ++i) {
    auto sealed = cipher.value().seal(payload);
    if (!sealed) return false;
    const std::string endpoint = "/v1/lessons/" + std::to_string(i);
    sqlite3_bind_text(stmt, 1, endpoint.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, sealed.value().cipher.data(),
                      static_cast<int>(sealed.value().cipher.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 3, sealed.value().nonce.data(),
                      static_cast<int>(sealed.value().nonce.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_DONE) return false;
    sqlite3_reset(stmt);
  }
  return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One timed listing, in CPU seconds; negative when the command fails.
double listing_seconds(std::size_t expected_min_size) {
  const double started = cpu_seconds();
  const auto listing = cache::list_cached();
  const double took = cpu_seconds() - started;
  if (!listing.ok() || listing.value().size() < expected_min_size) return -1;
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::string pattern = (std::filesystem::temp_directory_path() / "zamlora-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path folder(pattern);
  zamlora::data_dir::refill_app_data_dir(folder);

  const cache::SecureBytes key(std::vector<unsigned char>(32, 0x5A));
  cache::store_session_key({key, "v1", cache::UtcInstant{cache::utc_now().seconds + 86400, 0}});

  // Two database files, moved in turn under the name the command opens.
  const std::filesystem::path live = folder / std::string(cache::kCacheDbFileName);
  const int sizes[2] = {10000, 20000};
  std::filesystem::path files[2];
  for (int i = 0; i < 2; ++i) {
    if (!add_rows(key, sizes[i])) {
      std::fprintf(stderr, "could not store the rows\n");
      return 1;
    }
    files[i] = folder / ("rows-" + std::to_string(sizes[i]) + ".db");
    std::filesystem::rename(live, files[i]);
  }

  int status = 0;
  double best[2] = {-1, -1};
  for (int round = 0; round < rounds && status == 0; ++round) {
    for (int i = 0; i < 2; ++i) {
      std::filesystem::rename(files[i], live);
      const double took = listing_seconds(static_cast<std::size_t>(sizes[i]) * 600);
      std::filesystem::rename(live, files[i]);
      if (took <= 0) {
        std::fprintf(stderr, "list_cached failed\n");
        status = 1;
        break;
      }
      if (best[i] < 0 || took < best[i]) best[i] = took;
    }
  }
  if (status == 0) {
    for (int i = 0; i < 2; ++i) {
      std::printf("list_cached %6d rows: %8.1f ms CPU, %10.0f rows/s (best of %d)\n", sizes[i],
                  best[i] * 1000, sizes[i] / best[i], rounds);
    }
    const double ratio = best[1] / best[0];
    std::printf("time 20000 / 10000 rows: %.2f (goal: at most 2.2) %s\n", ratio,
                ratio <= 2.2 ? "ok" : "ABOVE GOAL");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
