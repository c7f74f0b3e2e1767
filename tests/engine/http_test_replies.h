#pragma once
// Shared by the HTTP tests: builds requests whose callbacks write down what they were given.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"

namespace engine::testing {

struct Delivery {
  std::string tag;
  bool succeeded;
  int status;
  std::string body;
  std::string error;
  uint64_t frame;  // the director's frame count when it came, i.e. the frame that delivered it
};

class Replies {
 public:
  // An autoreleased request: the client alone keeps it alive once the frame ends.
  HttpRequest* make(HttpRequest::Type type, const std::string& url, const std::string& tag,
                    const std::string& body = "") {
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    request->setTag(tag);
    if (type == HttpRequest::Type::POST) request->setRequestData(body);
    request->setResponseCallback([this](HttpClient*, HttpResponse* r) {
      got.push_back({r->getHttpRequest()->getTag(), r->isSucceeded(), r->getResponseCode(), r->getResponseDataString(),
                     r->getErrorText(), Director::getInstance()->getTotalFrames()});
    });
    return request;
  }
  HttpRequest* send(HttpRequest::Type type, const std::string& url, const std::string& tag,
                    const std::string& body = "") {
    HttpRequest* request = make(type, url, tag, body);
    HttpClient::getInstance()->send(request);
    return request;
  }
  const Delivery* find(const std::string& tag) const {
    for (const Delivery& d : got) if (d.tag == tag) return &d;
    return nullptr;
  }

  std::vector<Delivery> got;
};

}  // namespace engine::testing
