#pragma once
// One row of a tab list: a unit row (or the open-slot row) of the units tab, or a quest row.
#include <cstddef>

#include "engine/scene/Layer.h"

class TabListScreen;
class QuestInfo;
class ScrollMenu;
class TapMenuList;
class Unit;

namespace engine {
class Label;
class Ref;
class MenuItem;
class MenuItemToggle;
class Sprite;
}  // namespace engine

class TapMenuObj : public engine::Layer {
 public:
  ~TapMenuObj() override;
  using engine::Layer::init;
  bool init() override;

  // --- the unit row and the open-slot row ---
  // Builds the unit row for the unit; nothing for none.
  void addUnitInfo(Unit* unit);
  void addOpenSlotButton();
  // Face, name, rebirth mark, condition and attack-kind icon.
  void updateUnitInfo();
  // The unit's condition picture after it changed, then the per-frame values.
  void updateUnitCondition();
  // Per-frame refresh of a unit row: levels, hit points, experience gauge, the level-up button.
  void updateHpInfo();
  // What one press of the level-up button costs at the current level-up step, and its label.
  void updateLevelUpCost();
  void showGlowEffect();
  void showLevelUpEffect();
  // The experience or progress gauge with its bright tip, on the given bar.
  void addGaugeBar(engine::Sprite* bar);
  // Blinking highlights over the open-slot, level-up or detail button (the tutorial's).
  void showTutorialBox_addUnit();
  void showTutorialBox_levelUp();
  void showTutorialBox_detail();
  void clearTutorialBox();
  // The join switch fields the row's unit or takes it off (game::fieldUnit), then showFielding.
  void joinCallback(engine::Ref* sender);
  // The switch as the unit stands, the face cards and the skill bar after a fielding change.
  void showFielding();
  void levelUpCallback(engine::Ref* sender);
  void detailCallback(engine::Ref* sender);
  void slotOpenCallback(engine::Ref* sender);

  // --- the quest row ---
  // Builds the quest row; nothing for none.
  void addQuestInfo(QuestInfo* quest);
  // Per-frame refresh of a quest row: the gauge, changed texts, the claim button.
  void updateQuestInfo();
  void changeQuestLocalString();
  void rewardCallback(engine::Ref* sender);
  // Pays a finished normal or daily quest, or opens a weekday quest's battle entry.
  void rewardProcess();
  void infoCallback(engine::Ref* sender);

  // The x scale of a full gauge.
  static constexpr float kFullGauge = 3.84f;
  // A description this many UTF-16 units long or longer is cut.
  static constexpr size_t kDescriptionCut = 95;

  int rowIndex = 0;
  float gaugeShown = 0;
  engine::Sprite* rowBar = nullptr;
  engine::Sprite* gauge = nullptr;
  engine::Sprite* rowGlow = nullptr;
  engine::Sprite* gaugeTip = nullptr;
  double levelUpCost = 0;
  TabListScreen* scene = nullptr;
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
