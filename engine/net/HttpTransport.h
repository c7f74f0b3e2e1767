#pragma once
#include <chrono>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// What moves requests for the client: libcurl in the game, a scripted stand-in in tests.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Begins a transfer and returns at once; even a transfer that cannot begin is reported by poll.
  virtual void start(HttpRequest* request, std::chrono::milliseconds timeout) = 0;
  // Appends the transfers that ended since the last call, without waiting for any.
  virtual void poll(std::vector<RefPtr<HttpResponse>>& finished) = 0;
};

}  // namespace engine
