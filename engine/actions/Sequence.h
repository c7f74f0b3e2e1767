#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions one after another. Each member starts on the node as it is when the member is
// reached; a member that ends inside a frame passes the rest of that frame's time to the next one,
// and instant members run as soon as they are reached. Once a callback stops the sequence, none of
// its later members runs. Null members are skipped.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(FiniteTimeAction* const* first, size_t count);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // While its current member idles, the time left to that.
  double idleSeconds() const override;

 private:
  struct Member {
    RefPtr<FiniteTimeAction> action;
    double end = 0.0;  // when it ends, from the sequence's start
  };
  // Units start sequences of a few members many times a second: up to kInline members stay inside
  // the sequence (which lives in the action pool), only longer ones take a vector.
  static constexpr size_t kInline = 4;
  Member* members() { return count_ <= kInline ? inline_ : spilled_.data(); }
  const Member* members() const { return count_ <= kInline ? inline_ : spilled_.data(); }
  Member inline_[kInline];
  std::vector<Member> spilled_;
  size_t count_ = 0;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

}  // namespace engine
