/*
 * Builds one row of the skills page and answers its buttons. init makes the bar the other parts
 * hang on; then addLearnSkillObj or addRegistSkillObj fills it, both going through addCommonParts
 * and ending in a ScrollMenu that holds the buttons. ownerPanel has to be set before filling for
 * the basic attack to show the unit's class face, and the callbacks reach the unit and the scene
 * through it. A switch press changes the SkillInfo entry itself and saves the unit's list, while
 * learning is handed to the host scene's popup.
 */
#include "menus/detail/skills/DetailMenuObj.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "game/skills/SkillLearning.h"
#include "menus/RowParts.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "popups/ScrollMenu.h"

using engine::Color3B;
using engine::Vec2;

namespace {

constexpr int kTextNeedsLevel = 10008;
constexpr int kTextLocked = 10062;
constexpr int kTextClassLevelLow = 10070;
constexpr int kGleamFrames = 52;
constexpr int kCooldownFrames = 31;
constexpr float kGaugeScale = 1.15f;
const Color3B kLearnBar(0, 191, 255);
const Color3B kLockedBar(251, 209, 0);
const Color3B kLockedFace(255, 100, 0);

// Places a node and returns it, so a part can be made, attached and stored in one expression. A
// null node passes straight through: a part that could not be made leaves its field null, which
// later code checks for.
template <class T>
T* put(engine::Node* parent, T* node, Vec2 at, int z, Vec2 anchor = Vec2(0.5f, 0.5f)) {
  if (!parent || !node) return node;
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

// Frame names count from 1, so 31 frames at 0.064 s run from 01 to 31 and loop in just under 2 s.
engine::Animation* numbered(const char* format, int count, float delay) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(formatName(format, i));
  return createFrameAnimation(names, delay);
}

// Refused while the game is paused or the touch began outside the page band.
bool refused(const UnitDetailLayer* panel) {
  return DataManager::getInstance()->gamePaused || (panel && panel->pageInputBlocked);
}

// Seconds left, never below zero: 5 needed with 1.5 elapsed gives "3.50", and progress past the
// need gives "0.00".
std::string cooldownText(const SkillInfo& entry) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::max(0.f, entry.cooldownNeeded - entry.cooldownProgress));
  return text;
}

}  // namespace

bool DetailMenuObj::canSwitchOn(int activeCost, int activeCount, int pointCost, int capacity) {
  return game::macroHasRoom(activeCost, activeCount, pointCost, capacity);
}

