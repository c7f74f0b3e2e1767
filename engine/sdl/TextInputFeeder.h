#pragma once
#include <SDL2/SDL_events.h>

namespace engine {

// Typing for the field that edits (TextInput's active sink) from SDL's events, and the platform
// hook that starts SDL's text input at the field's place (for the input method) and stops it.
// While a field edits, its keys (Backspace, Return, the keypad's Enter) are its own: they are not
// key events for the listeners, so Backspace is no back key then.
class TextInputFeeder {
 public:
  // Installs the hook for as long as this lives; text input is off until a field edits.
  TextInputFeeder();
  ~TextInputFeeder();
  TextInputFeeder(const TextInputFeeder&) = delete;
  TextInputFeeder& operator=(const TextInputFeeder&) = delete;

  // True when the event went to the editing field and is not to be handled as other input.
  bool feed(const SDL_Event& event);
};

}  // namespace engine
