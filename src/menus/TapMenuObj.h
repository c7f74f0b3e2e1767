#pragma once
// One row of a tab list: a unit row (or the open-slot row) of the units tab, or a quest row.
#include "engine/scene/Layer.h"

class BattleScene;
class QuestInfo;
class ScrollMenu;
class TapMenuList;
class Unit;

namespace engine {
class Label;
class MenuItem;
class MenuItemToggle;
class Sprite;
}  // namespace engine

class TapMenuObj : public engine::Layer {
 public:
  ~TapMenuObj() override;
  using engine::Layer::init;
  bool init() override;

  // Per-frame refresh of a unit row, and of a quest row.
  void updateHpInfo();
  void updateQuestInfo();
  // The unit's condition picture after it changed.
  void updateUnitCondition();

  int rowIndex = 0;
  float gaugeShown = 0;
  engine::Sprite* rowBar = nullptr;
  engine::Sprite* gauge = nullptr;
  engine::Sprite* rowGlow = nullptr;
  engine::Sprite* gaugeTip = nullptr;
  double levelUpCost = 0;
  BattleScene* scene = nullptr;
  TapMenuList* ownerList = nullptr;
  ScrollMenu* rowMenu = nullptr;
  engine::MenuItem* mainButton = nullptr;
  engine::MenuItem* sideButton = nullptr;
  engine::MenuItem* moveButton = nullptr;
  engine::MenuItemToggle* joinToggle = nullptr;
  engine::Label* costLabel = nullptr;
  engine::Label* mainCaption = nullptr;
  engine::Label* sideCaption = nullptr;
  engine::Sprite* mainIcon = nullptr;
  engine::Sprite* sideIcon = nullptr;
  engine::Sprite* tutorialBox = nullptr;
  engine::Sprite* conditionSprite = nullptr;
  Unit* rowUnit = nullptr;
  engine::Sprite* faceSprite = nullptr;
  engine::Sprite* rebirthStar = nullptr;
  engine::Sprite* statBar = nullptr;
  engine::Sprite* weaponSprite = nullptr;
  engine::Sprite* deadOverlay = nullptr;
  engine::Sprite* hpBar = nullptr;
  engine::Label* levelLabel = nullptr;
  engine::Label* nameLabel = nullptr;
  engine::Label* rebirthLabel = nullptr;
  engine::Label* attackLabel = nullptr;
  engine::Label* hpLabel = nullptr;
  engine::Label* expLabel = nullptr;
  engine::Label* reviveLabel = nullptr;
  engine::Label* restLabel = nullptr;
  QuestInfo* rowQuest = nullptr;
};
