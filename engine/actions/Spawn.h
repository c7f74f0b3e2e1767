#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions side by side, all starting together; it lasts as long as its longest member.
// Null members are skipped.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  RefVector<FiniteTimeAction> actions_;
  std::vector<char> running_;  // per member: started and not yet ended
};

}  // namespace engine
