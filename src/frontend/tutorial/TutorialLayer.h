#pragma once
// The guided tutorial of a new game: an overlay on the main screen that types 35 dialogs into a box,
// one at a time. Between guided actions it dims the screen and moves on with a tap; for a guided
// action it clears the dimming, points at the control with pulsing red frames and a stroking finger,
// and waits until the main screen or a menu reports the action. A quit label and the back key ask
// whether to quit; quitting, or tapping through the last dialog, ends the tutorial for good.
#include <string>

#include "engine/base/RefVector.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "popups/PopupSlot.h"
#include "frontend/tutorial/TutorialOverlay.h"

class DataManager;
class TapMenuList;
class UserData;

namespace engine {
class Label;
class MenuItemLabel;
class MenuItemSprite;
class Sprite;
}  // namespace engine

namespace tutorial {
struct Step;
}

class TutorialLayer : public engine::Layer, public TutorialOverlay {
 public:
  static constexpr int kDialogCount = 35;
  // Dialog n shows text kFirstDialogText + n.
  static constexpr int kFirstDialogText = 16000;
  static constexpr int kQuitQuestionText = 16100;
  static constexpr int kQuitLabelText = 16101;
  static constexpr float kTypeInterval = 0.01f;
  static constexpr float kStartDelay = 1.0f;
  static constexpr uint8_t kBoxOpacity = 220;
  static constexpr uint8_t kStartVeilOpacity = 150;
  static constexpr const char* kTypeSound = "sound/type1.wav";
  static constexpr const char* kVeilTapSound = "sound/click1.wav";
  static constexpr const char* kClickSound = "sound/se_click1.wav";
  // typingState
  static constexpr int kIdle = 0;
  static constexpr int kTyping = 1;
  static constexpr int kComplete = 2;

  static TutorialLayer* create();
  // The builder the application installs for the main screen (TutorialOverlay::install).
  static engine::Node* createFor(TutorialScreen* mainScene);
  ~TutorialLayer() override;
  using engine::Layer::init;
  bool init() override;

  // One second after building: the box fades in, the veil dims, then the first dialog types.
  void startTutorial(float dt);
  // The typewriter tick: one more character of the dialog (a whole code point, never half of one).
  void messageInterval(float dt);
  // The next dialog: the old marks gone, the step raised, the dialog's box, veil and marks set up,
  // its text typed from the next tick on.
  void nextGetMainDialog();
  // A tap on the veil: completes a typing dialog, else moves on; ends the tutorial after the last.
  void touchCallback(engine::Ref* sender);
  void setEventOK(int eventId) override;
  // A pulsing red frame, its scale in tenths.
  void addRedBox(engine::Vec2 at, int scaleX10, int scaleY10);
  // A finger stroking from the point by `stroke` and back, for ever.
  void addArrowMove(engine::Vec2 at, float rotation, engine::Vec2 stroke);
  void quitTutorialCallback(engine::Ref* sender) override;
  void pop_cancelCallback(engine::Ref* sender);
  void pop_quitCallback(engine::Ref* sender);
  void removePop();

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  engine::Sprite* dialogBox = nullptr;
  engine::Label* dialogLabel = nullptr;
  engine::MenuItemLabel* quitLabel = nullptr;
  engine::MenuItemSprite* tapVeil = nullptr;
  // The sprites pointing at the screen for the current dialog, children of the overlay.
  engine::RefVector<engine::Sprite> marks;
  // The current dialog as code points, and how many of them are shown.
  std::u32string fullText;
  size_t shownCount = 0;
  int dialogIndex = 1;
  int typingState = kIdle;
  bool tapReady = false;
  bool lastDialog = false;
  TutorialScreen* mainScene = nullptr;
  PopupSlot quitPopup{PopupDepth::kFrontSlot};

 private:
  void applyStep(const tutorial::Step& step);
  void addPicture(const std::string& frame, engine::Vec2 at, bool fadeIn, uint8_t opacity, float rotation, bool bob);
  void removeMarks();
  // The units list of the main screen, or null.
  TapMenuList* unitsList() const;
  void clearRowMarks();
  void showText(const std::string& text);
  void playSound(const char* file) const;
};
