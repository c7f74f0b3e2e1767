// Typing reaches the field that edits; its keys are then not key events.
#include "engine/sdl/TextInputFeeder.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/sdl/SdlVideo.h"
#include "engine/ui/TextInput.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// Feeds hand-built SDL events to a TextInputFeeder and checks both which ones it takes and what
// the field hears. The sink turns each call into a log entry, so order and count are compared in
// one step. The fixture starts offscreen video before it creates the feeder, and attaching the
// field through TextInput switches the feeder from refusing typing to taking it, until the field
// is detached.
class RecordingField : public TextInputSink {
 public:
  std::vector<std::string> log;
  void insertText(const std::string& utf8) override { log.push_back("text " + utf8); }
  void deleteBackward() override { log.push_back("delete"); }
  void pressReturn() override { log.push_back("return"); }
  void textInputTaken() override { log.push_back("taken"); }
};

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event textEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL holds the text in a fixed array inside the event, so a longer string is cut to fit with
  // its terminator.
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}

class TextInputFeederTest : public SdlSceneTest {
 protected:
  void SetUp() override {
    SdlSceneTest::SetUp();
    std::string error;
    video_ = SdlVideo::start("offscreen", error);
    ASSERT_TRUE(video_) << error;
    feeder_ = std::make_unique<TextInputFeeder>();
  }
  void TearDown() override {
    // Also runs after a failed assertion, so the field is never left attached when the fixture
    // destroys it; a test that already detached it does so twice.
    TextInput::detach(&field_);
    feeder_.reset();
    video_.reset();
    SdlSceneTest::TearDown();
  }
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<TextInputFeeder> feeder_;
  RecordingField field_;
};

TEST_F(TextInputFeederTest, TypingGoesToTheEditingFieldAndItsKeysStayThere) {
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(feeder_->feed(textEvent("a"))) << "no field edits";
  EXPECT_FALSE(feeder_->feed(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE))) << "Backspace is the back key then";

  TextInput::attach(&field_, Rect(10, 10, 100, 20));
  EXPECT_TRUE(SDL_IsTextInputActive());
  const struct {
    SDL_Event event;
    bool taken;
  } events[] = {
      {textEvent("한글"), true},
      {keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), true},
      {keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true), true},
      {keyEvent(SDL_KEYUP, SDLK_BACKSPACE), true},
      {keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), true},
      {keyEvent(SDL_KEYDOWN, SDLK_RETURN, true), true},
      {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), false},
  };
  for (const auto& e : events) EXPECT_EQ(feeder_->feed(e.event), e.taken);
  // Seven events leave four entries: the key release and the repeated Return are taken without a
  // call, while a repeated Backspace deletes again. Escape is neither taken nor logged.
  EXPECT_EQ(field_.log, (std::vector<std::string>{"text 한글", "delete", "delete", "return"}));

  TextInput::detach(&field_);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(feeder_->feed(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE)));
}

}  // namespace
}  // namespace engine::testing
