#pragma once
// The class page: the 25 player classes as a carousel of preview units, the player's class cards of
// the class in the middle by grade, the merge of ten cards into one of the next grade, and the OK
// button whose callback the owner sets (the detail panel's class change, or the add-unit dialog,
// which switches the page to new-unit mode and only reads the chosen class and grade).
//
// The preview units are made once and kept for the page's life; arrows step one class with
// wrap-around, and a held arrow repeats every 0.1 s from its second tick on.
#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/menus/MenuItem.h"
#include "game/units/CardMerge.h"
#include "game/units/ClassCards.h"
#include "menus/detail/DetailPage.h"
#include "model/units/Unit.h"

class DetailPanelScreen;

namespace engine {
class Label;
class MenuItemSprite;
class Ref;
}  // namespace engine

class ClassChangeLayer : public DetailPage {
 public:
  static constexpr int kClassCount = game::kCardClassCount;
  static constexpr int kGradeCount = game::kCardGradeCount;
  static constexpr int kMiddleSlot = 4;
  static constexpr int kMergeCount = game::kMergeCount;
  static constexpr int kMaxHoldTicks = 10;
  static constexpr float kHoldInterval = 0.1f;
  static constexpr float kMoveTime = 0.2f;
  static const std::array<engine::Vec2, 9> kCarouselSlots;

  // The page of the add-unit dialog: new-unit mode, its OK captioned for adding and running `ok`;
  // autoreleased, null when it cannot be built.
  static ClassChangeLayer* createNewUnitPage(const engine::MenuItem::Callback& ok);
  ~ClassChangeLayer() override;
  using DetailPage::init;
  bool init() override;

  void setOkBtnCallback(const engine::MenuItem::Callback& callback);
  void preSelectUnit(engine::Ref* sender);
  void nextSelectUnit(engine::Ref* sender);
  void movingUnitProcess();
  void checkInterval(float dt);
  void selectGradeCallback(engine::Ref* toggle);
  void updateActiveUnitColor();
  void updateCurrentUnitInfo(bool resetGrade);
  void cardUpgradeCallback(engine::Ref* sender);
  void pop_upgradeCardCallback(engine::Ref* sender);
  void pop_cancelCallback(engine::Ref* sender);

  // The card count of a class (1-25) and grade (0-5); 0 outside the table.
  static int cardCount(int classId, int grade);
  // Whether the grade of the class may be merged now: grades C to SS with ten cards, never the free
  // starting cards (grade C of classes 1 and 2).
  static bool canMerge(int classId, int grade);

  // DetailPage
  void showUnit(Unit* unit) override;
  void pageShown() override;

  bool newUnitMode = false;
  DetailPanelScreen* hostScene = nullptr;
  engine::RefVector<Unit> previewUnits;
  Unit* selectedUnit = nullptr;
  int selectedIndex = 0;
  int selectedGrade = 0;
  int holdTicks = 0;

  engine::Sprite* classBackground = nullptr;
  engine::Label* previewLevelLabel = nullptr;
  engine::Label* previewNameLabel = nullptr;
  std::array<engine::Label*, 8> previewStatLabels{};
  // Attack, hit points, critical and the four defences; speed has no growth.
  std::array<engine::Label*, 7> growthLabels{};
  engine::Sprite* previewWeaponIcon = nullptr;
  std::array<engine::MenuItemSprite*, kGradeCount> cardGradeToggles{};
  std::array<engine::Label*, kGradeCount> cardCountLabels{};
  engine::MenuItemSprite* okButton = nullptr;
  engine::Sprite* okIcon = nullptr;
  engine::Label* okLabel = nullptr;
  engine::Label* classCostLabel = nullptr;
  engine::MenuItemSprite* upgradeButton = nullptr;
  engine::Sprite* upgradeIcon = nullptr;
  engine::Label* upgradeLabel = nullptr;
  engine::MenuItemSprite* prevClassButton = nullptr;
  engine::MenuItemSprite* nextClassButton = nullptr;
};
