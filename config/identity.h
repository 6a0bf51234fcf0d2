// The application's identity and its package description, fixed at build time.
#pragma once

#include <string_view>

namespace zamlora::config {

inline constexpr std::string_view kProductName = "zamlora";
// Written once, in package.json; CMake defines it for every file.
inline constexpr std::string_view kVersion = ZAMLORA_VERSION;
// kVersion's three numbers, as start-up reads them (app/app_context.h).
struct SemanticVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
};
inline constexpr std::string_view kIdentifier = "com.qelt.zamlora";
inline constexpr std::string_view kAuthors = "you";
inline constexpr std::string_view kDescription =
    "محرر بايثون عربي برنامج لكتابة وتشغيل الاكواد المعربة";

// The page's origin: a custom scheme, since WebKitGTK does not let a program serve http.
inline constexpr std::string_view kAppScheme = "zamlora";
inline constexpr std::string_view kAppHost = "zamlora.localhost";
inline constexpr std::string_view kAppOrigin = "zamlora://zamlora.localhost";
inline constexpr std::string_view kStartPath = "/index.html";

}  // namespace zamlora::config
