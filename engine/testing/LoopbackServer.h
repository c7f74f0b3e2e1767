#pragma once
// A scripted HTTP peer on 127.0.0.1 for tests that need real sockets. It listens on an ephemeral
// port from construction to destruction, answers on its own threads, and records what it received.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace engine::testing {

// One request as the server received it.
struct LoopbackRequest {
  std::string method;
  std::string path;
  std::string query;  // the raw text after "?", "" when there is none
  std::string body;
  std::string contentType;
};

// How the server answers one request.
struct LoopbackReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // Waits this long before answering; a stopping server answers at once.
  std::chrono::milliseconds delay{0};
  // Closes the connection without sending a single byte.
  bool drop = false;
  // Sends the body again and again as one chunked reply that never ends: until the client hangs
  // up or the server stops.
  bool endless = false;

  static LoopbackReply after(std::chrono::milliseconds wait, int status, std::string body) {
    LoopbackReply r{status, std::move(body)};
    r.delay = wait;
    return r;
  }
  static LoopbackReply endlessRepeat(std::string chunk) {
    LoopbackReply r{200, std::move(chunk)};
    r.endless = true;
    return r;
  }
  static LoopbackReply dropped() {
    LoopbackReply r;
    r.drop = true;
    return r;
  }
};

class LoopbackServer {
 public:
  using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;
  // SelfSignedHttps serves TLS with a certificate no one trusts, for certificate checks.
  enum class Scheme { Http, SelfSignedHttps };

  explicit LoopbackServer(Scheme scheme = Scheme::Http);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" followed by pathAndQuery (no leading slash).
  std::string url(const std::string& pathAndQuery = "") const;

  // Routes by method ("GET", "POST") and path ("/echo"); a later route for the same pair replaces
  // the earlier one. Requests with no route get 404. May be called while requests are in flight.
  void route(const std::string& method, const std::string& path, Handler handler);
  void route(const std::string& method, const std::string& path, LoopbackReply reply);

  // Copies, since the server threads keep appending.
  std::vector<LoopbackRequest> received() const;
  size_t receivedCount() const;

 private:
  LoopbackReply answer(const LoopbackRequest& request);
  void waitOrStop(std::chrono::milliseconds delay);
  bool isStopped() const;

  Scheme scheme_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::pair<std::string, std::string>, Handler> routes_;
  std::vector<LoopbackRequest> received_;
};

// Runs frames of the running director until done() holds, at most maxFrames; true when it held.
// Between frames it sleeps a millisecond: the peer answers in real time on its own threads, so a
// frame loop that never yields would only spin. The frames' own clock stays the fixed 1/60 s.
bool runFramesUntil(const std::function<bool()>& done, int maxFrames = 3000);

}  // namespace engine::testing
