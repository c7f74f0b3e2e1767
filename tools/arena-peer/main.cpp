// The test game server from the command line: arena-peer [--port N] [--players N] [--fault PATH=KIND]...
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ArenaPeer.h"

namespace {

arena_peer::ArenaPeer* running = nullptr;

void onSignal(int) {
  if (running) running->stop();
}

int usage() {
  std::fprintf(stderr, "usage: arena-peer [--port N] [--players N] [--closed] [--no-opponent] [--fault PATH=KIND]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 81;
  int players = 1000;
  bool closed = false, noOpponent = false;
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
    } else if (arg == "--fault" && i + 1 < argc) {
      const std::string spec = argv[++i];
      const size_t eq = spec.find('=');
      arena_peer::Fault fault;
      if (eq == std::string::npos || !arena_peer::faultFromName(spec.substr(eq + 1), fault)) return usage();
      faults.emplace_back(spec.substr(0, eq), fault);
    } else {
      return usage();
    }
  }
  if (port < 0 || port > 65535) return usage();
  arena_peer::ArenaPeer peer(port, players);
  if (!peer.listening()) {
    std::fprintf(stderr, "arena-peer: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  peer.withWorld([&](arena_peer::PeerWorld& world) {
    world.setServerClosed(closed);
    world.setNoOpponent(noOpponent);
    return 0;
  });
  for (const auto& [path, fault] : faults) peer.setFault(path, fault);
  running = &peer;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("arena-peer: serving %s with %zu players\n", peer.baseUrl().c_str(),
              peer.withWorld([](arena_peer::PeerWorld& w) { return w.playerCount(); }));
  std::fflush(stdout);
  peer.wait();
  return 0;
}
