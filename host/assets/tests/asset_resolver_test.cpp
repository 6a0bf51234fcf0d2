// The asset resolver against a small table: keys from request URLs, the fallbacks for a
// missing path, the content types (with the cases shared with the test server), and entries
// that do not decompress.
#include "assets/asset_resolver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assets/asset_pack.h"
#include "assets/content_type.h"

namespace zamlora::assets {
namespace {

// "89 50 4E" -> "\x89PN".
std::string hex_bytes(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 3) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

const std::string kIndex = "<!DOCTYPE html><title>index</title>";
const std::string kMp3 = std::string("ID3\x04\x00\x00", 6) + "narration";
const std::string kNarrationKey = "/sound/welcome/ترحيب/1 مرحبا بكم.mp3";

class AssetResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = {
        {"/index.html", kIndex},
        {"/assets/app.js", "export {};"},
        {"/assets/app.css", "body{}"},
        {"/privacy-policy.txt", "نص"},
        {"/favicon.ico", ""},
        {"/secret.txt", "not reachable by .."},
        {"/%zz.txt", "literal escape"},
        {"/lesson.html", "<p>lesson</p>"},
        {"/docs/index.html", "<p>docs</p>"},
        {"/bad.html",
         "a\xFF"
         "b"},
        {"/fonts/plex.woff2", std::string("wOF2\x00\x01", 6)},
        {"/logo.svg", "\x89PNG\r\n\x1A\n"},
        {"/broken.txt", "this entry gets a corrupt stream"},
        {kNarrationKey, kMp3},
    };
    packed_ = pack_assets(files_);
    // Overwrite the compressed stream of one entry with garbage of the same length.
    for (std::size_t i = 0; i < packed_.index.size(); ++i) {
      const auto& record = packed_.index[i];
      if (packed_.blob.substr(record.key_offset, record.key_size) == "/broken.txt") {
        for (std::uint32_t k = 0; k < record.data_size; ++k) {
          packed_.blob[record.data_offset + k] = '\xFF';
        }
      }
    }
    table_ = AssetTable(packed_.index, std::as_bytes(std::span(packed_.blob)));
  }

  std::map<std::string, std::string> files_;
  PackedTable packed_;
  AssetTable table_;
};

TEST_F(AssetResolverTest, RequestsResolveToEntriesAndTypes) {
  struct Case {
    const char* url;
    std::string body;
    const char* type;
  };
  const Case cases[] = {
      {"zamlora://zamlora.localhost/", kIndex, "text/html"},
      {"zamlora://zamlora.localhost", kIndex, "text/html"},
      {"zamlora://zamlora.localhost/assets/app.js?v=3#top", "export {};", "text/javascript"},
      {"zamlora://zamlora.localhost/assets/app.js#frag?x", "export {};", "text/javascript"},
      {"zamlora://zamlora.localhost/assets\\app.css", "body{}", "text/css"},
      {"zamlora://zamlora.localhost/assets%5Capp.css", "body{}", "text/css"},
      {"zamlora://zamlora.localhost/./assets//app.css/", "body{}", "text/css"},
      {"zamlora://zamlora.localhost/privacy-policy.txt", "نص", "text/plain"},
      {"zamlora://zamlora.localhost/favicon.ico", "", "image/vnd.microsoft.icon"},
      {"zamlora://zamlora.localhost/sound/welcome/%D8%AA%D8%B1%D8%AD%D9%8A%D8%A8/"
       "1%20%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%20%D8%A8%D9%83%D9%85.mp3",
       kMp3, "audio/mpeg"},
      // Missing paths answer the page; the type follows the requested path.
      {"zamlora://zamlora.localhost/two/segments", kIndex, "text/html"},
      {"zamlora://zamlora.localhost/missing.js", kIndex, "text/javascript"},
      // ".." is a literal segment: the lookup never leaves the table's keys.
      {"zamlora://zamlora.localhost/assets/../secret.txt", kIndex, "text/plain"},
      {"zamlora://zamlora.localhost/%2E%2E/secret.txt", kIndex, "text/plain"},
      // A bad escape stays as it is.
      {"zamlora://zamlora.localhost/%zz.txt", "literal escape", "text/plain"},
      {"zamlora://zamlora.localhost/lesson", "<p>lesson</p>", "text/html"},
      {"zamlora://zamlora.localhost/docs/", "<p>docs</p>", "text/html"},
      {"zamlora://zamlora.localhost/bad.html",
       "a\xEF\xBF\xBD"
       "b",
       "text/html"},
      {"zamlora://zamlora.localhost/fonts/plex.woff2", std::string("wOF2\x00\x01", 6),
       "font/woff2"},
      {"zamlora://zamlora.localhost/logo.svg", "\x89PNG\r\n\x1A\n", "image/svg+xml"},
      // An entry whose stream does not decompress counts as absent.
      {"zamlora://zamlora.localhost/broken.txt", kIndex, "text/plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const AssetResponse response = resolve_asset(table_, c.url);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(response.content_type, c.type);
  }
}

// The cache answers exactly as the resolver does, and a second request of an entry gets the
// very bytes the first one decompressed.
TEST_F(AssetResolverTest, CacheAnswersAsTheResolverAndKeepsEachEntry) {
  AssetCache cache(table_);
  for (const char* url :
       {"zamlora://zamlora.localhost/", "zamlora://zamlora.localhost/bad.html",
        "zamlora://zamlora.localhost/assets/app.js?v=1", "zamlora://zamlora.localhost/missing.js",
        "zamlora://zamlora.localhost/broken.txt"}) {
    SCOPED_TRACE(url);
    const AssetResponse plain = resolve_asset(table_, url);
    const SharedAssetResponse first = cache.resolve(url);
    const SharedAssetResponse second = cache.resolve(url);
    EXPECT_EQ(first.status, plain.status);
    EXPECT_EQ(first.content_type, plain.content_type);
    EXPECT_EQ(*first.body, plain.body);
    EXPECT_EQ(first.body.get(), second.body.get());
  }
  const AssetTable empty;
  EXPECT_EQ(AssetCache(empty).resolve("zamlora://zamlora.localhost/").status, 500);
}

TEST_F(AssetResolverTest, CacheDecompressesEachEntryOnceAcrossThreads) {
  AssetCache cache(table_);
  // Warmed keys, a key missing from the table, and requests from several threads at once: every
  // answer for a key shares one body, and a missing key still falls back to the page.
  cache.warm_in_background({"/assets/app.js", "/missing.js", "/index.html"});
  constexpr int kThreads = 6;
  std::vector<SharedAssetResponse> answers(kThreads * 2);
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        answers[i * 2] = cache.resolve("zamlora://zamlora.localhost/assets/app.js");
        answers[i * 2 + 1] = cache.resolve("zamlora://zamlora.localhost/missing.js");
      });
    }
  }
  const SharedAssetResponse page = cache.resolve("zamlora://zamlora.localhost/index.html");
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(*answers[i * 2].body, "export {};");
    EXPECT_EQ(answers[i * 2].body.get(), answers[0].body.get());
    EXPECT_EQ(answers[i * 2 + 1].body.get(), page.body.get()) << "the fallback page, shared";
  }
}

