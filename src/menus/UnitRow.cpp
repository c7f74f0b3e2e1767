// The unit row of the units tab and its open-slot row: what they show, their per-frame refresh and
// their buttons (join, level-up, detail, open slot).
#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "game/units/Fielding.h"
#include "game/units/LevelUp.h"
#include "menus/RowParts.h"
#include "menus/TabListScreen.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"
#include "popups/ScrollMenu.h"

namespace {

using engine::Color3B;
using engine::Vec2;

const Color3B kGrey(200, 200, 200);
const Color3B kGold(251, 209, 0);
const Color3B kShortGold(120, 83, 47);
const Color3B kLowHp(255, 0, 0);
const Color3B kDeadFace(50, 50, 50);
constexpr int kDetailTutorialStep = 6;
constexpr int kDetailTutorialEvent = 1;
constexpr int kConditionPictures = 5;
// Indexed by the unit's attackKind. updateUnitInfo clamps the kind to 0 to 3, so a longer table
// needs that clamp widened with it.
constexpr const char* kWeaponIcons[] = {"weaponType_sword_s.png", "weaponType_staff_s.png", "weaponType_bow_s.png",
                                        "weaponType_bomb_s.png"};

// Adds the node to the parent at the point and depth; nothing for null. Returns the node.
template <class N>
N* place(engine::Node* parent, N* node, Vec2 at, int z, Vec2 anchor = Vec2(0.5f, 0.5f)) {
  // A null node is passed back as it is, so the member for a missing frame stays null and the
  // refresh methods skip that part.
  if (!parent || !node) return node;
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

// A ratio for a gauge or a bar; 0 when there is nothing to divide by.
float ratio(double part, double whole) { return whole > 0 ? static_cast<float>(part / whole) : 0.f; }

}  // namespace

// Builds the row's fixed parts with empty labels. The values come afterwards from updateUnitInfo
// and updateLevelUpCost, which the list calls in that order right after this.
void TapMenuObj::addUnitInfo(Unit* unit) {
  if (!unit || !rowBar) return;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // The face and condition sheets must be loaded before the sprites below look up their frames.
  cache->addSpriteFramesWithFile(rows::kSheet);
  cache->addSpriteFramesWithFile("ui/unitFace.plist");
  cache->addSpriteFramesWithFile("ui/condition.plist");
  // A set rowUnit is what makes this a unit row; the refresh methods and the list's loops skip a
  // row where it is null.
  rowUnit = unit;
  const engine::Size bar = rowBar->getContentSize();
  const float centre = bar.width / 2;

  faceSprite = place(rowBar, rows::sprite("face_" + Unit::getUnitClassName(unit->classId) + ".png"), Vec2(centre, 6), 5,
                     Vec2(0.5f, 0));
  deadOverlay = place(rowBar, rows::sprite("infoFace_dieUnit.png"), Vec2(130, 50), 6);
  if (deadOverlay) {
    deadOverlay->setVisible(false);
    reviveLabel = rows::label("", rows::kTextFont, 18, Color3B(255, 174, 79), true);
    const engine::Size overlay = deadOverlay->getContentSize();
    place(deadOverlay, reviveLabel, Vec2(overlay.width / 2, overlay.height / 2 - 4), 1);
  }
  statBar = place(rowBar, rows::sprite("unit_statBar.png"), Vec2(centre, 16), 6);
  if (statBar) {
    rebirthStar = place(statBar, rows::sprite("starSpr.png"), Vec2(18, 70), 1);
    conditionSprite = place(statBar, rows::sprite("condition1_01.png"), Vec2(18, 34), 1);
    if (conditionSprite) conditionSprite->setScale(0.75f);
    // The first icon only holds the place until updateUnitInfo puts in the frame for the unit's
    // attack kind.
    weaponSprite = place(statBar, rows::sprite(kWeaponIcons[0]), Vec2(270, 13), 1);
    levelLabel = place(statBar, rows::label("", rows::kTextFont, 14, kGrey), Vec2(34, 14), 2, Vec2(0, 0.5f));
    nameLabel = place(statBar, rows::label("", rows::kTextFont, 14, kGrey), Vec2(94, 14), 2, Vec2(0, 0.5f));
    rebirthLabel = place(statBar, rows::label("", rows::kNumberFont, 20, Color3B(250, 210, 0)), Vec2(40, 80), 2,
                         Vec2(0, 0.5f));
    attackLabel = place(statBar, rows::label("", rows::kTextFont, 14, kGrey), Vec2(313, 14), 2);
    // Anchored at its left end, so that scaling x by the hit point share empties the bar from the
    // right.
    hpBar = place(statBar, rows::sprite("unit_statBar_hp.png"), Vec2(371, 6), 1, Vec2(0, 0));
    hpLabel = place(statBar, rows::label("", rows::kTextFont, 14, Color3B::WHITE), Vec2(426, 14), 2);
    expLabel = place(statBar, rows::label("", rows::kTextFont, 14, Color3B(0, 192, 255)), Vec2(624, 14), 2,
                     Vec2(1, 0.5f));
    restLabel = place(statBar, rows::label(rows::text(text_id::kResting), rows::kTextFont, 12, Color3B(255, 119, 218), true),
                      Vec2(34, 34), 2, Vec2(0, 0.5f));
    if (restLabel) restLabel->setVisible(false);
  }

  // Each state uses one frame for both normal and pressed; the look changes by switching between
  // the two items. The off item is passed first, so index 0 means off and 1 means joined.
  engine::MenuItemSprite* joinOff = rows::button("toggle_join_off.png", "toggle_join_off.png", "");
  engine::MenuItemSprite* joinOn = rows::button("toggle_join_on.png", "toggle_join_on.png", "");
  if (joinOff && joinOn) {
    joinToggle = engine::MenuItemToggle::createWithCallback([this](engine::Ref* s) { joinCallback(s); }, joinOff, joinOn);
  }
  if (joinToggle) {
    // The row starts as joined; the list sets index 0 afterwards for a unit that is not.
    joinToggle->setSelectedIndex(1);
    joinToggle->setPosition(-138, 61);
  }

  // The normal frame serves as the disabled one too, because setActionLook shows the disabled
  // state by tinting.
  mainButton = rows::button("btn_normal_n.png", "btn_normal_s.png", "btn_normal_n.png");
  if (mainButton) {
    mainButton->setCallback([this](engine::Ref* s) { levelUpCallback(s); });
    mainButton->setPosition(169, 60);
    const engine::Size size = mainButton->getContentSize();
    mainIcon = place(mainButton, rows::sprite("add_funds.png"), Vec2(size.width / 2, size.height / 2), 2);
    // Anchored at its right end, so a longer price grows to the left and stays inside the button.
    costLabel = place(mainButton, rows::label("", rows::kNumberFont, 26, kGold), Vec2(170, 28), 3, Vec2(1, 0));
    mainCaption = place(mainButton, rows::label(rows::text(text_id::kLevelUp), rows::kTextFont, 14, Color3B::WHITE),
                        Vec2(size.width / 2, 8), 3, Vec2(0.5f, 0));
  }
  sideButton = rows::button("btn_small_n.png", "btn_small_s.png", "");
  if (sideButton) {
    sideButton->setCallback([this](engine::Ref* s) { detailCallback(s); });
    sideButton->setPosition(-6, 60);
    const engine::Size size = sideButton->getContentSize();
    sideIcon = place(sideButton, rows::sprite("add_detail.png"), Vec2(0, 0), 2, Vec2(0, 0));
    sideCaption = place(sideButton, rows::label(rows::text(text_id::kDetail), rows::kTextFont, 24, Color3B::WHITE),
                        Vec2(size.width / 2 + 14, size.height / 2 + 6), 3);
  }
  // Has no callback on purpose: TapMenuList::touchBeganCheck looks at its selected state to pick
  // up the row for reordering.
  moveButton = rows::button("btn_posChange_n.png", "btn_posChange_s.png", "");
  if (moveButton) moveButton->setPosition(290, 60);

  rowMenu = ScrollMenu::create(joinToggle, mainButton, sideButton, moveButton, nullptr);
  if (rowMenu) {
    // The menu's origin is the middle of the bar's bottom edge, so the button positions above are
    // offsets from the centre in x and heights above the bottom in y.
    rowMenu->setPosition(centre, 0);
    rowBar->addChild(rowMenu, 6);
  }
  addGaugeBar(rowBar);
}

// Refreshes what seldom changes, then goes on through updateUnitCondition to updateHpInfo, so one
// call brings the whole row up to date except for the level-up price.
void TapMenuObj::updateUnitInfo() {
  if (!rowUnit) return;
  if (faceSprite && rowUnit->faceAnimation) {
    faceSprite->stopAllActions();
    // The face animation plays once, unlike the condition picture, which loops.
    faceSprite->runAction(engine::Animate::create(rowUnit->faceAnimation.get()));
  }
  if (nameLabel) nameLabel->setString(rowUnit->customName);
  const bool reborn = rowUnit->rebirthCount >= 1;
  if (rebirthLabel) {
    rebirthLabel->setVisible(reborn);
    if (reborn) rebirthLabel->setString(DataManager::convertNumber(rowUnit->rebirthCount));
  }
  if (rebirthStar) rebirthStar->setVisible(reborn);
  updateUnitCondition();
  if (weaponSprite) {
    const int kind = std::clamp(rowUnit->attackKind, 0, 3);
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kWeaponIcons[kind])) {
      weaponSprite->setSpriteFrame(frame);
    }
  }
}

