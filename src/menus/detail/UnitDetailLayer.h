#pragma once
// The unit detail panel: the full-screen card of one unit that slides up over the battle from a unit
// row's detail button, or read-only for one of an arena opponent's units. Its upper half is the stat
// block (face, preview, grade, rebirths, condition, levels, name, experience, attack, hit points,
// critical, speed, four defences, three passives, six equipment slots); its lower half hosts four
// pages switched by tabs 11-14 (inventory, skills, class change, records). Action buttons level the
// unit up and open the rebirth and discharge questions; arrows step through the units; the write
// button renames the unit.
//
// The panel is built once with the main screen and lives as long as it does. The shown unit is held
// (a reference is kept) while it is shown, so an arena opponent's list rebuilt under the panel cannot
// free it; a discharge clears the row and the unit (forgetShownUnit).
#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "model/units/Unit.h"

class ItemListLayer;
class SkillListLayer;
class ClassChangeLayer;

class DetailPanelScreen;
class DataManager;
class DetailPage;
class Item;
class ScrollMenu;
class TapMenuObj;
class UserData;

namespace engine {
class ClippingNode;
class Label;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class UnitDetailLayer : public engine::Layer {
 public:
  // Tab numbers of the four pages.
  static constexpr int kInventoryTab = 11;
  static constexpr int kSkillTab = 12;
  static constexpr int kClassTab = 13;
  static constexpr int kRecordTab = 14;
  static constexpr int kPageCount = 4;
  static constexpr int kEquipSlots = 6;
  static constexpr int kSkillLamps = 11;
  static constexpr int kPassiveSlots = 3;
  // Where the panel waits below the screen, and how far its pages are parked to the left.
  static constexpr float kParkedY = -1000.f;
  static constexpr float kPageParkedX = -3000.f;
  static constexpr const char* kLevelUpParticle = "particle/levelUp.plist";
  static constexpr const char* kLevelUpSound = "sound/se_levelUp.wav";

  ~UnitDetailLayer() override;
  using engine::Layer::init;
  bool init() override;
  void update(float dt) override;

  // --- showing a unit ---
  // An own unit list row's unit; nothing for a missing row or unit.
  void updateUnitStatus(TapMenuObj* row);
  // An arena opponent's unit, read-only, at its place in the opponent's list; nothing for none.
  void updateUnitStatusArena(Unit* unit, int index);
  void updateUnitStatusFromUnit(Unit* unit);
  // Drops the shown row and unit (a discharge removed them); the panel then shows nothing new.
  void forgetShownUnit();
  Unit* shownUnit() const { return detailUnit.get(); }

  // --- refreshes ---
  void updateUnitStat();
  void updateUnitCondiiton();
  void updateUnitExp();
  void updateLevelUpcost();
  void changeLocalString();
  // The defence percentage shown beside a defence value: 0 below 1, at most 80.
  static int defencePercent(int defence);

  // --- buttons and answers ---
  void downTapCallback(engine::Ref* sender);
  void closeCallback(engine::Ref* sender);
  void nameCallback(engine::Ref* sender);
  void nextUnitCallback(engine::Ref* sender);
  void levelUpCallback(engine::Ref* sender);
  void rebirthCallback(engine::Ref* sender);
  void dischargeCallback(engine::Ref* sender);
  void pop_unitNameOKCallback(engine::Ref* sender);
  void pop_unitNameCancelCallback(engine::Ref* sender);
  // The class page's change button: the question for the page's class and grade, or the refusal's
  // message; its two answers (the change itself is the main screen's changeUnitClass).
  void changeClassCallback(engine::Ref* sender);
  void pop_changeClassOKCallback(engine::Ref* sender);
  void pop_changeClassCancelCallback(engine::Ref* sender);
  // The class tab's page as the class page (null while another stands in its slot).
  ClassChangeLayer* classChangePage() const;
  // --- skills (the skills page's members of the panel) ---
  // Recounts the active macro entries, their lamps and the point count; then the screen's global
  // skill bar, since an entry switched on or off may add or remove a global skill's owner.
  void updateSkillRatio();
  // Every frame while the panel is up: the skills page's cooldown lines.
  void updateSkillCastTime();
  void showSkillInfoBox(int skillId);
  void showSkillInfoBox(const std::string& name, const std::string& text);
  // A passive name's button (tag 0-2): the passive's information box.
  void passiveCallback(engine::Ref* sender);
  void showLevelUpEffect();
  void showEffectParticle(engine::Vec2 point);

  // --- touches, while the panel is up ---
  bool touchBeganCheck(engine::Vec2 location);
  bool touchMoveCheck(engine::Vec2 delta, engine::Vec2 location);
  bool touchEndCheck(engine::Vec2 location);

  // --- equipment and the inventory page (menus/detail/inventory) ---
  // The inventory page when it is the panel's own.
  ItemListLayer* itemList() const;
  // The slot images of the unit's six worn items.
  void registItemImageFromUnit(Unit* unit);
  void replaceItemImageFromIndex(Item* item, int slot);
  void removeItemImageByIndex(int slot);
  void removeAllItemImage();
  // A copy of the item follows the finger from now on; source 0-5 is the slot it came from, 10 the
  // page. A copy still held from an earlier drag goes back first.
  void registMovingItem(Item* item, engine::Vec2 location, int source);
  // The item in the finger, if any, goes back where it came from: into its slot when that is still
  // free, else onto the page. For every road on which a drag ends without a release on the page:
  // the panel closing, the touch cancelled, the panel going away.
  void returnMovingItem();
  void touchCancelCheck();
  void bestEquipCallback(engine::Ref* sender);
  void invenSortCallback(engine::Ref* sender);
  void updateInvenCount();
  // The equipment slot (0-5) whose image contains the screen point, among `first` to 5; -1 for none.
  int equipSlotAt(engine::Vec2 location, int first = 0) const;

