#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// A field that takes typed text while it edits (an edit box).
class TextInputSink {
 public:
  virtual ~TextInputSink() = default;
  // Committed text in UTF-8, as one text event brings it (a key, or what an input method composed).
  virtual void insertText(const std::string& utf8) = 0;
  // Backspace: the last code point goes.
  virtual void deleteBackward() = 0;
  // Enter, from the main keyboard or the keypad.
  virtual void pressReturn() = 0;
  // Another field took the typing away.
  virtual void textInputTaken() = 0;
};

// The one field that typing goes to, and the backend's switch for the platform's text input.
//
// How the SDL backend feeds it, while activeSink() is not null:
// - SDL_TEXTINPUT: activeSink()->insertText(event.text.text);
// - SDL_KEYDOWN of Backspace: deleteBackward(); of Return or the keypad's Enter: pressReturn();
//   these keys are then not queued as key events, so Backspace is no back key while a field edits
//   (Escape stays the back key);
// - SDL_TEXTEDITING (an input method's unfinished composition) is left to the input method's own
//   window; only committed text reaches the field.
// The backend calls the sink while it pumps its events, just before the frame's input stage, on
// the main thread. It installs the platform hook at start-up: on(true, area) is SDL_StartTextInput
// with SDL_SetTextInputRect at the field's area (design points, world space, y up), on(false) is
// SDL_StopTextInput. Headless there is no hook; the test helpers call the sink the same way.
class TextInput {
 public:
  using PlatformHook = std::function<void(bool on, const Rect& worldArea)>;

  static TextInputSink* activeSink();
  // Gives the typing to `sink`; a different field that had it hears textInputTaken first.
  static void attach(TextInputSink* sink, const Rect& worldArea);
  // Takes the typing from `sink` if it has it, silently.
  static void detach(TextInputSink* sink);
  static void setPlatformHook(PlatformHook hook);
};

}  // namespace engine
