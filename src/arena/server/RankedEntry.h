#pragma once
// The orbs a ranked entry paid before its battle_start request, owed back until the server accepts
// the battle. The request's reply callback settles it once: a reply whose "error" is "0" keeps the
// payment; any other reply, a failed transfer or the HTTP client's time-out gives the orbs back,
// saves and removes the waiting caption.
#include <cstdint>

namespace engine {
class HttpResponse;
}

class RankedEntry {
 public:
  explicit RankedEntry(int32_t paidOrbs) : paidOrbs_(paidOrbs > 0 ? paidOrbs : 0) {}

  void settle(const engine::HttpResponse* response);
  bool accepted() const { return accepted_; }

  // True for a battle_start reply body that accepts the battle.
  static bool isAcceptance(const engine::HttpResponse* response);

 private:
  int32_t paidOrbs_;
  bool settled_ = false;
  bool accepted_ = false;
};