void TapMenuObj::updateUnitCondition() {
  if (!rowUnit) return;
  if (conditionSprite) {
    conditionSprite->stopAllActions();
    // States outside the five pictures show the nearest one: 7 shows picture 4 and -1 shows
    // picture 0.
    const int picture = std::clamp(rowUnit->conditionState, 0, kConditionPictures - 1);
    if (engine::Animation* animation = rowUnit->conditionAnimations[static_cast<size_t>(picture)].get()) {
      conditionSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
  }
  updateHpInfo();
}

// Runs every frame, so it reads the unit afresh and needs no notice of changes. The exception is
// levelUpCost, which it takes as updateLevelUpCost last left it.
void TapMenuObj::updateHpInfo() {
  Unit* unit = rowUnit;
  if (!unit) return;
  if (unit->pendingLevelUps > 0) {
    // In a stage battle a joined unit's card clears the count after showing it too. A unit out of the
    // battle has no card, so its row clears it, or the effect would start again every frame.
    const bool stageBattle = scene && scene->inStageBattle();
    // The effect prints pendingLevelUps, so it has to start before the count is cleared on the
    // next line.
    if (stageBattle) showLevelUpEffect();
    if (!stageBattle || !unit->isJoined) unit->pendingLevelUps = 0;
  }
  if (levelLabel) levelLabel->setString(DataManager::convertNumber(unit->level));
  if (attackLabel) attackLabel->setString(DataManager::convertNumber(unit->attack));
  const float hpShare = ratio(unit->hp, unit->maxHp);
  if (hpLabel) {
    hpLabel->setString(DataManager::convertNumber(unit->hp) + "/" + DataManager::convertNumber(unit->maxHp));
    // Below a quarter the text turns red: 24 of 100 is red, 25 of 100 is still white. A unit with
    // a maximum of 0 counts as share 0.
    hpLabel->setColor(hpShare < 0.25f ? kLowHp : Color3B::WHITE);
  }
  if (hpBar) hpBar->setScaleX(hpShare);
  if (expLabel) expLabel->setString(DataManager::convertNumber(unit->exp) + "/" + DataManager::convertNumber(unit->maxExp));

  const float target = std::min(kFullGauge, kFullGauge * ratio(unit->exp, unit->maxExp));
  // A target below the shown value, as when experience starts over after a level-up, is taken at
  // once, and so is a gap of 0.01 or less. A larger gap closes by 0.005 a call, so going from
  // empty to half (1.92) takes about 380 frames. The step is smaller than the snap distance, so
  // the gauge cannot overshoot.
  if (target < gaugeShown || target - gaugeShown <= 0.01f) {
    gaugeShown = target;
  } else {
    gaugeShown += 0.005f;
  }
  if (gauge) gauge->setScaleX(gaugeShown);
  if (gauge && gaugeTip) gaugeTip->setPosition(gauge->getContentSize().width * gaugeShown, 5);

  if (faceSprite) faceSprite->setColor(unit->isAlive ? Color3B::WHITE : kDeadFace);
  if (deadOverlay) deadOverlay->setVisible(!unit->isAlive);
  if (!unit->isAlive && reviveLabel) reviveLabel->setString(std::to_string(unit->reviveCountdown));

  // Having exactly the price is enough. Without a scene or a player state the button is disabled,
  // as it is for a dead unit whatever the gold.
  const bool usable = scene && scene->playerState() && levelUpCost <= scene->playerState()->getGold() && unit->isAlive;
  rows::setActionLook(mainButton, mainIcon, mainCaption, usable);
  if (costLabel) costLabel->setColor(usable ? kGold : kShortGold);
}

// The price depends on the level, the class rank and the shared levelUpStep, so this has to run
// again after one of them changes; until then the button is judged by the old price.
void TapMenuObj::updateLevelUpCost() {
  if (!rowUnit) return;
  levelUpCost = Unit::getLevelUpgadeCost(rowUnit->level, rowUnit->classRank, DataManager::getInstance()->levelUpStep);
  if (costLabel) costLabel->setString("-" + DataManager::convertNumber(levelUpCost));
}

// Expects the unit to be levelled already and pendingLevelUps still to hold the gain, since the
// caption shows that number.
void TapMenuObj::showLevelUpEffect() {
  if (!rowUnit) return;
  showGlowEffect();
  if (levelLabel) levelLabel->setString(DataManager::convertNumber(rowUnit->level));
  if (attackLabel) attackLabel->setString(DataManager::convertNumber(rowUnit->attack));
  char caption[128];
  // The localised text is the format string, so in each language it must hold exactly one integer
  // placeholder. A result longer than 127 bytes is cut.
  std::snprintf(caption, sizeof caption, rows::text(text_id::kLevelUpBy).c_str(), rowUnit->pendingLevelUps);
  if (engine::Label* rise = rows::label(caption, rows::kTextFont, 16, Color3B(66, 173, 255), true); rise && rowBar) {
    place(rowBar, rise, Vec2(120, 24), 10, Vec2(0, 0));
    rise->setScale(0.1f);
    // The caption pops up, settles, waits a second and fades while growing, then removes itself
    // after 1.5 seconds in all.
    rise->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 1.f), engine::DelayTime::create(1.f),
         engine::Spawn::create({engine::ScaleTo::create(0.2f, 2.f), engine::FadeOut::create(0.2f)}),
         engine::RemoveSelf::create()}));
  }
  // The new level has a new price, so the button must not keep the old one.
  updateLevelUpCost();
}

