#pragma once
#include <type_traits>
#include <utility>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a closure when reached. The closure may stop or replace its node's actions, run new ones or
// remove the node or an ancestor: the action manager keeps the node alive until it returns, and a
// sequence it stopped runs nothing after it. The closure is held inside the action itself (which
// lives in the action pool), so running one copies nothing to the heap; an empty std::function or a
// null function pointer calls nothing.
class CallFunc : public ActionInstant {
 public:
  template <class F>
  static CallFunc* create(F&& callback);
  void update(float) override { call(); }

 protected:
  virtual void call() = 0;
};

// Calls a closure with the node, under the same rules as CallFunc.
class CallFuncN : public ActionInstant {
 public:
  template <class F>
  static CallFuncN* create(F&& callback);
  void update(float) override { call(target_); }

 protected:
  virtual void call(Node* node) = 0;
};

namespace detail {

template <class F>
bool callable(const F& f) {
  if constexpr (std::is_constructible_v<bool, const F&>) {
    return static_cast<bool>(f);
  } else {
    return true;
  }
}

template <class F>
class CallFuncOf final : public CallFunc {
 public:
  explicit CallFuncOf(F f) : f_(std::move(f)) {}

 private:
  void call() override {
    if (callable(f_)) f_();
  }
  F f_;
};

template <class F>
class CallFuncNOf final : public CallFuncN {
 public:
  explicit CallFuncNOf(F f) : f_(std::move(f)) {}

 private:
  void call(Node* node) override {
    if (callable(f_)) f_(node);
  }
  F f_;
};

}  // namespace detail

template <class F>
CallFunc* CallFunc::create(F&& callback) {
  auto* action = new detail::CallFuncOf<std::decay_t<F>>(std::forward<F>(callback));
  action->autorelease();
  return action;
}

template <class F>
CallFuncN* CallFuncN::create(F&& callback) {
  auto* action = new detail::CallFuncNOf<std::decay_t<F>>(std::forward<F>(callback));
  action->autorelease();
  return action;
}

}  // namespace engine
