// SDL input to touches in design points and to the back key.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/sdl/InputMapper.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// Feeds hand-made SDL events to an InputMapper and checks what touch and keyboard listeners hear.
// The helpers fill in only the event fields a test needs; the fixture's feed() passes the events
// through the mapper, runs one frame and hands back the log. The mapper keeps its state between
// feeds, so a touch put down in one is still down in the next. Mouse events carry window points
// with y downwards, while listeners get design points with y upwards.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window. At 320 by 240, x 0.25 is pixel 80, the
// left edge of the design area, so it arrives as 0.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL reports a held key as further key-down events with repeat set.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Pairs one mapper with a touch and a key listener on the director's dispatcher, all writing to
// one log in the order they are called.
class InputMapperTest : public SdlSceneTest {
 protected:
  void SetUp() override {
    SdlSceneTest::SetUp();
    useView(Size(320, 240));  // the design area sits from x 80 to 240, one pixel per point
    mapper_ = std::make_unique<InputMapper>(*director()->getEventDispatcher());
    auto* touches = EventListenerTouchOneByOne::create();
    // The began handler returns record's true, which claims the touch; a one-by-one listener that
    // declines gets no moved, ended or cancelled for it.
    touches->onTouchBegan = [this](Touch* t, Event*) { return record("began", t); };
    touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
    touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
    touches->onTouchCancelled = [this](Touch* t, Event*) { record("cancelled", t); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int code, Event*) { log_.push_back("pressed " + std::to_string(code)); };
    keys->onKeyReleased = [this](int code, Event*) { log_.push_back("released " + std::to_string(code)); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
  }

  bool record(const char* what, Touch* t) {
    std::ostringstream s;
    s << what << " " << t->getId() << " (" << t->getLocation().x << ", " << t->getLocation().y << ")";
    log_.push_back(s.str());
    return true;
  }
  // Feeds the events as one frame brings them and returns what the listeners heard.
  std::vector<std::string> feed(const std::vector<SDL_Event>& events, Size window = Size(320, 240)) {
    for (const SDL_Event& e : events) mapper_->handle(e, *director()->getView(), window);
    frames(1);
    // Takes the log and leaves it empty, so each feed returns only what was heard since the
    // previous one.
    return std::exchange(log_, {});
  }

  std::unique_ptr<InputMapper> mapper_;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// Pixel (90, 230) becomes (10, 10): 90 less the 80 to the left of the design area, and 240 less
// 230 because y is flipped.
TEST_F(InputMapperTest, MouseIsTouchZeroInDesignPoints) {
  EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 90, 230)}), Log{"began 0 (10, 10)"});
  EXPECT_EQ(feed({mouseMotion(100, 220)}), Log{"moved 0 (20, 20)"});
  EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONUP, 100, 220)}), Log{"ended 0 (20, 20)"});
  EXPECT_EQ(feed({mouseMotion(110, 210)}), Log{}) << "moving with no button down is no touch";
  EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 90, 230, SDL_BUTTON_RIGHT)}), Log{});
}

// The frame is twice the window here, so (45, 115) is pixel (90, 230) and lands on the same design
// point as in the mouse test.
TEST_F(InputMapperTest, WindowPointsScaleToFramePixels) {
  // A high-density display: the window is half the frame in SDL's event coordinates.
  EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 45, 115)}, Size(160, 120)), Log{"began 0 (10, 10)"});
}

// Id 0 belongs to the mouse. When finger a lifts, 1 becomes free and c takes it while b keeps 2,
// so an id says nothing about the order in which fingers came down.
TEST_F(InputMapperTest, FingersAreTouchesFromOneWithTheSmallestFreeId) {
  const SDL_FingerID a = 9001, b = 9002, c = 9003;
  EXPECT_EQ(feed({finger(SDL_FINGERDOWN, a, 0.25f, 0.5f), finger(SDL_FINGERDOWN, b, 0.5f, 0.5f)}),
            (Log{"began 1 (0, 120)", "began 2 (80, 120)"}));
  // A quarter down the window is pixel 60, and 240 less 60 gives 180.
  EXPECT_EQ(feed({finger(SDL_FINGERMOTION, b, 0.5f, 0.25f)}), Log{"moved 2 (80, 180)"});
  EXPECT_EQ(feed({finger(SDL_FINGERUP, a, 0.25f, 0.5f)}), Log{"ended 1 (0, 120)"});
  EXPECT_EQ(feed({finger(SDL_FINGERDOWN, c, 0.75f, 0.5f)}), Log{"began 1 (160, 120)"});
  EXPECT_EQ(mapper_->touchesDown(), 2u);
}

// SDL can send a mouse event for a finger, marked with SDL_TOUCH_MOUSEID. Here both fall on the
// same point, and taking the copy as well would begin touch 0 beside touch 1.
TEST_F(InputMapperTest, MouseCopiesOfFingersAreNotASecondTouch) {
  EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 160, 120, SDL_BUTTON_LEFT,
                                                                    SDL_TOUCH_MOUSEID)}),
            Log{"began 1 (80, 120)"});
}

TEST_F(InputMapperTest, LeavingTheScreenCancelsWhatIsDown) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, 90, 230), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  mapper_->cancelAll();
  // Nothing new is fed; the call collects the cancellations, which carry each touch's last
  // position.
  EXPECT_EQ(feed({}), (Log{"cancelled 0 (10, 10)", "cancelled 1 (80, 120)"}));
  EXPECT_EQ(mapper_->touchesDown(), 0u);
  // The button comes up after its touch was cancelled, so no ended may follow.
  EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONUP, 90, 230)}), Log{});
}

// Each key goes down, repeats and comes up, yet listeners hear one press and one release, both
// under the code for BACK.
TEST_F(InputMapperTest, EscapeBackAndBackspaceAreTheBackKey) {
  const std::string back = std::to_string(KeyCode::BACK);
  for (const SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE}) {
    SCOPED_TRACE(SDL_GetKeyName(sym));
    EXPECT_EQ(feed({key(SDL_KEYDOWN, sym), key(SDL_KEYDOWN, sym, true), key(SDL_KEYUP, sym)}),
              (Log{"pressed " + back, "released " + back}));
  }
  // A key with no mapping reaches the listeners neither as a press nor as a release.
  EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_a)}), Log{});
}

}  // namespace
}  // namespace engine::testing
