/*
 * Builds the outcome of a request, either from a whole reply judged by its status or from an error
 * text with no body.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

HttpResponse* HttpResponse::completed(HttpRequest* request, int status, std::vector<char> body) {
  // 204 succeeds; 301 and 404 do not, and get the text "HTTP status 404" or the like, but keep
  // their body.
  const bool ok = status >= 200 && status < 300;
  return create<HttpResponse>(request, ok, status, std::move(body),
                              ok ? std::string() : "HTTP status " + std::to_string(status));
}

HttpResponse* HttpResponse::failed(HttpRequest* request, int status, std::string error) {
  return create<HttpResponse>(request, false, status, std::vector<char>(), std::move(error));
}

bool HttpResponse::init(HttpRequest* request, bool succeeded, int status, std::vector<char> body,
                        std::string error) {
  request_ = request;
  succeeded_ = succeeded;
  status_ = status;
  body_ = std::move(body);
  error_ = std::move(error);
  return true;
}

}  // namespace engine
