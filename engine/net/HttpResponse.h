#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// The outcome of one request. It holds its request, so the request lives as long as the response.
class HttpResponse : public Ref {
 public:
  // A complete reply: it succeeded when the status is 2xx.
  static HttpResponse* completed(HttpRequest* request, int status, std::vector<char> body);
  // No usable reply (no connection, a time-out, a cut transfer, a rejected URL); status is the one
  // received before the failure, 0 when none was.
  static HttpResponse* failed(HttpRequest* request, int status, std::string error);

  bool init(HttpRequest* request, bool succeeded, int status, std::vector<char> body, std::string error);

  HttpRequest* getHttpRequest() const { return request_.get(); }
  bool isSucceeded() const { return succeeded_; }
  // The HTTP status, 0 when no response arrived.
  int getResponseCode() const { return status_; }
  const std::vector<char>& getResponseData() const { return body_; }
  std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
  // Why it did not succeed; empty when it did.
  const std::string& getErrorText() const { return error_; }

 private:
  RefPtr<HttpRequest> request_;
  bool succeeded_ = false;
  int status_ = 0;
  std::vector<char> body_;
  std::string error_;
};

}  // namespace engine
