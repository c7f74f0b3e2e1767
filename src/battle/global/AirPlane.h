#pragma once
// A bomber or reward airship flying over the battle board. No fighter: nothing targets it. The
// board's airships list holds it.
#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Animation.h"

namespace engine {
class MenuItemSprite;
class Ref;
class Sprite;
}
class BoardSceneServices;

class AirPlane : public engine::Node {
 public:
  bool isActive = false;
  engine::Vec2 flightGoal;
  int32_t flyAnimation = -1;  // direction 0-7 of the running flight animation
  int32_t isRewardShip = 0;   // 0 bomber, 1 reward airship
  int32_t bombPower = 0;
  int32_t lifeLeft = 0;       // bomber: battle seconds left; reward airship: touches left
  int32_t maxLife = 0;
  int32_t side = 0;
  std::array<engine::RefPtr<engine::Animation>, 8> flyAnimations;
  engine::Sprite* shipSprite = nullptr;
  engine::Sprite* lifeBar = nullptr;
  engine::Sprite* lifeBarBack = nullptr;
  engine::MenuItemSprite* touchButton = nullptr;
  BoardSceneServices* battleScene = nullptr;

  AirPlane();
  ~AirPlane() override;
  bool init() override;
  bool init(int side, int isRewardShip, int bombPower, int life, engine::Vec2 position);
  void setInitAni();
  void setFlyAni(int direction);
  void updateAirPlaneHpBar();
  void setNewPosMoving();
  void setMovePlane(engine::Vec2 goal);
  void btnClickCallback(engine::Ref* sender);
};