bool DetailMenuObj::init() {
  if (!Layer::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  rowBar = put(this, rows::sprite("skillListBar.png"), Vec2(-16, 0), 1, Vec2(0.5f, 1));
  // The row is useless without its bar, so a missing bar frame fails init.
  return rowBar != nullptr;
}

// Uses rowBar and rowSkillId as they stand, so callers check the bar and set the id first; the id
// tags the info button and selects the name.
void DetailMenuObj::addCommonParts(const SkillInfo& skill) {
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile(rows::kSheet);
  frames->addSpriteFramesWithFile("ui/unitFace.plist");
  const engine::Size bar = rowBar->getContentSize();
  engine::Sprite* token = rows::sprite("skillListTokken.png");
  engine::Sprite* tokenPressed = rows::sprite("skillListTokken.png");
  if (token && tokenPressed) {
    tokenPressed->setPosition(0, -2);
    infoButton = engine::MenuItemSprite::create(token, tokenPressed, [this](engine::Ref* s) { infoSkillCallback(s); });
  }
  if (infoButton) {
    infoButton->setPosition(-120, 0);
    infoButton->setTag(rowSkillId);
  }
  pointLabel = put(rowBar, rows::label(formatName("%d", skill.skillCost), rows::kNumberFont, 24, Color3B::WHITE, true),
                   Vec2(36, 38), 6);
  int faceClass = skill.skillClass;
  // Without a panel or a shown unit, the basic attack falls back to the class in its own skill
  // data.
  if (rowSkillId == kBasicAttack && ownerPanel && ownerPanel->shownUnit()) faceClass = ownerPanel->shownUnit()->classId;
  classFaceSprite = put(rowBar, rows::sprite(formatName("face_%s.png", Unit::getUnitClassName(faceClass).c_str())),
                        Vec2(20, 2), 2, Vec2(0, 0));
  if (classFaceSprite) {
    classFaceSprite->setScale(0.75f);
    classFaceSprite->setOpacity(180);
  }
  nameLabel = put(rowBar, rows::label(Unit::getSkillName(rowSkillId), rows::kTextFont, 22, Color3B::WHITE, true),
                  Vec2(160, 36), 3, Vec2(0, 0));
  (void)bar;
}

void DetailMenuObj::addLearnSkillObj(int skillId) {
  if (!rowBar) return;
  const SkillInfo skill(skillId);
  rowSkillId = skillId;
  rowBar->setColor(kLearnBar);
  addCommonParts(skill);
  char need[128];
  // The localized text is itself the format and takes learnLevel as its one int argument; a result
  // over 127 bytes is cut short.
  std::snprintf(need, sizeof need, rows::text(kTextNeedsLevel).c_str(), skill.learnLevel);
  subLabel = put(rowBar, rows::label(need, rows::kTextFont, 16, Color3B(230, 168, 0), true), Vec2(160, 10), 3, Vec2(0, 0));
  if (engine::MenuItemSprite* learn = rows::button("btn_unitTap_n.png", "btn_unitTap_s.png", "")) {
    learn->setCallback([this](engine::Ref* s) { learnSkillCallback(s); });
    learn->setTag(skillId);
    learn->setPosition(190, -2);
    const engine::Size size = learn->getContentSize();
    put(learn, rows::label(rows::text(text_id::kLearn), rows::kTextFont, 18, Color3B::WHITE, true),
        Vec2(size.width / 2, size.height / 2), 3);
    learnButton = learn;
  }
  rowMenu = ScrollMenu::create(infoButton, learnButton, nullptr);
  const engine::Size bar = rowBar->getContentSize();
  put(rowBar, rowMenu, Vec2(bar.width / 2, bar.height / 2), 5, Vec2(0, 0));
}

void DetailMenuObj::addRegistSkillObj(SkillInfo* entry) {
  if (!rowBar || !entry) return;
  rowSkillId = entry->skillId;
  // The switch writes through this pointer later, so the entry must stay in place for as long as
  // the row can be pressed.
  macroEntry = entry;
  addCommonParts(*entry);
  if (entry->inherited) put(rowBar, rows::sprite("everStarSpr.png"), Vec2(125, 34), 3, Vec2(0, 0));
  // A class-locked row gets the lock text instead of cooldown, ether cost, gleam and gauge, so
  // those fields stay null for it.
  if (!entry->classLocked) {
    put(rowBar, rows::sprite("skillInfoBar2.png"), Vec2(160, 12), 3, Vec2(0, 0));
    subLabel = put(rowBar, rows::label(cooldownText(*entry), rows::kTextFont, 14, Color3B(103, 205, 253), true),
                   Vec2(300, 14), 3, Vec2(0, 0));
    etherCostLabel = put(rowBar, rows::label(DataManager::convertNumber(entry->etherCost), rows::kTextFont, 14,
                                             Color3B(244, 122, 228), true),
                         Vec2(206, 14), 3, Vec2(0, 0));
    gleamSprite = put(rowBar, rows::sprite("blessEffBar01.png"), Vec2(4, 2), 1, Vec2(0, 0));
    if (gleamSprite) {
      gleamSprite->setScale(9.7f, 1.27f);
      gleamSprite->setColor(Color3B::MAGENTA);
      gleamSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
      gleamSprite->setAnimatedOnlyWhenSeen(true);
      if (engine::Animation* gleam = numbered("blessEffBar%02d.png", kGleamFrames, 0.04f)) {
        gleamSprite->runAction(engine::RepeatForever::create(engine::Animate::create(gleam)));
      }
      // The gleam animation is started either way; opacity alone shows it (220) or hides it (0),
      // here and after each switch.
      gleamSprite->setOpacity(entry->enabled ? 220 : 0);
    }
    addGaugeBar(rowBar);
  } else {
    lockLabel = engine::Label::createWithTTF(rows::text(kTextLocked), rows::kTextFont, 12, engine::Size(330, 40),
                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::BOTTOM);
    if (lockLabel) {
      lockLabel->setColor(kLockedFace);
      lockLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
      put(rowBar, lockLabel, Vec2(80, 2), 3, Vec2(0, 0));
    }
    rowBar->setColor(kLockedBar);
    if (classFaceSprite) classFaceSprite->setColor(kLockedFace);
    // Building the row changes the unit's macro entry itself, not just the display. It has to
    // happen before the switch is made, whose starting index is read from this flag. Nothing is
    // saved at this point.
    entry->enabled = false;
  }
  engine::MenuItemSprite* off = rows::button("toggle_skill_off.png", "toggle_skill_off.png", "");
  engine::MenuItemSprite* on = rows::button("toggle_skill_on.png", "toggle_skill_on.png", "");
  if (off && on) {
    // The order of the items sets the meaning of the index used throughout: 0 is off, 1 is on.
    activeToggle = engine::MenuItemToggle::createWithCallback([this](engine::Ref* s) { registSkillCallback(s); }, off,
                                                              on, nullptr);
  }
  if (activeToggle) {
    activeToggle->setPosition(190, 0);
    activeToggle->setTag(rowSkillId);
    activeToggle->setSelectedIndex(entry->enabled ? 1 : 0);
  }
  rowMenu = ScrollMenu::create(infoButton, activeToggle, nullptr);
  const engine::Size bar = rowBar->getContentSize();
  put(rowBar, rowMenu, Vec2(bar.width / 2, bar.height / 2), 5, Vec2(0, 0));
}

void DetailMenuObj::addGaugeBar(engine::Sprite* bar) {
  if (!bar) return;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  cooldownGauge = put(bar, rows::sprite("cooltimeEff_01.png"), Vec2(160, 8), 10, Vec2(0, 0));
  if (!cooldownGauge) return;
  cooldownGauge->setScaleX(kGaugeScale);
  cooldownGauge->setOpacity(180);
  cooldownGauge->setAnimatedOnlyWhenSeen(true);
  if (engine::Animation* flow = numbered("cooltimeEff_%02d.png", kCooldownFrames, 0.064f)) {
    cooldownGauge->runAction(engine::RepeatForever::create(engine::Animate::create(flow)));
  }
  const float width = cooldownGauge->getContentSize().width;
  // The gauge is anchored at its left edge and stretched in x only, so its right end lies at 160 +
  // width * 1.15; a frame 100 wide would put the cap at x 275.
  gaugeEndCap = put(bar, rows::sprite("cooltimeEff_end.png"), Vec2(160 + width * kGaugeScale, 10), 11);
  if (gaugeEndCap) {
    gaugeEndCap->setBlendFunc(engine::BlendFunc::ADDITIVE);
    gaugeEndCap->setAnimatedOnlyWhenSeen(true);
    gaugeEndCap->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(1.f, 120), engine::FadeTo::create(1.f, 255)})));
  }
}

