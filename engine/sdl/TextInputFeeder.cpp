/*
 * Passes SDL's typing to TextInput's active sink, and lets TextInput switch SDL's text input on
 * and off through a hook the constructor installs. The hook turns the field's world area into
 * window pixels with toWindow; once a sink is active, feed hands it text and the field keys and
 * leaves other events to the caller.
 */
#include "engine/sdl/TextInputFeeder.h"

#include <SDL2/SDL_keyboard.h>

#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

// A world area in design points (y up) to window pixels through the view's letterbox.
SDL_Rect toWindow(const Rect& area) {
  const View* view = Director::getInstance()->getView();
  if (!view) return {0, 0, 0, 0};
  const Rect vp = view->getViewportRect();
  const float s = view->getScale();
  // Design y runs up and window y down, so this measures from the top: height 640 and getMaxY()
  // 600 give 40, which at scale 2 is 80 pixels below the viewport's top.
  const float top = view->getDesignResolutionSize().height - area.getMaxY();
  return {static_cast<int>(std::lround(vp.getMinX() + area.getMinX() * s)),
          static_cast<int>(std::lround(vp.getMinY() + top * s)), static_cast<int>(std::lround(area.size.width * s)),
          static_cast<int>(std::lround(area.size.height * s))};
}

bool isFieldKey(SDL_Keycode key) { return key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

TextInputFeeder::TextInputFeeder() {
  SDL_StopTextInput();
  TextInput::setPlatformHook([](bool on, const Rect& worldArea) {
    if (!on) {
      SDL_StopTextInput();
      return;
    }
    SDL_Rect place = toWindow(worldArea);
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
  });
}

TextInputFeeder::~TextInputFeeder() {
  TextInput::setPlatformHook(nullptr);
  SDL_StopTextInput();
}

bool TextInputFeeder::feed(const SDL_Event& e) {
  TextInputSink* sink = TextInput::activeSink();
  if (!sink) return false;
  switch (e.type) {
    case SDL_TEXTINPUT:
      sink->insertText(e.text.text);
      return true;
    case SDL_KEYDOWN:
      if (!isFieldKey(e.key.keysym.sym)) return false;
      if (e.key.keysym.sym == SDLK_BACKSPACE) {
        sink->deleteBackward();  // held down, it goes on deleting
      } else if (!e.key.repeat) {
        // A held Return is still consumed, but presses once.
        sink->pressReturn();
      }
      return true;
    case SDL_KEYUP:
      // The release changes nothing in the field; it is taken so that listeners do not see a key
      // go up whose press they never got.
      return isFieldKey(e.key.keysym.sym);
    default:
      return false;
  }
}

}  // namespace engine
