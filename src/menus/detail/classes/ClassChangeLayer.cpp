// The class page: building it, the carousel, grades, the refresh and the card merge.
#include "menus/detail/classes/ClassChangeLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "game/units/CardMerge.h"
#include "game/units/ClassCards.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"

namespace {

constexpr int kAddUnitText = 10072;  // the add-unit dialog's OK
const char* const kNumberFont = "fonts/TrebuchetMSBoldItalic.ttf";
const char* const kTextFont = "fonts/NotoSansCJKkr-Regular.otf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(50, 50, 50);
const engine::Color3B kTintedOff(100, 100, 100);
const engine::Color3B kCountOn(233, 203, 85);
const engine::Color3B kCostOn(255, 100, 0);
const engine::Color3B kCostOff(99, 52, 21);
const engine::Color3B kStatColour(0, 191, 255);
const engine::Color3B kShortColour(255, 0, 0);
const engine::Color3B kMergedColour(0, 191, 255);
const engine::Vec2 kMenuPoint(0, -720);
const engine::Color3B kGrowthColour(36, 255, 0);
constexpr float kGrowthOffset = 64.f;
// Indexed by the attack kind, which updateCurrentUnitInfo clamps to 0-3, so the order and the
// count of four both matter.
constexpr const char* kWeaponPictures[] = {"weaponType_sword.png", "weaponType_staff.png", "weaponType_bow.png",
                                           "weaponType_bomb.png"};
// Which stat label each growth label follows (attack, hit points, critical, the four defences).
constexpr size_t kGrowthFollows[] = {0, 1, 2, 4, 5, 6, 7};
// Indexed by grade, 0 for C up to 5 for SSS; init builds one toggle for each entry.
constexpr const char* kGradePictures[] = {"cardGrade_c.png", "cardGrade_b.png", "cardGrade_a.png",
                                          "cardGrade_s.png", "cardGrade_ss.png", "cardGrade_sss.png"};

engine::MenuItemSprite* frameButton(const char* normal, const char* selected, const char* disabled,
                                    const engine::MenuItem::Callback& callback) {
  // A missing picture (recorded as a missing asset) leaves an empty face, so the page still works.
  const auto face = [](const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
  };
  return engine::MenuItemSprite::create(face(normal), face(selected), face(disabled), callback);
}

// A button's icon and caption dim with it; its own images stay as drawn.
void tintParts(engine::Node* icon, engine::Node* caption, const engine::Color3B& colour) {
  if (icon) icon->setColor(colour);
  if (caption) caption->setColor(colour);
}

}  // namespace

// Left to right, with the middle unit lowest at index 4. Slots 0 and 8 double as parking places
// for the units that are not among the eight neighbours, so movingUnitProcess relies on them being
// the two ends.
const std::array<engine::Vec2, 9> ClassChangeLayer::kCarouselSlots = {{{-976, -624},
                                                                       {-610, -624},
                                                                       {-244, -636},
                                                                       {-122, -648},
                                                                       {0, -660},
                                                                       {122, -648},
                                                                       {244, -636},
                                                                       {610, -624},
                                                                       {976, -624}}};

int ClassChangeLayer::cardCount(int classId, int grade) {
  // The range check has to come before the indexing: the page uses grade -1 for "nothing
  // selected", and cast to size_t that would be a huge index. Classes count from 1 and table rows
  // from 0, so class 1 reads row 0.
  if (!game::isCardInTable(classId, grade)) return 0;
  return UserData::getInstance()->classCardCounts[static_cast<size_t>(classId - 1)][static_cast<size_t>(grade)];
}

bool ClassChangeLayer::canMerge(int classId, int grade) {
  return game::canMergeCards(*UserData::getInstance(), classId, grade);
}

