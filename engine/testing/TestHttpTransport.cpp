/*
 * Takes the place of the HTTP client's transport and holds each request until the test ends it.
 * start notes what the request carried and adds it to pending_; answer and fail take it off and
 * queue a response in ended_, which poll hands over. Dropping only takes it off.
 */
#include "engine/testing/TestHttpTransport.h"

#include <algorithm>

namespace engine::testing {

TestHttpTransport::~TestHttpTransport() { uninstall(); }

void TestHttpTransport::install() {
  HttpClient::getInstance()->setTransport(this);
  installed_ = true;
}

void TestHttpTransport::uninstall() {
  // Makes a second call harmless, such as the destructor's after the test's own.
  if (!installed_) return;
  installed_ = false;
  HttpClient* client = HttpClient::getInstance();
  // A transport set after this one stays in place.
  if (client->getTransport() == this) client->setTransport(nullptr);
  pending_.clear();
  ended_.clear();
}

HttpRequest* TestHttpTransport::pendingWithTag(const std::string& tag) const {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& r) { return r->getTag() == tag; });
  return it == pending_.end() ? nullptr : it->get();
}

bool TestHttpTransport::take(HttpRequest* request) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& r) { return r.get() == request; });
  if (it == pending_.end()) return false;
  pending_.erase(it);
  return true;
}

bool TestHttpTransport::answer(HttpRequest* request, int status, const std::string& body) {
  // Taking the request off the list may release the last other reference, and the response still
  // needs it.
  RefPtr<HttpRequest> keep = request;
  if (!take(request)) return false;
  ended_.push_back(HttpResponse::completed(request, status, std::vector<char>(body.begin(), body.end())));
  return true;
}

bool TestHttpTransport::fail(HttpRequest* request, const std::string& error) {
  RefPtr<HttpRequest> keep = request;
  if (!take(request)) return false;
  ended_.push_back(HttpResponse::failed(request, 0, error));
  return true;
}

bool TestHttpTransport::drop(HttpRequest* request) { return take(request); }

void TestHttpTransport::start(HttpRequest* request, std::chrono::milliseconds timeout) {
  sent_.push_back({request->getRequestType(), request->getUrl(), request->getRequestDataString(), request->getTag(), timeout});
  pending_.push_back(request);
}

void TestHttpTransport::poll(std::vector<RefPtr<HttpResponse>>& finished) {
  for (auto& r : ended_) finished.push_back(std::move(r));
  // Without this the next poll would hand over the moved-from entries again.
  ended_.clear();
}

}  // namespace engine::testing
