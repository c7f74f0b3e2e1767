#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions one after another. Each member starts on the node as it is when the member is
// reached; a member that ends inside a frame passes the rest of that frame's time to the next one,
// and instant members run as soon as they are reached. Once a callback stops the sequence, none of
// its later members runs. Null members are skipped.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  RefVector<FiniteTimeAction> actions_;
  std::vector<double> ends_;  // when each member ends, from the sequence's start
  size_t current_ = 0;
  bool currentStarted_ = false;
};

}  // namespace engine