ClassChangeLayer* ClassChangeLayer::createNewUnitPage(const engine::MenuItem::Callback& ok) {
  ClassChangeLayer* page = engine::create<ClassChangeLayer>();
  if (!page) return nullptr;
  page->setOkBtnCallback(ok);
  if (page->okLabel) page->okLabel->setString(DataManager::getInstance()->getLocalStringData(kAddUnitText));
  page->newUnitMode = true;
  // The refresh comes after newUnitMode is set because the flag decides where the level text comes
  // from. init leaves the name and stat labels empty, so this call is also what first fills them.
  page->updateCurrentUnitInfo(true);
  return page;
}

ClassChangeLayer::~ClassChangeLayer() {
  // The destructor body runs before the members are destroyed, so previewUnits still holds its
  // units here.
  for (Unit* unit : previewUnits.raw()) unit->resetThisUnit();
}

// Builds the page once: labels first, then buttons, grade toggles and preview units. A missing
// label or icon is tolerated and null-checked later, but a missing button, toggle, menu or unit
// fails the page, because the refresh code uses those without a check. The class data itself is
// filled in later by showUnit, pageShown or createNewUnitPage.
bool ClassChangeLayer::init() {
  if (!DetailPage::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleScene.plist");
  const DataManager& dm = *DataManager::getInstance();
  classBackground = addSpritePart(*this, "classChangeBG.png", engine::Vec2(0, -712), 2);
  // Without the background picture the labels hang on the page itself, so the class data can still
  // be shown, though at other screen positions.
  engine::Node* labelParent = classBackground ? static_cast<engine::Node*>(classBackground) : this;
  previewLevelLabel = createShadowedLabel("Class Lv. 1", kTextFont, 18, engine::Color3B(0, 192, 255));
  previewNameLabel = createShadowedLabel("", kTextFont, 18, engine::Color3B(0, 192, 255));
  if (previewLevelLabel) {
    // The level is anchored at its right edge and the name at its left edge, ten units apart, so
    // both texts grow away from the gap whatever their length.
    previewLevelLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    previewLevelLabel->setPosition(296, 160);
    labelParent->addChild(previewLevelLabel, 4);
  }
  if (previewNameLabel) {
    previewNameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    previewNameLabel->setPosition(306, 160);
    labelParent->addChild(previewNameLabel, 4);
  }
  // Two rows of four, in the order in which updateCurrentUnitInfo lists its stats: attack, hit
  // points, critical and speed above, the four defences below.
  const std::array<engine::Vec2, 8> statPoints = {{{47, 124}, {190, 124}, {338, 124}, {480, 124},
                                                   {47, 92}, {190, 92}, {338, 92}, {480, 92}}};
  for (size_t i = 0; i < statPoints.size(); ++i) {
    previewStatLabels[i] = createShadowedLabel("", kNumberFont, 14, kStatColour);
    if (!previewStatLabels[i]) continue;
    previewStatLabels[i]->setAnchorPoint(engine::Vec2(0, 0.5f));
    previewStatLabels[i]->setPosition(statPoints[i]);
    labelParent->addChild(previewStatLabels[i], 4);
  }
  for (size_t i = 0; i < growthLabels.size(); ++i) {
    growthLabels[i] = createShadowedLabel("", kNumberFont, 14, kGrowthColour);
    if (!growthLabels[i]) continue;
    growthLabels[i]->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The growth sits 64 to the right of the stat it belongs to. Growth 3, the first defence,
    // follows stat 4 at (47, 92) and so lands at (111, 92); stat 3, the speed, is skipped.
    growthLabels[i]->setPosition(statPoints[kGrowthFollows[i]] + engine::Vec2(kGrowthOffset, 0));
    growthLabels[i]->setVisible(false);
    labelParent->addChild(growthLabels[i], 4);
  }
  if (classBackground) previewWeaponIcon = addSpritePart(*classBackground, kWeaponPictures[0], engine::Vec2(26, 124), 1);

  // Created without a callback, since the owner supplies it through setOkBtnCallback. The disabled
  // face is the normal picture again, so the off state is shown only by tintParts and the cost
  // colour.
  okButton = frameButton("btn_normal_n.png", "btn_normal_s.png", "btn_normal_n.png", nullptr);
  upgradeButton = frameButton("btn_normal_n.png", "btn_normal_s.png", "btn_normal_n.png",
                              [this](engine::Ref* s) { cardUpgradeCallback(s); });
  prevClassButton = frameButton("btn_nextSelect_n.png", "btn_nextSelect_s.png", "btn_nextSelect_d.png",
                                [this](engine::Ref* s) { preSelectUnit(s); });
  nextClassButton = frameButton("btn_nextSelect_n.png", "btn_nextSelect_s.png", "btn_nextSelect_d.png",
                                [this](engine::Ref* s) { nextSelectUnit(s); });
  // updateCurrentUnitInfo calls okButton and upgradeButton without a null check, so the page must
  // not exist without them.
  if (!okButton || !upgradeButton || !prevClassButton || !nextClassButton) return false;
  okButton->setPosition(150, -178);
  const engine::Size okSize = okButton->getContentSize();
  okIcon = addSpritePart(*okButton, "add_orbs.png", engine::Vec2(okSize.width / 2, okSize.height / 2), 2);
  classCostLabel = createShadowedLabel("-0", kNumberFont, 26, kCostOn);
  if (classCostLabel) {
    classCostLabel->setAnchorPoint(engine::Vec2(1, 0));
    classCostLabel->setPosition(170, 28);
    okButton->addChild(classCostLabel, 1);
  }
  okLabel = createShadowedLabel(dm.getLocalStringData(10032), kTextFont, 14, kWhite);
  if (okLabel) {
    okLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
    okLabel->setPosition(okSize.width / 2, 8);
    okButton->addChild(okLabel, 2);
  }
  upgradeButton->setPosition(-150, -178);
  const engine::Size upSize = upgradeButton->getContentSize();
  upgradeIcon =
      addSpritePart(*upgradeButton, "add_upgradeCard.png", engine::Vec2(upSize.width / 2, upSize.height / 2), 2);
  upgradeLabel = createShadowedLabel(dm.getLocalStringData(10099), kTextFont, 16, kWhite);
  if (upgradeLabel) {
    upgradeLabel->setPosition(upSize.width / 2 + 20, upSize.height / 2 + 4);
    upgradeButton->addChild(upgradeLabel, 2);
  }
  prevClassButton->setPosition(-250, 85);
  // Both arrows use the same pictures; the negative scale mirrors this one to point left.
  prevClassButton->setScaleX(-1);
  nextClassButton->setPosition(250, 85);
  // The closing nullptr ends the variable argument list and must stay last.
  auto* buttonMenu = engine::Menu::create(okButton, upgradeButton, nextClassButton, prevClassButton, nullptr);
  if (!buttonMenu) return false;
  buttonMenu->setPosition(kMenuPoint);
  addChild(buttonMenu, 3);

  auto* toggleMenu = engine::Menu::create();
  if (!toggleMenu) return false;
  for (int g = 0; g < kGradeCount; ++g) {
    // The "on" picture is also the disabled face: the chosen grade is the toggle that is disabled,
    // which makes it look pressed and keeps it from being tapped again.
    engine::MenuItemSprite* toggle =
        frameButton("toggle_cardGrade_off.png", "toggle_cardGrade_on.png", "toggle_cardGrade_on.png",
                    [this](engine::Ref* s) { selectGradeCallback(s); });
    if (!toggle) return false;
    // The tag carries the grade to selectGradeCallback, which has no other way to tell the toggles
    // apart.
    toggle->setTag(g);
    // Spaced 98 apart and nearly centred: grade 0 is at x -246 and grade 5 at 244.
    toggle->setPosition(-246 + 98 * g, -100);
    const engine::Size size = toggle->getContentSize();
    addSpritePart(*toggle, kGradePictures[g], engine::Vec2(size.width / 2, size.height / 2), 2);
    cardCountLabels[static_cast<size_t>(g)] = createShadowedLabel("0", kNumberFont, 24, kGrey);
    if (engine::Label* count = cardCountLabels[static_cast<size_t>(g)]) {
      count->setPosition(size.width - 30, size.height / 2);
      toggle->addChild(count, 2);
    }
    toggleMenu->addChild(toggle);
    cardGradeToggles[static_cast<size_t>(g)] = toggle;
  }
  // Matches the initial selectedGrade of 0 until the first refresh picks a grade from the real
  // counts.
  cardGradeToggles[0]->setEnabled(false);
  toggleMenu->setPosition(kMenuPoint);
  addChild(toggleMenu, 3);

  // Units are added in class order, so class c sits at index c - 1. movingUnitProcess and both
  // arrow handlers depend on that, so nothing may reorder or remove entries of previewUnits.
  for (int c = 1; c <= kClassCount; ++c) {
    auto* unit = new Unit();
    if (!unit->init(c, 1, 1000 + c, kCarouselSlots[0], 1, true)) {
      unit->release();
      return false;
    }
    unit->playStandAni();
    addSpritePart(*unit, formatName("classStar%d.png", unit->starCount), engine::Vec2(0, -10), 10);
    addChild(unit, 2);
    previewUnits.pushBack(unit);
    // Gives up the reference that new created; the page and previewUnits keep the unit from here
    // on.
    unit->release();
  }
  updateActiveUnitColor();
  selectedUnit = previewUnits.at(0);
  // Every unit starts in slot 0, so the first one is put in the middle directly instead of sliding
  // in from the left edge.
  selectedUnit->setPosition(kCarouselSlots[kMiddleSlot]);
  movingUnitProcess();
  schedule([this](float dt) { checkInterval(dt); }, kHoldInterval, "classHold");
  return true;
}

void ClassChangeLayer::setOkBtnCallback(const engine::MenuItem::Callback& callback) {
  if (okButton) okButton->setCallback(callback);
}

// Lays out the whole carousel around selectedUnit, which the caller must have set. The middle unit
// and four neighbours on each side glide to their slots, while the others are moved to the ends at
// once.
void ClassChangeLayer::movingUnitProcess() {
  if (!selectedUnit) return;
  // A quick second step can arrive within the 0.2 s of the last move; without this the old and the
  // new MoveTo would both drive the position.
  selectedUnit->stopAllActions();
  selectedUnit->playIdleAni();
  selectedUnit->runAction(engine::MoveTo::create(kMoveTime, kCarouselSlots[kMiddleSlot]));
  if (selectedUnit->bodySprite) selectedUnit->bodySprite->setVisible(true);
  if (selectedUnit->shadowSprite) selectedUnit->shadowSprite->setVisible(true);
  // Derived from the class rather than trusted from the caller, so the index and the unit agree
  // even when only selectedUnit was set, as in init.
  selectedIndex = selectedUnit->classId - 1;
  // Twelve on each side plus the middle one make 25, so each class is placed exactly once. With
  // another class count this limit would have to change too.
  for (int k = 1; k <= 12; ++k) {
    Unit* right = previewUnits.at(static_cast<size_t>((selectedIndex + k) % kClassCount));
    // The class count is added before the remainder because % keeps a negative sign in C++. From
    // index 0 one step left gives (0 - 1 + 25) % 25 = 24.
    Unit* left = previewUnits.at(static_cast<size_t>((selectedIndex - k + kClassCount) % kClassCount));
    for (Unit* unit : {right, left}) unit->stopAllActions();
    // Steps 1 to 4 fill slots 5 to 8 on the right and 3 to 0 on the left; a larger step would run
    // past the nine slots.
    if (k <= 4) {
      right->runAction(engine::MoveTo::create(kMoveTime, kCarouselSlots[static_cast<size_t>(kMiddleSlot + k)]));
      left->runAction(engine::MoveTo::create(kMoveTime, kCarouselSlots[static_cast<size_t>(kMiddleSlot - k)]));
      right->playStandAni();
      left->playStandAni();
    } else {
      // No glide here, so a unit that changes sides does not fly across the page. Going from index
      // 0 to 1, unit 13 turns from the twelfth on the left into the twelfth on the right and jumps
      // from slot 0 to slot 8.
      right->setPosition(kCarouselSlots[8]);
      left->setPosition(kCarouselSlots[0]);
    }
  }
}

void ClassChangeLayer::preSelectUnit(engine::Ref*) {
  // Wraps from the first class to the last, 0 to 24. The index is changed first because the unit
  // is looked up by it.
  selectedIndex = selectedIndex - 1 < 0 ? kClassCount - 1 : selectedIndex - 1;
  selectedUnit = previewUnits.at(static_cast<size_t>(selectedIndex));
  movingUnitProcess();
  // Another class has its own card counts, so the grade is chosen afresh instead of being carried
  // over.
  updateCurrentUnitInfo(true);
}

void ClassChangeLayer::nextSelectUnit(engine::Ref*) {
  // Wraps from the last class to the first, 24 to 0.
  selectedIndex = selectedIndex + 1 >= kClassCount ? 0 : selectedIndex + 1;
  selectedUnit = previewUnits.at(static_cast<size_t>(selectedIndex));
  movingUnitProcess();
  updateCurrentUnitInfo(true);
}

// Runs on the timer started in init and turns a held arrow into repeated steps. The first tick
// only counts, which leaves a short press to the button's own callback. Both arrows share the
// counter, and it returns to 0 at a tick that finds neither held.
void ClassChangeLayer::checkInterval(float) {
  if (prevClassButton && prevClassButton->isSelected() && prevClassButton->isEnabled()) {
    holdTicks += 1;
    if (holdTicks > 1) preSelectUnit(prevClassButton);
  } else if (nextClassButton && nextClassButton->isSelected() && nextClassButton->isEnabled()) {
    holdTicks += 1;
    if (holdTicks > 1) nextSelectUnit(nextClassButton);
  } else {
    holdTicks = 0;
  }
  // Keeps the counter from growing during a long hold. The cap of 10 is still above 1, so the
  // repeat goes on.
  if (holdTicks > kMaxHoldTicks) holdTicks = kMaxHoldTicks;
}

void ClassChangeLayer::selectGradeCallback(engine::Ref* sender) {
  if (DataManager::getInstance()->gamePaused || !selectedUnit) return;
  auto* toggle = dynamic_cast<engine::MenuItemSprite*>(sender);
  // All toggles are enabled first, then at most one is disabled again, so two grades can never
  // look chosen together.
  for (engine::MenuItemSprite* t : cardGradeToggles) t->setEnabled(true);
  // A sender that is not a toggle gives grade -1, for which cardCount returns 0. The branch that
  // dereferences toggle is therefore reached only when toggle is set.
  const int grade = toggle ? toggle->getTag() : -1;
  if (cardCount(selectedUnit->classId, grade) > 0) {
    toggle->setEnabled(false);
    // Only a grade with at least one card can be chosen. Tapping an empty one falls to the branch
    // below, which marks the earlier choice again; with no earlier choice (-1) all toggles stay
    // enabled.
    selectedGrade = grade;
  } else if (selectedGrade >= 0 && selectedGrade < kGradeCount) {
    cardGradeToggles[static_cast<size_t>(selectedGrade)]->setEnabled(false);
  }
  // The class is the same, so the counts and the OK button stand; only the merge button and the
  // previewed stats depend on the grade.
  updateCurrentUnitInfo(false);
}

// A class with no card of any grade is shown in dark grey; a single card of one grade is enough
// for full colour.
void ClassChangeLayer::updateActiveUnitColor() {
  for (Unit* unit : previewUnits.raw()) {
    int total = 0;
    for (int g = 0; g < kGradeCount; ++g) total += cardCount(unit->classId, g);
    if (unit->bodySprite) unit->bodySprite->setColor(total >= 1 ? kWhite : kGrey);
  }
}

// Brings the page in line with selectedUnit. With resetGrade it also rereads the card counts and
// picks a grade; without it selectedGrade is kept as the caller left it.
void ClassChangeLayer::updateCurrentUnitInfo(bool resetGrade) {
  if (!selectedUnit) return;
  const int classId = selectedUnit->classId;
  if (resetGrade) {
    selectedGrade = -1;
    for (int g = 0; g < kGradeCount; ++g) {
      const int n = cardCount(classId, g);
      if (engine::Label* label = cardCountLabels[static_cast<size_t>(g)]) {
        label->setString(formatName("%d", n));
        label->setTextColor(engine::Color4B(n > 0 ? kCountOn : kGrey, 255));
      }
      cardGradeToggles[static_cast<size_t>(g)]->setEnabled(true);
      // The lowest grade with cards wins: counts of 0, 3, 0, 1, 0, 0 select grade 1. When all are
      // zero selectedGrade stays -1, and OK is disabled below.
      if (n > 0 && selectedGrade < 0) {
        selectedGrade = g;
        cardGradeToggles[static_cast<size_t>(g)]->setEnabled(false);
      }
    }
    const bool any = selectedGrade >= 0;
    okButton->setEnabled(any);
    tintParts(okIcon, okLabel, any ? kWhite : kTintedOff);
    if (classCostLabel) classCostLabel->setTextColor(engine::Color4B(any ? kCostOn : kCostOff, 255));
    if (selectedUnit->bodySprite) selectedUnit->bodySprite->setColor(any ? kWhite : kGrey);
  }
  // Asked on both kinds of refresh, because the answer depends on the grade as well as on the
  // class.
  const bool merge = canMerge(classId, selectedGrade);
  upgradeButton->setEnabled(merge);
  tintParts(upgradeIcon, upgradeLabel, merge ? kWhite : kTintedOff);

  // The page's own host is preferred; otherwise the owner's is used, and with neither the level
  // text and level stay as they were.
  DetailPanelScreen* host = hostScene ? hostScene : (owner ? owner->hostScene : nullptr);
  UnitDetailLayer* panel = host ? host->shownDetailPanel() : nullptr;
  if (newUnitMode) {
    if (previewLevelLabel) previewLevelLabel->setString("Class Lv. 1");
  } else if (panel && panel->shownUnit()) {
    const Unit* shown = panel->shownUnit();
    if (previewLevelLabel) {
      // The level of this class comes from the unit shown in the panel, not from the preview unit.
      // classLevels is indexed from 0, hence classId - 1.
      previewLevelLabel->setString(
          "Class Lv. " + DataManager::convertNumber(shown->classLevels[static_cast<size_t>(classId - 1)]));
    }
    selectedUnit->level = shown->level;
  }
  // Without a card selectedGrade is -1, so the class is previewed at grade 0, the lowest.
  selectedUnit->grade = std::max(selectedGrade, 0);
  // Must follow the level and grade assignments and precede the reads of the stats below, so that
  // the labels describe the chosen grade.
  selectedUnit->setUnitBattleStat(false);
  if (previewNameLabel) previewNameLabel->setString(Unit::getUnitInfoName(classId));
  // The order must match statPoints in init, since label i simply shows value i.
  const std::array<double, 8> stats = {selectedUnit->attack,     selectedUnit->maxHp,      
                                       static_cast<double>(selectedUnit->critical), static_cast<double>(selectedUnit->baseSpeed),
                                       static_cast<double>(selectedUnit->defence[0]),
                                       static_cast<double>(selectedUnit->defence[1]),
                                       static_cast<double>(selectedUnit->defence[2]),
                                       static_cast<double>(selectedUnit->defence[3])};
  for (size_t i = 0; i < stats.size(); ++i) {
    if (previewStatLabels[i]) previewStatLabels[i]->setString(DataManager::convertNumber(stats[i]));
  }
  // The kind indexes both the four weapon pictures and the growth table, so a value outside 0-3 is
  // pulled to the nearest end first.
  const int kind = std::clamp(selectedUnit->attackKind, 0, 3);
  if (previewWeaponIcon) {
    previewWeaponIcon->stopAllActions();
    // If the picture is not in the frame cache, the icon keeps the one it had.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kWeaponPictures[kind])) {
      previewWeaponIcon->setSpriteFrame(frame);
    }
  }
  // Growth by level: the attack of the unit's own attack kind and hit points in whole points, the
  // critical chance and the defences to two places.
  const auto& growth = selectedUnit->growthRates;
  // Entry 0 is hit points and entries 1 to 4 the attack for each kind, so kind 2 reads entry 3.
  // The result is ordered like growthLabels, with critical, entry 9, moved ahead of the defences.
  const std::array<float, 7> growths = {growth[static_cast<size_t>(1 + kind)], growth[0], growth[9], growth[5],
                                        growth[6], growth[7], growth[8]};
  for (size_t i = 0; i < growths.size(); ++i) {
    engine::Label* label = growthLabels[i];
    if (!label) continue;
    label->setVisible(growths[i] > 0);
    // The cast drops the fraction, so an attack growth of 3.7 reads "+3", while a defence growth
    // of 0.25 reads "+0.25".
    label->setString(i < 2 ? formatName("+%d", static_cast<int>(growths[i])) : formatName("+%.2f", growths[i]));
  }
  if (classCostLabel) classCostLabel->setString("-" + DataManager::convertNumber(selectedUnit->classValue));
}

