#pragma once
#include <SDL2/SDL_events.h>

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class EventDispatcher;
class View;
enum class TouchPhase;

// SDL input to the dispatcher's queue, in design points through the view. The left mouse button is
// touch 0; each finger of a touch screen gets the smallest free id from 1 while it is down. Escape,
// the Android back key and Backspace are the back key (while a field edits, TextInputFeeder takes
// Backspace first).
class InputMapper {
 public:
  explicit InputMapper(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

  // windowSize is the window in SDL's event coordinates; the view's frame is in pixels, which
  // differ on high-density displays.
  void handle(const SDL_Event& event, const View& view, const Size& windowSize);
  // Every touch still down ends as cancelled (the window leaves the screen).
  void cancelAll();
  size_t touchesDown() const { return down_.size(); }

 private:
  struct Down {
    bool finger;
    SDL_FingerID fingerId;
    int id;
    Vec2 at;
  };
  Down* find(bool finger, SDL_FingerID fingerId);
  int freeFingerId() const;
  void touch(TouchPhase phase, Down& down, const Vec2& at);
  void key(SDL_Keycode key, bool pressed, bool repeat);

  EventDispatcher& dispatcher_;
  std::vector<Down> down_;
};

}  // namespace engine