void TapMenuObj::levelUpCallback(engine::Ref*) {
  if (!ownerList || ownerList->inputLocked || !rowUnit || !scene || !scene->playerState()) return;
  // The price is always the one of the step being bought, even if the step changed since the cost
  // was last shown.
  const game::LevelUpResult bought =
      game::buyLevelUps(*scene->playerState(), *rowUnit, DataManager::getInstance()->levelUpStep);
  // A refused purchase still refreshes the price, so the label shows what was actually asked if
  // the step had changed meanwhile.
  if (!bought.done()) {
    updateLevelUpCost();
    return;
  }
  showLevelUpEffect();
  rows::playEffect(rows::kLevelUpSound);
}

// The toggle has already flipped when this is called, so its index is the state the player wants,
// not the state the unit is in.
void TapMenuObj::joinCallback(engine::Ref*) {
  if (!joinToggle) return;
  if (!ownerList || ownerList->inputLocked) {
    // The press already flipped it: undo that.
    joinToggle->setSelectedIndex(joinToggle->getSelectedIndex() == 1 ? 0 : 1);
    return;
  }
  if (rowUnit) {
    BattleBoard* board = scene ? scene->shownBoard() : nullptr;
    // This only asks for the change. Whether it was granted is read back from isJoined in
    // showFielding, which then corrects the switch.
    game::fieldUnit(board, *rowUnit, joinToggle->getSelectedIndex() == 1);
  }
  showFielding();
}

