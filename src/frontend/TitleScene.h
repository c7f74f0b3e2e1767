#pragma once
// The title screen: the game's title art fading in by stages, a tap-to-start button that leads through
// the loading scene into the stage battle, a more-games button, and the back key asking whether to
// quit.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "popups/PopupSlot.h"

class DataManager;
class UserData;

namespace engine {
class Event;
class ParticleSystem;
class Ref;
}  // namespace engine

class TitleScene : public engine::LayerColor {
 public:
  static constexpr const char* VERSION = "1.32";
  static constexpr float START_FADE_SECONDS = 0.5f;
  static constexpr float QUIT_FADE_SECONDS = 0.3f;
  // Text of the quit question.
  static constexpr int QUIT_QUESTION_TEXT = 12606;

  // The link the more-games button opens (the studio's other games in the store); nothing opens
  // while it is empty. The host sets it from its configuration.
  static void setMoreGamesLink(std::string link);

  // A scene holding one title layer (empty when the layer cannot be built).
  static engine::Scene* createScene();
  ~TitleScene() override;
  using engine::LayerColor::init;
  bool init() override;

  void menuStartCallback(engine::Ref* item);
  void menuMoreGamesCallback(engine::Ref* item);
  void onKeyReleased(int keyCode, engine::Event* event);
  void pop_cancelCallback(engine::Ref* item);
  void pop_endGameCallback(engine::Ref* item);
  // Closes the dialog of the title's slot, if there is one.
  void removePop();

  PopupLayer* getTitleDialog() const { return titleDialog.get(); }

 private:
  void buildArt();
  void buildMenu();

  engine::ParticleSystem* titleParticles = nullptr;  // a child of this layer
  PopupSlot titleDialog{PopupDepth::kFrontSlot};     // the quit confirmation while it is open
  engine::RefPtr<engine::EventListenerKeyboard> keyListener;
  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
};