  // --- pages ---
  DetailPage* page(int tab) const;
  DetailPage* inventoryPage() const { return pages[0]; }
  DetailPage* skillPage() const { return pages[1]; }
  DetailPage* classPage() const { return pages[2]; }
  DetailPage* recordPage() const { return pages[3]; }
  // The skills page when it is the panel's own (null while another stands in its slot).
  SkillListLayer* skillList() const;

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  DetailPanelScreen* hostScene = nullptr;
  TapMenuObj* detailRow = nullptr;
  int detailIndex = 0;
  engine::RefPtr<Unit> detailUnit;
  bool isOpen = false;
  bool pageInputBlocked = false;
  bool readOnly = false;
  int currentPage = kInventoryTab;
  int activeSkillCount = 0;
  int activeSkillCost = 0;
  float expGaugeValue = 0;
  // The dragged copy, a child of the panel holding one reference of its own while it exists.
  Item* movingItem = nullptr;

  engine::Sprite* background = nullptr;
  engine::Vec2 backgroundOrigin;
  engine::Layer* scrollDecor = nullptr;
  // Stat block.
  engine::Sprite* unitFaceSprite = nullptr;
  engine::Sprite* unitPreviewSprite = nullptr;
  engine::Sprite* rebirthStar = nullptr;
  engine::Sprite* weaponTypeSprite = nullptr;
  engine::Sprite* expGauge = nullptr;
  engine::Sprite* gradeSprite = nullptr;
  engine::Sprite* deadOverlay = nullptr;
  engine::Sprite* conditionSprite = nullptr;
  engine::Label* rebirthCountLabel = nullptr;
  engine::Label* classLevelLabel = nullptr;
  engine::Label* classNameLabel = nullptr;
  engine::Label* unitLevelLabel = nullptr;
  engine::Label* unitNameLabel = nullptr;
  engine::Label* expLabel = nullptr;
  engine::Label* attackLabel = nullptr;
  engine::Label* hpLabel = nullptr;
  engine::Label* criticalLabel = nullptr;
  engine::Label* speedLabel = nullptr;
  std::array<engine::Label*, 4> defenceLabels{};
  std::array<engine::Label*, kPassiveSlots> passiveLabels{};
  engine::Label* conditionLabel = nullptr;
  // Buttons and their menus.
  engine::MenuItemSprite* closeButton = nullptr;
  engine::MenuItemSprite* nameButton = nullptr;
  engine::MenuItemSprite* prevButton = nullptr;
  engine::MenuItemSprite* nextButton = nullptr;
  engine::MenuItemSprite* inventoryTabButton = nullptr;
  engine::MenuItemSprite* skillTabButton = nullptr;
  engine::MenuItemSprite* classTabButton = nullptr;
  engine::MenuItemSprite* recordTabButton = nullptr;
  engine::MenuItemSprite* rebirthButton = nullptr;
  engine::MenuItemSprite* dischargeButton = nullptr;
  engine::MenuItemSprite* levelUpButton = nullptr;
  std::array<engine::MenuItemSprite*, kPassiveSlots> passiveButtons{};
  ScrollMenu* tabMenu = nullptr;
  ScrollMenu* actionMenu = nullptr;
  std::array<engine::Label*, kPageCount> tabLabels{};
  engine::Label* rebirthAmountLabel = nullptr;
  engine::Label* dischargeAmountLabel = nullptr;
  engine::Label* levelUpCostLabel = nullptr;
  std::array<engine::Sprite*, 3> actionIcons{};
  std::array<engine::Label*, 3> actionCaptions{};
  // Pages and the bars under them.
  engine::Sprite* pageMask = nullptr;
  engine::ClippingNode* pageClip = nullptr;
  std::array<DetailPage*, kPageCount> pages{};
  std::array<engine::Sprite*, kSkillLamps> skillSlotLamps{};
  engine::Label* skillPointLabel = nullptr;
  engine::Sprite* skillInfoBar = nullptr;
  engine::Sprite* itemInfoBar = nullptr;
  engine::Label* inventoryCountLabel = nullptr;
  // The sort and best-equip captions on itemInfoBar (built with the inventory page's buttons).
  engine::Label* sortCaption = nullptr;
  engine::Label* bestEquipCaption = nullptr;
  engine::MenuItemSprite* sortButton = nullptr;
  engine::MenuItemSprite* bestEquipButton = nullptr;
  std::array<engine::Sprite*, kEquipSlots> equipSlotSprites{};
  std::array<engine::Sprite*, kEquipSlots> equipSlotShadows{};
  // The skill and passive information box (filled by the skills page).
  engine::Sprite* skillInfoBox = nullptr;
  engine::Label* infoNameLabel = nullptr;
  engine::Label* infoTextLabel = nullptr;
  engine::Label* infoGlobalNote = nullptr;
  engine::Sprite* infoWeaponIcon = nullptr;
  engine::Label* infoDamageLabel = nullptr;
};
