#pragma once
// The world map the main screen shows in its world-map mode: the drawn map with its 14 states and
// the deep-dark dungeon, a button with name and stars on every open state, one-finger drag with a
// glide after release, two-finger zoom, and the state buttons that open a state's map or start the
// dungeon.
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"

class DataManager;
class MapScreen;
class UserData;
class WorldMapBlur;

namespace engine {
class Event;
class ParticleSystem;
class Touch;
}  // namespace engine

class WorldMapLayer : public engine::Layer {
 public:
  static constexpr int STATE_COUNT = 14;
  static constexpr int DUNGEON_STATE = 15;
  // The map at scale 1; every bound uses it times the current scale.
  static constexpr float MAP_WIDTH = 1600.f;
  static constexpr float MAP_HEIGHT = 1800.f;
  // The map picture (and its blur) stands this far from the screen's centre.
  static inline const engine::Vec2 MAP_PICTURE_SHIFT{420.f, 400.f};
  static constexpr float MIN_SCALE = 0.7f;
  static constexpr float MAX_SCALE = 1.2f;
  static constexpr float PINCH_STEP = 0.03f;
  // Each frame the glide loses this share of its speed per second, and a map past its bounds
  // comes back by this share of the overshoot per second.
  static constexpr float GLIDE_RATE = 5.f;
  static constexpr float GLIDE_STOP = 0.1f;
  static constexpr int GLIDING = 2;
  static constexpr int IDLE = 0;
  // The floors of the dungeon below which it always starts at floor 1.
  static constexpr int DUNGEON_RESUME_FLOORS = 10;
  static constexpr int BUTTON_DEPTH = 301;

  ~WorldMapLayer() override;
  using engine::Layer::init;
  bool init() override;

  // Where a state's button stands on the 1024 x 768 reference layout (zero for another number).
  static engine::Vec2 getStatePosition(int state);
  // The state's name (texts 24001 to 24015); empty for any other number.
  static std::string getStageName(int state);

  void touchBeganCheck(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void touchMoveCheck(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void touchEndCheck(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void moveScreenUpdate(float dt);

  void stageCallback(engine::Ref* button);
  void closeCallback(engine::Ref* button);
  void continueCallback(engine::Ref* button);
  void resetCallback(engine::Ref* button);
  // Relabels every state button in the current language.
  void changeLocalString();

  void setMainScreen(MapScreen* screen) { mainScreen = screen; }
  void setBlur(WorldMapBlur* layer) { blur = layer; }

  const engine::Vec2& getVelocity() const { return velocity; }
  int getGlideState() const { return glideState; }
  int getSelectedState() const { return selectedState; }
  const engine::RefVector<engine::MenuItemSprite>& getStateButtons() const { return stateButtons; }
  const engine::RefVector<engine::Label>& getStateNameLabels() const { return stateNameLabels; }
  engine::ParticleSystem* getDeepDarkEffect() const { return deepDarkEffect; }

 private:
  // The state's button, name and stars (none for the dungeon) in a menu tagged with the state.
  engine::MenuItemSprite* addStateButton(int state, const engine::Vec2& reference);
  void addStars(int state, engine::Node& button);
  void followWithBlur();
  // Leaves for the dungeon's battle at the wave set, through the loading scene.
  void enterDungeon();

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  engine::Vec2 velocity;
  int glideState = IDLE;
  int selectedState = 1;
  float pinchDistance = 1.f;
  engine::RefVector<engine::MenuItemSprite> stateButtons;
  engine::RefVector<engine::Label> stateNameLabels;
  engine::ParticleSystem* deepDarkEffect = nullptr;  // a child while the dungeon is shown
  MapScreen* mainScreen = nullptr;
  WorldMapBlur* blur = nullptr;
};
