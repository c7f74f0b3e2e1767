/*
 * Keeps a std::function and calls it on every update, passing the target in the node variant; an
 * empty one is skipped.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

bool CallFunc::init(std::function<void()> callback) {
  callback_ = std::move(callback);
  return true;
}

void CallFunc::update(float) {
  if (callback_) callback_();
}

bool CallFuncN::init(std::function<void(Node*)> callback) {
  callback_ = std::move(callback);
  return true;
}

void CallFuncN::update(float) {
  if (callback_) callback_(target_);
}

}  // namespace engine
