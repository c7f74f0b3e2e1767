// The test game server from the command line:
// arena-peer [--port N] [--players N] [--closed] [--no-opponent] [--lenient] [--fault PATH=KIND]...
// SIGINT and SIGTERM end it with exit code 0 once the replies being written are out.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ArenaPeer.h"

namespace {

// The signal handler only writes a byte here; the main thread, which waits on the other end, stops
// the server (nothing of the server may be touched from a handler).
int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
  errno = saved;
}

bool watchSignals() {
  if (pipe2(signalPipe, O_CLOEXEC) != 0) return false;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

void waitForSignal() {
  char byte;
  while (read(signalPipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
}

int usage() {
  std::fprintf(stderr,
               "usage: arena-peer [--port N] [--players N] [--closed] [--no-opponent] [--lenient] "
               "[--fault PATH=KIND]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 81;
  int players = 1000;
  bool closed = false, noOpponent = false, lenient = false;
  std::vector<std::pair<std::string, arena_peer::Fault>> faults;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (arg == "--players" && i + 1 < argc) {
      players = std::atoi(argv[++i]);
    } else if (arg == "--closed") {
      closed = true;
    } else if (arg == "--no-opponent") {
      noOpponent = true;
    } else if (arg == "--lenient") {
      lenient = true;
    } else if (arg == "--fault" && i + 1 < argc) {
      const std::string given = argv[++i];
      const size_t eq = given.find('=');
      arena_peer::Fault fault;
      if (eq == std::string::npos || !arena_peer::faultFromName(given.substr(eq + 1), fault)) return usage();
      faults.emplace_back(given.substr(0, eq), fault);
    } else {
      return usage();
    }
  }
  if (port < 0 || port > 65535) return usage();
  // Before the server starts, so that no signal during its start is lost.
  if (!watchSignals()) {
    std::perror("arena-peer: cannot watch for signals");
    return 1;
  }
  arena_peer::ArenaPeer peer(port, players);
  if (!peer.listening()) {
    std::fprintf(stderr, "arena-peer: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  peer.setLenient(lenient);
  peer.withWorld([&](arena_peer::PeerWorld& world) {
    world.setServerClosed(closed);
    world.setNoOpponent(noOpponent);
    return 0;
  });
  for (const auto& [path, fault] : faults) peer.setFault(path, fault);
  std::printf("arena-peer: serving %s with %zu players%s\n", peer.baseUrl().c_str(),
              peer.withWorld([](arena_peer::PeerWorld& w) { return w.playerCount(); }), lenient ? ", lenient" : "");
  std::fflush(stdout);
  waitForSignal();
  peer.stop();
  return 0;
}
