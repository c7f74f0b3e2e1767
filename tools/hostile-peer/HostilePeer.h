#pragma once
// A hostile game server for tests: it stands in front of a well-behaved ArenaPeer on 127.0.0.1,
// takes each reply the peer gives and spoils it in the way chosen per run (cut short, too large,
// dripping a byte at a time, the connection dropped, status 500, members of the wrong type, huge
// lists and numbers, invalid UTF-8). The game server's own state stays the peer's, so that a run
// through every request path keeps a consistent world.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <string>
#include <thread>

#include "ArenaPeer.h"

namespace httplib {
class Server;
}

namespace hostile_peer {

enum class Hostility {
  None,         // the peer's reply as it is
  Truncated,    // the first half of the body
  Oversized,    // the reply behind a 5 MiB member, past the client's body limit
  Dripping,     // the reply in one-byte chunks
  Reset,        // the connection dropped before a byte of the body
  Http500,      // the reply with status 500
  WrongTypes,   // every text member but "error" a number, every list element an object
  HugeCounts,   // every list 100,000 rows, every number text 20 digits, every other text 1 MiB
  InvalidUtf8,  // every text member with ill-formed UTF-8 and a lone surrogate added
};

// Every hostility but None, in a fixed order.
inline constexpr Hostility kHostilities[] = {Hostility::Truncated, Hostility::Oversized,  Hostility::Dripping,
                                             Hostility::Reset,     Hostility::Http500,    Hostility::WrongTypes,
                                             Hostility::HugeCounts, Hostility::InvalidUtf8};
const char* hostilityName(Hostility hostility);
// The hostility of a name hostilityName gives; None for any other text.
Hostility hostilityNamed(const std::string& name);

// The spoiled body of a reply text (the transfer-level hostilities leave it as it is).
std::string spoil(const std::string& reply, Hostility hostility);

class HostilePeer {
 public:
  // Port 0 takes a free one; the peer behind it gets its own.
  explicit HostilePeer(int port = 0, int generatedPlayers = 100);
  ~HostilePeer();
  HostilePeer(const HostilePeer&) = delete;
  HostilePeer& operator=(const HostilePeer&) = delete;

  bool listening() const { return port_ > 0 && peer_.listening(); }
  // "http://127.0.0.1:<port>/": this server, which also names itself in the server-list reply.
  std::string baseUrl() const;
  // How the replies from now on are spoiled. A POST to "/hostility" with a name as its body sets it
  // too, for a test that runs the server in a process of its own.
  void setHostility(Hostility hostility) { hostility_ = hostility; }
  arena_peer::ArenaPeer& peer() { return peer_; }
  // Requests answered so far.
  uint64_t answered() const;
  // Waits until `count` requests have been answered, at most `bound`; false when the bound passed.
  bool waitAnswered(uint64_t count, std::chrono::seconds bound);

 private:
  arena_peer::ArenaPeer peer_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<Hostility> hostility_{Hostility::None};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t answered_ = 0;
};

}  // namespace hostile_peer
