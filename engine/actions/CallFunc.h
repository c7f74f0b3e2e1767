#pragma once
#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Create.h"

namespace engine {

// Calls a closure when reached. The closure may stop or replace its node's actions, run new ones or
// remove the node or an ancestor: the action manager keeps the node alive until it returns, and a
// sequence it stopped runs nothing after it.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> callback) { return engine::create<CallFunc>(std::move(callback)); }
  bool init(std::function<void()> callback);
  void update(float) override;

 private:
  std::function<void()> callback_;
};

// Calls a closure with the node, under the same rules as CallFunc.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> callback) {
    return engine::create<CallFuncN>(std::move(callback));
  }
  bool init(std::function<void(Node*)> callback);
  void update(float) override;

 private:
  std::function<void(Node*)> callback_;
};

}  // namespace engine
