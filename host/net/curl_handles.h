// Owners for libcurl's handles, shared by the host's two HTTP clients.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace zamlora::net {

// Gives libcurl's pointers a single owner: each deleter calls the release function that matches
// its type, so a handle is freed on every way out of a scope. unique_ptr skips the deleter for
// null, so a failed creation can be stored and then tested.
struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};

using Easy = std::unique_ptr<CURL, EasyCleanup>;
using Multi = std::unique_ptr<CURLM, MultiCleanup>;
using HeaderList = std::unique_ptr<curl_slist, ListFree>;
using Url = std::unique_ptr<CURLU, UrlCleanup>;
using CurlText = std::unique_ptr<char, CurlFree>;

}  // namespace zamlora::net
