#pragma once
// The test game server: PeerWorld behind a cpp-httplib server on 127.0.0.1, with fault switches that
// tests set per path. It answers every POST of the game-server protocol and the server-time GET
// ("time?name0=...") on the same port. It is strict: a POST that is not laid out exactly as its
// request must be (RequestLayout.h) is answered 400 with the reason, which is also logged on stderr
// and kept (refusals()), so that a client fault fails the test that caused it.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PeerReply.h"
#include "PeerWorld.h"

namespace httplib {
class Server;
}

namespace arena_peer {

class ArenaPeer {
 public:
  // Port 0 takes a free one. The server-list reply names this server's own address.
  explicit ArenaPeer(int port = 0, int generatedPlayers = 1000);
  ~ArenaPeer();
  ArenaPeer(const ArenaPeer&) = delete;
  ArenaPeer& operator=(const ArenaPeer&) = delete;

  bool listening() const { return port_ > 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/".
  std::string baseUrl() const;
  // Stops listening; replies being written are finished first and held requests are answered.
  void stop();

  // Lenient takes any body the world can read (members in any order, numbers, blanks), for trying
  // other clients by hand.
  void setLenient(bool lenient);
  // "path: reason" of every request refused for its layout, in order.
  std::vector<std::string> refusals() const;

  // The next `times` requests on the path (no leading slash; "*" for every path) get the fault;
  // times < 0 keeps it until cleared. Delay waits `delay` first.
  void setFault(const std::string& path, Fault fault, int times = -1,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  void clearFaults();
  // The next request on the path is answered only once release() is called (or the server stops):
  // a way to answer requests out of order without timing.
  void holdNext(const std::string& path);
  void release();
  // Requests held and not yet released.
  size_t heldCount() const;

  // The state, under the server's lock.
  template <typename F>
  auto withWorld(F f) {
    std::lock_guard<std::mutex> lock(mutex_);
    return f(world_);
  }

  // Every POST path received, in order.
  std::vector<std::string> received() const;
  // The bodies of the POSTs received on the path, in order.
  std::vector<std::string> bodiesOf(const std::string& path) const;
  size_t receivedCount() const;

 private:
  struct Switch {
    Fault fault;
    int times;
    std::chrono::milliseconds delay;
  };
  // The fault the next request on the path takes, used up.
  Switch takeFault(const std::string& path);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  PeerWorld world_;
  std::map<std::string, Switch> faults_;
  std::map<std::string, int> holds_;  // path -> requests still to hold
  size_t held_ = 0;
  uint64_t releases_ = 0;
  bool stopped_ = false;
  bool lenient_ = false;
  std::vector<std::string> refusals_;
  std::vector<std::string> received_;
  std::vector<std::pair<std::string, std::string>> bodies_;  // path, body
};

}  // namespace arena_peer
