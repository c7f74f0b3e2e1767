#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"

namespace engine {

// The one shared HTTP client. send() returns at once; every reply, failures included, reaches its
// request's callback later on the main thread, from the HTTP stage of a frame, never from inside
// send(). Replies come in the order their transfers end.
class HttpClient {
 public:
  static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{30000};

  static HttpClient* getInstance();
  // Ends every transfer without delivering it and forgets the client; the next getInstance() starts
  // afresh with the default time-out and libcurl. Not to be called from a reply callback.
  static void destroyInstance();

  // A bad or empty URL, or one that is not http or https, fails in the callback of a later delivery.
  void send(HttpRequest* request);

  // Applies to requests sent from now on. A transfer that has not ended by then fails.
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds getTimeout() const { return timeout_; }

  // Requests sent from now on go to this transport instead of libcurl (nullptr goes back to libcurl).
  // The client does not own it; transfers already on libcurl still end and are delivered.
  void setTransport(HttpTransport* transport);
  HttpTransport* getTransport() const { return override_; }

  // Requests sent whose callback has not yet been called. A reply that sends its follow-up from its
  // callback keeps the count above zero, so zero means every chain of requests has ended.
  size_t inFlight() const { return inFlight_; }

 private:
  HttpClient();
  ~HttpClient();
  // Registers the poll with the current director. Done on every send and transport change, because
  // tests replace the director and the new one must still drive the client.
  void attachToDirector();
  // The director's HTTP stage: collects what ended and delivers it. What ends during the deliveries
  // (a callback that sends a bad URL) waits for the next frame.
  void poll();

  std::chrono::milliseconds timeout_ = DEFAULT_TIMEOUT;
  std::unique_ptr<HttpTransport> curl_;  // created on the first request that needs it
  HttpTransport* override_ = nullptr;
  std::vector<RefPtr<HttpResponse>> finished_;
  // Refused before any transfer, with the first frame that may deliver it: a refusal never comes
  // back in the frame that sent it.
  std::vector<std::pair<RefPtr<HttpResponse>, uint64_t>> refused_;
  std::vector<RefPtr<HttpResponse>> batch_;  // being delivered; kept to reuse its storage
  bool inDelivery_ = false;
  size_t inFlight_ = 0;
};

}  // namespace engine