void DetailMenuObj::registSkillCallback(engine::Ref*) {
  if (!activeToggle) return;
  // The toggle has already flipped when its callback runs, so the index is the state the player
  // wants. A refusal therefore has to flip it back, or the switch would disagree with the entry.
  const unsigned wanted = activeToggle->getSelectedIndex();
  if (refused(ownerPanel) || (ownerPanel && ownerPanel->readOnly)) {
    activeToggle->setSelectedIndex(wanted == 1 ? 0 : 1);
    return;
  }
  if (macroEntry && macroEntry->classLocked) {
    activeToggle->setSelectedIndex(0);
    return;
  }
  if (!ownerPanel) return;
  Unit* unit = ownerPanel->shownUnit();
  if (!unit || !macroEntry) {
    ownerPanel->updateSkillRatio();
    return;
  }
  // Switching off skips the room check and always goes through. A switch-on without room carries
  // on with on = false, which sets the toggle back to 0 below.
  const bool on = wanted == 1 && canSwitchOn(ownerPanel->activeSkillCost, ownerPanel->activeSkillCount,
                                             macroEntry->skillCost, unit->skillCapacity);
  // The flag is set before the save, so that the saved list can reflect the new state.
  macroEntry->enabled = on;
  unit->saveActiveSkillList();
  activeToggle->setSelectedIndex(on ? 1 : 0);
  if (gleamSprite) gleamSprite->setOpacity(on ? 220 : 0);
  ownerPanel->updateSkillRatio();
}

void DetailMenuObj::infoSkillCallback(engine::Ref* sender) {
  if (refused(ownerPanel) || !ownerPanel) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  // The info button's tag carries the skill id; a sender that is not a node falls back to the
  // row's own id.
  ownerPanel->showSkillInfoBox(node ? node->getTag() : rowSkillId);
}

void DetailMenuObj::learnSkillCallback(engine::Ref*) {
  if (refused(ownerPanel) || !ownerPanel || !ownerPanel->hostScene) return;
  Unit* unit = ownerPanel->shownUnit();
  // Too low a class level stops here with a short message, before the learn popup opens. With no
  // shown unit the check is skipped.
  if (unit && !game::classLevelAllows(*unit, rowSkillId)) {
    ownerPanel->hostScene->showSimplePop(rows::text(kTextClassLevelLow), 0.5f, Color3B(255, 0, 0));
    return;
  }
  ownerPanel->hostScene->showLearnSkillPop(rowSkillId);
}
