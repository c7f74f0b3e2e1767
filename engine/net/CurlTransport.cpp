/*
 * Runs HTTP transfers on one libcurl multi handle without blocking the caller. start() prepares an
 * easy handle for a request and adds it to the multi handle; poll() drives the added handles,
 * turns each finished one into an HttpResponse and frees it through end(). libcurl holds the
 * address of a Transfer as write data, error buffer and private pointer, so the object must stay
 * alive and in place until end(). Requests that cannot start wait in refused_ for the next poll().
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

namespace engine {

struct CurlTransport::Transfer {
  RefPtr<HttpRequest> request;
  CURL* easy = nullptr;
  std::vector<char> body;
  // appendBody() keeps body.size() at or below this, and its limit test depends on that.
  size_t maxBody = 0;
  bool tooLarge = false;
  // Zeroed, so a first byte of 0 means libcurl wrote no text.
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

// Returning less than it was given ends the transfer with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* userData) {
  auto* transfer = static_cast<CurlTransport::Transfer*>(userData);
  const size_t n = size * count;
  // Subtracting avoids the overflow that body.size() + n could have. With maxBody 100 and 90 bytes
  // held, a chunk of 10 fits and one of 11 ends the transfer.
  if (n > transfer->maxBody - transfer->body.size()) {
    transfer->tooLarge = true;
    // The swap gives the memory back at once; clear() would keep the capacity.
    std::vector<char>().swap(transfer->body);
    return 0;
  }
  transfer->body.insert(transfer->body.end(), data, data + n);
  return n;
}

std::string tooLargeText(size_t limit) { return "reply larger than " + std::to_string(limit) + " bytes"; }

void initCurlOnce() {
  static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)rc;  // a failure shows up as every transfer failing to start
}

}  // namespace

CurlTransport::CurlTransport() {
  initCurlOnce();
  multi_ = curl_multi_init();
  // The list starts as null, which makes the first append create it. libcurl copies the text, so
  // the temporary string may go.
  postHeaders_ = curl_slist_append(postHeaders_, (std::string("Content-Type: ") + POST_CONTENT_TYPE).c_str());
  // No "Expect: 100-continue" round trip before a large body: servers that ignore it cost a second.
  postHeaders_ = curl_slist_append(postHeaders_, "Expect:");
}

CurlTransport::~CurlTransport() {
  while (!transfers_.empty()) end(transfers_.back().get());
  // Easy handles must have left the multi handle by now, and the header list must outlast the
  // transfers that use it.
  curl_multi_cleanup(multi_);
  curl_slist_free_all(postHeaders_);
}

void CurlTransport::start(HttpRequest* request, std::chrono::milliseconds timeout) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    refused_.push_back(HttpResponse::failed(request, 0, "cannot start a transfer"));
    return;
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  transfer->maxBody = request->getMaxResponseSize();
  // A reply that announces its length is refused before its body comes; any other is cut when it
  // passes the limit (appendBody).
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (request->getRequestType() == HttpRequest::Type::POST) {
    const std::vector<char>& data = request->getRequestData();
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Must come before CURLOPT_COPYPOSTFIELDS, which copies this many bytes; without a size
    // libcurl would look for a terminating zero that the vector does not have.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
    // A copy, so that the caller may change the request while it is in flight.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, data.empty() ? "" : data.data());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, postHeaders_);
  }
  // A handle that was not added is cleaned up directly: end() is only for those in the multi
  // handle and in transfers_.
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    refused_.push_back(HttpResponse::failed(request, 0, "cannot start a transfer"));
    return;
  }
  transfers_.push_back(std::move(transfer));
}

void CurlTransport::poll(std::vector<RefPtr<HttpResponse>>& finished) {
  for (auto& r : refused_) finished.push_back(std::move(r));
  refused_.clear();
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
    // Stays 0 when the transfer ended before any response line came.
    long status = 0;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    const CURLcode result = msg->data.result;
    if (result == CURLE_OK) {
      finished.push_back(HttpResponse::completed(transfer->request, static_cast<int>(status), std::move(transfer->body)));
    } else if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      // A body cut by appendBody() ends as a plain write error, so the flag is what tells it from
      // other failures.
      finished.push_back(HttpResponse::failed(transfer->request, static_cast<int>(status), tooLargeText(transfer->maxBody)));
    } else {
      std::string error = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
      finished.push_back(HttpResponse::failed(transfer->request, static_cast<int>(status), std::move(error)));
    }
    // Destroys the transfer and the handle that msg refers to, so it comes after their last use.
    end(transfer);
  }
}

void CurlTransport::end(Transfer* transfer) {
  curl_multi_remove_handle(multi_, transfer->easy);
  curl_easy_cleanup(transfer->easy);
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t.get() == transfer; });
  transfers_.erase(it);
}

}  // namespace engine
