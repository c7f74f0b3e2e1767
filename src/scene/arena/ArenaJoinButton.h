#pragma once
// One benched unit of an arena battle and the join points it costs. The player's buttons show the
// unit's face on the join bar; the opponent's have no nodes and are joined by the per-frame update.
#include "engine/scene/Layer.h"

class BattleScene;
class Unit;

namespace engine {
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class ArenaJoinButton : public engine::Layer {
 public:
  ~ArenaJoinButton() override;
  using engine::Layer::init;
  bool init() override;
  // The unit and its cost (its class rank); the face, glow and dead mark only with sprites.
  void addUnit(Unit* unit, bool withSprites);
  // Lights a player's button and makes it tappable; nothing on a button without sprites.
  void showActiveEffect();
  // Brings the unit onto the field and charges its side; the caller has checked the points.
  void joinUnitCallback(engine::Ref* sender);

  static constexpr const char* kJoinSound = "sound/se_equip.wav";

  BattleScene* ownerScene = nullptr;
  Unit* joinUnit = nullptr;  // owned by the board
  int joinCost = 0;
  bool joinReady = false;
  bool inView = false;
  engine::MenuItemSprite* joinItem = nullptr;
  engine::Sprite* glowSprite = nullptr;
  engine::Sprite* deadMark = nullptr;
};
