/*
 * Takes requests, hands them to a transport and delivers the replies from a poll hooked into the
 * director. send() checks the URL, then starts the request on the override transport or on the
 * libcurl one; a refused URL is queued with a frame number instead. poll() gathers due refusals
 * and the results of both transports in finished_, swaps them into batch_ and runs the callbacks.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>

#include <cassert>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpUrl.h"

namespace engine {

namespace {
HttpClient* instance = nullptr;
}  // namespace

HttpClient* HttpClient::getInstance() {
  if (!instance) instance = new HttpClient();
  return instance;
}

void HttpClient::destroyInstance() {
  if (!instance) return;
  assert(!instance->inDelivery_);
  if (Director* director = Director::peekInstance()) director->setHttpPoller(nullptr);
  delete instance;
  instance = nullptr;
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::attachToDirector() {
  Director::getInstance()->setHttpPoller([] {
    // Looks the client up on each call, so a hook that outlives the client does nothing.
    if (instance) instance->poll();
  });
}

void HttpClient::setTransport(HttpTransport* transport) {
  override_ = transport;
  attachToDirector();
}

void HttpClient::send(HttpRequest* request) {
  if (!request) {
    warn("HttpClient::send: no request");
    return;
  }
  attachToDirector();
  // Counted before the URL check, because a refusal is delivered, and counted down, like any
  // reply.
  ++inFlight_;
  std::string whyNot;
  if (!isHttpUrl(request->getUrl(), &whyNot)) {
    const Director* director = Director::getInstance();
    // With getTotalFrames() at 10, a refusal made inside a frame is due at 11, one made between
    // frames at 10.
    refused_.emplace_back(HttpResponse::failed(request, 0, "URL refused: " + whyNot),
                          director->getTotalFrames() + (director->isInFrame() ? 1 : 0));
    return;
  }
  if (override_) {
    override_->start(request, timeout_);
    return;
  }
  if (!curl_) curl_ = std::make_unique<CurlTransport>();
  curl_->start(request, timeout_);
}

void HttpClient::poll() {
  const uint64_t frame = Director::getInstance()->getTotalFrames();
  // Stable, so refusals due together are delivered in the order they were sent.
  auto due = std::stable_partition(refused_.begin(), refused_.end(), [frame](const auto& r) { return r.second <= frame; });
  for (auto it = refused_.begin(); it != due; ++it) finished_.push_back(std::move(it->first));
  refused_.erase(refused_.begin(), due);
  if (curl_) curl_->poll(finished_);
  if (override_) override_->poll(finished_);
  if (finished_.empty()) return;
  batch_.swap(finished_);
  inDelivery_ = true;
  for (const RefPtr<HttpResponse>& response : batch_) {
    // A copy: the callback may replace its request's callback while it runs.
    HttpRequest::Callback callback = response->getHttpRequest()->getResponseCallback();
    // Lowered before the callback, which therefore no longer counts its own reply in inFlight().
    --inFlight_;
    if (callback) callback(this, response.get());
  }
  inDelivery_ = false;
  batch_.clear();
}

}  // namespace engine
