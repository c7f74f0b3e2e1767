#pragma once
#include <functional>

#include "engine/base/Create.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace engine {

// Key codes the game reads. The desktop backend maps Escape, and Backspace while no edit box edits,
// to the back key.
struct KeyCode {
  static constexpr int BACK = 6;
};

// Hears key presses and releases; every enabled keyboard listener hears every key.
class EventListenerKeyboard : public EventListener {
 public:
  using Callback = std::function<void(int keyCode, Event*)>;
  static EventListenerKeyboard* create() { return engine::create<EventListenerKeyboard>(); }
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
  bool init() { return true; }

  Callback onKeyPressed;
  Callback onKeyReleased;
};

}  // namespace engine
