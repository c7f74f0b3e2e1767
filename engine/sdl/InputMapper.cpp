/*
 * Turns SDL mouse, finger and key events into touch phases and key changes on the dispatcher's
 * queue. The list of touches held down ties the events together: a press adds an entry, moves and
 * releases count only when they find theirs, and a release or cancelAll removes it. Positions
 * become design points before they are stored or queued.
 */
#include "engine/sdl/InputMapper.h"

#include <algorithm>

#include "engine/director/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

namespace {

constexpr int kMouseTouch = 0;

struct KeyMapping {
  SDL_Keycode key;
  int code;
};

constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, KeyCode::BACK},
    {SDLK_AC_BACK, KeyCode::BACK},
    {SDLK_BACKSPACE, KeyCode::BACK},
};

// Scales window coordinates to the frame's pixels first, since frameToDesign takes pixels: with a
// window 800 wide and a frame of 1600, x 100 becomes 200. A window side of zero keeps the factor
// at 1 rather than dividing by it.
Vec2 windowToDesign(const View& view, const Size& windowSize, float x, float y) {
  const Size& frame = view.getFrameSize();
  const float sx = windowSize.width > 0 ? frame.width / windowSize.width : 1.f;
  const float sy = windowSize.height > 0 ? frame.height / windowSize.height : 1.f;
  return view.frameToDesign(Vec2(x * sx, y * sy));
}

}  // namespace

// The mouse has a single entry, so its fingerId is ignored. The pointer leads into down_ and holds
// only until an entry is added or erased.
InputMapper::Down* InputMapper::find(bool finger, SDL_FingerID fingerId) {
  for (Down& d : down_) {
    if (d.finger == finger && (!finger || d.fingerId == fingerId)) return &d;
  }
  return nullptr;
}

// Ends because down_ is finite. With ids 1 and 3 held, the next finger gets 2.
int InputMapper::freeFingerId() const {
  for (int id = kMouseTouch + 1;; ++id) {
    if (std::none_of(down_.begin(), down_.end(), [id](const Down& d) { return d.id == id; })) return id;
  }
}

void InputMapper::touch(TouchPhase phase, Down& down, const Vec2& at) {
  down.at = at;
  dispatcher_.queueTouch(phase, down.id, at);
}

void InputMapper::handle(const SDL_Event& e, const View& view, const Size& windowSize) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Fingers come as finger events; SDL's mouse copies of them are not a second touch.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;
      if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return;
      const Vec2 at = e.type == SDL_MOUSEMOTION
                          ? windowToDesign(view, windowSize, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))
                          : windowToDesign(view, windowSize, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Down* down = find(false, 0);
      // A second press while the button is held begins nothing, and motion without a press
      // (hovering) is dropped.
      if (e.type == SDL_MOUSEBUTTONDOWN && !down) {
        down_.push_back({false, 0, kMouseTouch, at});
        touch(TouchPhase::BEGAN, down_.back(), at);
      } else if (e.type == SDL_MOUSEMOTION && down) {
        touch(TouchPhase::MOVED, *down, at);
      } else if (e.type == SDL_MOUSEBUTTONUP && down) {
        // Queued before the erase, which invalidates the pointer.
        touch(TouchPhase::ENDED, *down, at);
        down_.erase(down_.begin() + (down - down_.data()));
      }
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const Vec2 at = windowToDesign(view, windowSize, e.tfinger.x * windowSize.width, e.tfinger.y * windowSize.height);
      Down* down = find(true, e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN && !down) {
        down_.push_back({true, e.tfinger.fingerId, freeFingerId(), at});
        touch(TouchPhase::BEGAN, down_.back(), at);
      } else if (e.type == SDL_FINGERMOTION && down) {
        touch(TouchPhase::MOVED, *down, at);
      } else if (e.type == SDL_FINGERUP && down) {
        touch(TouchPhase::ENDED, *down, at);
        down_.erase(down_.begin() + (down - down_.data()));
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      return;
    default:
      return;
  }
}

void InputMapper::key(SDL_Keycode key, bool pressed, bool repeat) {
  if (repeat) return;
  for (const KeyMapping& k : kKeys) {
    if (k.key == key) {
      dispatcher_.queueKey(k.code, pressed);
      return;
    }
  }
}

// Uses the position touch() last stored, as no event supplies one. With the list cleared, a later
// move or release of the same finger finds no entry and is ignored.
void InputMapper::cancelAll() {
  for (Down& d : down_) dispatcher_.queueTouch(TouchPhase::CANCELLED, d.id, d.at);
  down_.clear();
}

}  // namespace engine