void TapMenuObj::showFielding() {
  // A ninth unit kept out reads off again.
  if (joinToggle && rowUnit) joinToggle->setSelectedIndex(rowUnit->isJoined ? 1 : 0);
  // The face cards and the skill bar are refreshed even when the request was refused.
  if (scene) {
    scene->updateUnitFaceInfo();
    scene->reloadGlobalSkillIconList();
  }
}

void TapMenuObj::detailCallback(engine::Ref*) {
  if (!ownerList || ownerList->inputLocked || !scene || !rowUnit) return;
  // Read once before the panel opens, so the report below goes by the state at the press even if
  // opening the panel moves the tutorial on.
  const bool tutorial = scene->tutorialRunning();
  // While the tutorial runs, the button answers only at the step that asks for it, so the player
  // cannot leave the guided order.
  if (tutorial && scene->playerState()->tutorialStep != kDetailTutorialStep) return;
  scene->openUnitDetail(this);
  if (tutorial) scene->reportTutorialEvent(kDetailTutorialEvent);
}

// Uses the same mainButton, mainIcon and mainCaption as a unit row, so setActionLook and the
// language change work on both kinds. rowUnit stays null, which is how the list tells this row
// apart.
void TapMenuObj::addOpenSlotButton() {
  if (!rowBar) return;
  const engine::Size bar = rowBar->getContentSize();
  // The disabled frame equals the normal one; the list tints the button when the roster is full.
  mainButton = rows::button("btn_long_n.png", "btn_long_s.png", "btn_long_n.png");
  if (!mainButton) return;
  mainButton->setCallback([this](engine::Ref* s) { slotOpenCallback(s); });
  mainButton->setPosition(0, 0);
  mainCaption = place(mainButton, rows::label(rows::text(text_id::kOpenSlot), rows::kTextFont, 22, Color3B::WHITE), Vec2(60, 24),
                      3, Vec2(0, 0));
  mainIcon = place(mainButton, rows::sprite("addUnitCard.png"), Vec2(30, 36), 2);
  rowMenu = ScrollMenu::create(mainButton, nullptr);
  if (!rowMenu) return;
  rowMenu->setPosition(bar.width / 2, 48);
  rowBar->addChild(rowMenu, 4);
}

void TapMenuObj::slotOpenCallback(engine::Ref*) {
  if (!ownerList || ownerList->inputLocked || !scene) return;
  // The press is ignored up to and including the last tutorial step, so the dialog opens only once
  // the stored step has gone past it.
  if (scene->playerState()->tutorialStep <= MenuGuide::kLastTutorialStep) return;
  scene->showAddSlotUnitPop();
}
