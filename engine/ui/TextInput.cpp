/*
 * Holds the one sink that typing goes to, and switches the platform's text input through the hook,
 * if one is set.
 */
#include "engine/ui/TextInput.h"

#include <utility>

namespace engine {

namespace {
TextInputSink* active = nullptr;
TextInput::PlatformHook& platformHook() {
  static TextInput::PlatformHook hook;
  return hook;
}
}  // namespace

TextInputSink* TextInput::activeSink() { return active; }

void TextInput::attach(TextInputSink* sink, const Rect& worldArea) {
  // The new sink is in place before the old one hears of it, so a detach() by the old one changes
  // nothing.
  if (TextInputSink* previous = std::exchange(active, sink); previous && previous != sink) previous->textInputTaken();
  if (active != sink) return;  // the previous field handed the typing to yet another one
  if (platformHook()) platformHook()(true, worldArea);
}

void TextInput::detach(TextInputSink* sink) {
  if (!sink || active != sink) return;
  active = nullptr;
  if (platformHook()) platformHook()(false, Rect());
}

void TextInput::setPlatformHook(PlatformHook hook) { platformHook() = std::move(hook); }

}  // namespace engine
