#pragma once
// The panel of one world-map state: the state's picture with a button per stage showing its number
// and wave progress, a cube over every completed stage and over the next one to play, and a close
// button. Stages after the next one are locked. A stage button starts that stage's battle.
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "model/data/StateMapTables.h"

class DataManager;
class MapScreen;
class UserData;

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class StateMapLayer : public engine::Layer, public StateMapTables {
 public:
  static constexpr float SLIDE_IN_SECONDS = 0.3f;
  static constexpr float SETTLE_SECONDS = 0.05f;
  static constexpr float SLIDE_OUT_RISE_SECONDS = 0.1f;
  static constexpr float SLIDE_OUT_SECONDS = 0.4f;
  static constexpr float DIP = 50.f;
  static constexpr uint8_t BLOCKER_OPACITY = 180;
  static constexpr int LAST_STATE = 14;

  ~StateMapLayer() override;
  using engine::Layer::init;
  bool init() override;
  // Fills the panel for a state and slides it in; a state outside 1 to 14 shows the nearest one.
  void reloadLayer(int state);
  void enterCallBack(engine::Ref* button);
  void closeCallBack(engine::Ref* button);
  // The blocker's own press: it only keeps touches off the screen under the panel.
  void blankCallBack(engine::Ref* button);
  // The stage button points of the state shown.
  std::span<const engine::Vec2> getStagePosList() const { return stagePositions(state); }

  void setMainScreen(MapScreen* screen) { mainScreen = screen; }
  engine::Sprite* getPanel() const { return panel; }
  engine::MenuItemSprite* getBlocker() const { return blocker; }
  engine::ParticleSystem* getStageEffect() const { return stageEffect; }
  int getState() const { return state; }

 private:
  void addHeader(float panelWidth);
  void addStage(int stage, const engine::Vec2& point, int waves, bool& nextFound);

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  MapScreen* mainScreen = nullptr;
  engine::Sprite* panel = nullptr;                  // a child of this layer
  engine::MenuItemSprite* blocker = nullptr;        // in a menu of this layer
  engine::ParticleSystem* stageEffect = nullptr;    // on the panel, null when no stage is next
  int state = 0;
  bool closing = false;
};
