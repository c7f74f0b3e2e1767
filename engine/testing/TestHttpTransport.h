#pragma once
// Stands in for libcurl in tests: records each request that reaches it and lets the test end each
// one, in any order, by answering, failing or dropping it.
#include <chrono>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"

namespace engine::testing {

class TestHttpTransport : public HttpTransport {
 public:
  // What a request carried when it was sent.
  struct Sent {
    HttpRequest::Type method;
    std::string url;
    std::string body;
    std::string tag;
    std::chrono::milliseconds timeout;
  };

  TestHttpTransport() = default;
  ~TestHttpTransport() override;
  TestHttpTransport(const TestHttpTransport&) = delete;
  TestHttpTransport& operator=(const TestHttpTransport&) = delete;

  // Requests sent from now on come here. Requests with a bad URL never do: the client fails them.
  void install();
  // Requests go to libcurl again; those still pending here are dropped. The destructor does this.
  void uninstall();

  // Every request that came here, in order.
  const std::vector<Sent>& sent() const { return sent_; }
  // Requests not yet answered, failed or dropped, in the order they came.
  const std::vector<RefPtr<HttpRequest>>& pending() const { return pending_; }
  // The oldest pending request with this tag, or null.
  HttpRequest* pendingWithTag(const std::string& tag) const;

  // Each ends one pending request and returns false when it is not pending. What is answered or
  // failed is delivered by the next frame's HTTP stage; what is dropped is never delivered.
  bool answer(HttpRequest* request, int status, const std::string& body);
  // No response at all: status 0.
  bool fail(HttpRequest* request, const std::string& error = "connection failed");
  bool drop(HttpRequest* request);

  void start(HttpRequest* request, std::chrono::milliseconds timeout) override;
  void poll(std::vector<RefPtr<HttpResponse>>& finished) override;

 private:
  // Takes the request off the pending list; false when it was not on it.
  bool take(HttpRequest* request);

  bool installed_ = false;
  std::vector<Sent> sent_;
  std::vector<RefPtr<HttpRequest>> pending_;
  std::vector<RefPtr<HttpResponse>> ended_;
};

}  // namespace engine::testing
