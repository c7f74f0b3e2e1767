#pragma once
// One row of the skills page: a learn row (the class level it needs and the learn button) or a macro
// row (ether cost, cooldown, the on/off switch).
#include "engine/scene/Layer.h"

class ScrollMenu;
class UnitDetailLayer;
struct SkillInfo;

namespace engine {
class Label;
class MenuItem;
class MenuItemToggle;
class Ref;
class Sprite;
}  // namespace engine

class DetailMenuObj : public engine::Layer {
 public:
  // The basic attack: its row shows the face of the shown unit's class.
  static constexpr int kBasicAttack = 70000;

  using engine::Layer::init;
  bool init() override;
  void addLearnSkillObj(int skillId);
  void addRegistSkillObj(SkillInfo* entry);
  void addGaugeBar(engine::Sprite* bar);
  void registSkillCallback(engine::Ref* sender);
  void infoSkillCallback(engine::Ref* sender);
  void learnSkillCallback(engine::Ref* sender);
  // Whether an entry of this cost may be switched on beside `activeCount` entries costing `activeCost`.
  static bool canSwitchOn(int activeCost, int activeCount, int pointCost, int capacity);

  UnitDetailLayer* ownerPanel = nullptr;
  int rowSkillId = 0;
  SkillInfo* macroEntry = nullptr;  // not owned: an entry of the shown unit's battle macro
  engine::Sprite* rowBar = nullptr;
  engine::Sprite* classFaceSprite = nullptr;
  engine::Label* nameLabel = nullptr;
  engine::Label* pointLabel = nullptr;
  engine::Label* subLabel = nullptr;
  engine::Label* etherCostLabel = nullptr;
  engine::Sprite* gleamSprite = nullptr;
  engine::Sprite* cooldownGauge = nullptr;
  engine::Sprite* gaugeEndCap = nullptr;
  engine::Label* lockLabel = nullptr;
  engine::MenuItem* infoButton = nullptr;
  engine::MenuItem* learnButton = nullptr;
  engine::MenuItemToggle* activeToggle = nullptr;
  ScrollMenu* rowMenu = nullptr;

 private:
  // Token, point cost, class face and name: the same in both kinds.
  void addCommonParts(const SkillInfo& skill);
};
