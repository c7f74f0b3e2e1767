/*
 * Accepts a URL only when libcurl's URL parser takes it and its scheme is http or https. Each
 * refusal writes its reason through whyNot, which must not be null and is left untouched on
 * success.
 */
#include "engine/net/HttpUrl.h"

#include <curl/curl.h>

#include <memory>
#include <strings.h>

namespace engine {

namespace {
struct UrlHandleDeleter {
  void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
// Text from curl_url_get() belongs to the caller and must go back through curl_free(), not delete.
struct CurlTextDeleter {
  void operator()(char* p) const { curl_free(p); }
};
}  // namespace

bool isHttpUrl(const std::string& url, std::string* whyNot) {
  if (url.empty()) {
    *whyNot = "empty URL";
    return false;
  }
  std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
  if (!handle) {
    *whyNot = "out of memory";
    return false;
  }
  // No CURLU_DEFAULT_SCHEME or CURLU_GUESS_SCHEME: a bare path must not become a host name.
  if (CURLUcode rc = curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
    *whyNot = curl_url_strerror(rc);
    return false;
  }
  char* rawScheme = nullptr;
  if (CURLUcode rc = curl_url_get(handle.get(), CURLUPART_SCHEME, &rawScheme, 0); rc != CURLUE_OK) {
    *whyNot = curl_url_strerror(rc);
    return false;
  }
  std::unique_ptr<char, CurlTextDeleter> scheme(rawScheme);
  // Case is ignored, as schemes are case-insensitive: "HTTPS" passes.
  if (strcasecmp(scheme.get(), "http") != 0 && strcasecmp(scheme.get(), "https") != 0) {
    *whyNot = std::string("scheme not allowed: ") + scheme.get();
    return false;
  }
  return true;
}

}  // namespace engine