// The argument is not needed: the refresh asks the host's panel for the unit it shows.
void ClassChangeLayer::showUnit(Unit*) {
  updateActiveUnitColor();
  updateCurrentUnitInfo(true);
}

void ClassChangeLayer::pageShown() {
  updateActiveUnitColor();
  updateCurrentUnitInfo(true);
}

void ClassChangeLayer::cardUpgradeCallback(engine::Ref*) {
  // The merge condition is tested again at the tap, because the button's state dates from the last
  // refresh.
  if (!hostScene || !selectedUnit || !canMerge(selectedUnit->classId, selectedGrade)) return;
  // Any earlier dialog is closed first, so subDialog() below refers to the one just opened.
  hostScene->removeSubPop();
  hostScene->showSubPopup(PopupLayer::showCardUpgradePop(
      selectedGrade, [this](engine::Ref* s) { pop_cancelCallback(s); },
      [this](engine::Ref* s) { pop_upgradeCardCallback(s); }));
  if (PopupLayer* dialog = hostScene->subDialog()) dialog->ownerScene = hostScene->dialogOwner();
}

void ClassChangeLayer::pop_upgradeCardCallback(engine::Ref*) {
  if (!hostScene) return;
  hostScene->playClick();
  PopupLayer* dialog = hostScene->subDialog();
  const DataManager& dm = *DataManager::getInstance();
  if (dialog && selectedUnit) {
    // The merge checks the dialog's grade and the count again: the grade indexes the card table.
    const game::CardMergeResult merged =
        game::mergeCards(*UserData::getInstance(), selectedUnit->classId, dialog->selectedValue);
    if (merged.refusal == game::Refusal::kShortOfOrbs) {
      hostScene->showSimplePop(dm.getLocalStringData(10126), 1.0f, kShortColour);
    } else if (merged.done()) {
      updateActiveUnitColor();
      // The merge changed the counts, so the grade is picked again. If ten cards of grade 1 were
      // the only ones, grade 1 is now empty and the selection moves to the new card in grade 2.
      updateCurrentUnitInfo(true);
      hostScene->showSimplePop(dm.getLocalStringData(10127), 1.0f, kMergedColour);
    }
  }
  // Runs for every outcome, and only after the last use of dialog, which may not outlive it.
  hostScene->removeSubPop();
}

void ClassChangeLayer::pop_cancelCallback(engine::Ref*) {
  if (!hostScene) return;
  hostScene->playClick();
  hostScene->removeSubPop();
}