TEST_F(AssetResolverTest, LookupIsExactAndByteWise) {
  EXPECT_EQ(table_.lookup("/assets/app.js"), "export {};");
  EXPECT_FALSE(table_.lookup("/Assets/app.js"));
  EXPECT_FALSE(table_.lookup("/assets/app.js/"));
  EXPECT_FALSE(table_.lookup("/broken.txt"));
  EXPECT_EQ(table_.lookup(kNarrationKey), kMp3);
  for (std::size_t i = 1; i < table_.size(); ++i) EXPECT_LT(table_.key_at(i - 1), table_.key_at(i));
}

TEST(AssetResolver, NoPageAtAllAnswers500) {
  const auto packed = pack_assets({{"/a.txt", "a"}});
  const AssetTable table(packed.index, std::as_bytes(std::span(packed.blob)));
  EXPECT_EQ(resolve_asset(table, "zamlora://zamlora.localhost/nothing").status, 500);
}

TEST(AssetResolver, RequestPathsAndKeys) {
  EXPECT_EQ(request_path("zamlora://h/"), "index.html");
  EXPECT_EQ(request_path("zamlora://h/a%20b/"), "a b");
  EXPECT_EQ(request_path("zamlora://h/%FF"), "\xEF\xBF\xBD");
  EXPECT_EQ(request_path("zamlora://h/100%"), "100%");
  EXPECT_EQ(asset_key("a\\b/./c//../d"), "/a/b/c/../d");
}

// The cases the test server answers too (web/tests/node/static-server.test.mjs), so both
// follow config/content-types.json alike.
TEST(AssetContentType, SignaturesBeforeExtensions) {
  std::ifstream file(ZAMLORA_CONTENT_TYPE_CASES);
  ASSERT_TRUE(file) << "cannot read " << ZAMLORA_CONTENT_TYPE_CASES;
  const auto cases = nlohmann::json::parse(file);
  ASSERT_FALSE(cases.at("groups").empty());
  for (const auto& [group, rows] : cases.at("groups").items()) {
    SCOPED_TRACE(group);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
      const auto path = row.at("path").get<std::string>();
      SCOPED_TRACE(path);
      const std::string bytes = row.contains("hex") ? hex_bytes(row.at("hex").get<std::string>())
                                                    : row.at("text").get<std::string>();
      EXPECT_EQ(asset_content_type(path, bytes), row.at("type").get<std::string>());
    }
  }
}

// The steps themselves, on rules of the test's own.
TEST(AssetContentType, StepsFollowTheRulesGiven) {
  using namespace std::string_view_literals;
  static constexpr BytePattern kText[] = {{0, "TXT"sv, {}}};
  static constexpr BytePattern kMasked[] = {{1, "\x40"sv, "\xF0"sv}};
  static constexpr BytePattern kExcept[] = {{1, "\x4F"sv, {}}};
  static constexpr Signature kSignatures[] = {
      {"text/plain", kText, {}},
      {"application/x-masked", kMasked, kExcept},
  };
  static constexpr ExtensionType kExtensions[] = {{"md", "text/markdown"}, {"log", "text/x-log"}};
  static constexpr std::string_view kEndings[] = {".md"};
  const ContentTypeRules rules{kEndings, kSignatures, kExtensions, "application/x-other"};
  struct Case {
    const char* path;
    const char* bytes;
    const char* type;
  };
  const Case cases[] = {
      // A signature that says only "text" leaves the type to the extension.
      {"notes.log", "TXT and more", "text/x-log"},
      {"notes.dat", "TXT and more", "application/x-other"},
      // Only the mask's bits are compared; an unless part that matches rules the signature out.
      {"x.dat", "a@", "application/x-masked"},
      {"x.dat", "aK", "application/x-masked"},
      {"x.dat", "aO", "application/x-other"},
      {"x.dat", "aP", "application/x-other"},
      {"x.dat", "a", "application/x-other"},
      // An extension-only ending is never sniffed.
      {"x.md", "a@", "text/markdown"},
      {"x.MD", "a@", "application/x-masked"},
      {"x.MD", "", "text/markdown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.bytes);
    EXPECT_EQ(content_type(rules, c.path, c.bytes), c.type);
  }
}

}  // namespace
}  // namespace zamlora::assets
