#pragma once
// One global-skill button of a side: its cooldown, cost and the two-tap cast. The opponent's buttons
// of an arena battle have no nodes and cast by themselves.
#include "engine/scene/Layer.h"

class BattleScene;
struct SkillInfo;

namespace engine {
class ClippingNode;
class Label;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class GlobalSkillIcon : public engine::Layer {
 public:
  ~GlobalSkillIcon() override;
  using engine::Layer::init;
  bool init() override;
  // Slot 1-8 of the side (1 the player, 2 the arena opponent).
  void addGlobalSkillIcon(int side, int slot);
  void updateSkillCooltime(float dt);
  void useSkillCallback(engine::Ref* sender);

  BattleScene* hostScene = nullptr;
  SkillInfo* skillRecord = nullptr;  // owned
  bool castable = false;
  bool owned = false;
  bool armed = false;
  bool ready = false;
  bool affordable = false;
  int skillSlot = 0;
  int skillSide = 1;
  engine::MenuItemSprite* skillButton = nullptr;
  engine::Sprite* greyIcon = nullptr;
  engine::Label* cooldownLabel = nullptr;
  engine::Label* costLabel = nullptr;
  engine::Sprite* cooldownMask = nullptr;
  engine::ClippingNode* cooldownClip = nullptr;
  engine::Sprite* readyGlow = nullptr;
};
