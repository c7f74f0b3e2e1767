#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request: what to send and whom to tell. The client keeps it alive until its reply has
// been delivered, so a caller may release it right after send().
class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST };
  // The largest reply body kept by default: far above any reply the game's servers send, far below
  // what a reply that never ends would take.
  static constexpr size_t DEFAULT_MAX_RESPONSE_SIZE = 4u << 20;
  // Runs on the main thread, in the frame's HTTP stage, once per send. A callback that outlives its
  // owner must reach it through a WeakRef.
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  static HttpRequest* create() { return engine::create<HttpRequest>(); }
  bool init() { return true; }

  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& getUrl() const { return url_; }
  // The raw POST body; GET sends none.
  void setRequestData(const char* data, size_t size) { body_.assign(data, data + size); }
  void setRequestData(const std::string& text) { setRequestData(text.data(), text.size()); }
  const std::vector<char>& getRequestData() const { return body_; }
  std::string getRequestDataString() const { return std::string(body_.begin(), body_.end()); }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& getTag() const { return tag_; }
  // A reply whose body would pass this many bytes fails, and what had come of it is freed.
  void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
  size_t getMaxResponseSize() const { return maxResponseSize_; }
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  const Callback& getResponseCallback() const { return callback_; }

 private:
  Type type_ = Type::GET;
  std::string url_;
  std::vector<char> body_;
  std::string tag_;
  size_t maxResponseSize_ = DEFAULT_MAX_RESPONSE_SIZE;
  Callback callback_;
};

}  // namespace engine
