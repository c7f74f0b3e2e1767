#pragma once
#include <curl/curl.h>

#include <memory>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// libcurl's multi interface, driven by poll() once a frame: it never waits and never raises
// signals. Only http and https are spoken, https with certificate and host checks. Redirects are
// not followed: a 3xx reply is a complete reply that did not succeed. A reply body longer than its
// request's limit fails the request.
class CurlTransport : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void start(HttpRequest* request, std::chrono::milliseconds timeout) override;
  void poll(std::vector<RefPtr<HttpResponse>>& finished) override;

  // The Content-Type sent with every POST body: the game posts JSON text.
  static constexpr const char* POST_CONTENT_TYPE = "application/json";

  // One transfer in flight (public for libcurl's callbacks only).
  struct Transfer;

 private:
  void end(Transfer* transfer);

  CURLM* multi_ = nullptr;
  curl_slist* postHeaders_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  // Requests that could not even be handed to libcurl; reported by the next poll.
  std::vector<RefPtr<HttpResponse>> refused_;
};

}  // namespace engine
