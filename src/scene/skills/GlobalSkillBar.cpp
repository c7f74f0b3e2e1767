// The main screen's global-skill bar: building the eight buttons (and the arena opponent's hidden
// ones), laying out the owned ones with their power by owner count, keeping the cooldowns between
// waves, and the explanation panel and warning caption the taps show.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "model/data/DataManager.h"
#include "model/display/ScreenLabels.h"
#include "model/player/UserData.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "scene/BattleScene.h"
#include "scene/skills/GlobalSkillIcon.h"

using engine::Vec2;
using screen_text::Shadow;

namespace {

// Builds the skill buttons out of sight and later brings the owned ones into a row. The reload
// methods go through layOutSide, which asks the board who owns each skill, writes power and owner
// counts back to the board and marks the icons; the icons' cooldown updates then depend on those
// marks and counts. Cooldown progress passes through userData, from which new icons start outside
// the arena. The explanation panel and the armed state of the player's icons are cleared together.
constexpr int kSlots = 8;
constexpr float kButtonStep = 78.f;
constexpr float kRowStartX = -352.f;  // the x of "slot 0"; the first owned button stands one step right
constexpr float kParkedY = -500.f;
constexpr int kTextExplainSuffix = 10013;

// Power by the number of owners: the player's side from one owner, the opponent's from one owner.
double playerFactor(int owners) {
  static constexpr double kTable[] = {1, 1, 1.25, 1.5, 1.75, 2};
  // Clamping keeps the index inside the table: two owners give 1.25, and five or more give 2.
  return kTable[std::clamp(owners, 0, 5)];
}
double opponentFactor(int owners) {
  static constexpr double kTable[] = {1, 1.25, 1.5, 1.75, 2};
  // This table climbs one step earlier than the player's: one owner gives 1.25, and four or more
  // give 2.
  return kTable[std::clamp(owners, 0, 4)];
}

// Recounts the owners of every slot of a side and writes the board's power and owner rows; each
// button of the side learns whether it is owned and, for the player, where it stands.
void layOutSide(BattleBoard& board, int side, engine::RefVector<GlobalSkillIcon>& icons, bool layout) {
  int shown = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    const int id = SkillInfo::globalSkillIds[slot];
    GlobalSkillIcon* icon = nullptr;
    for (GlobalSkillIcon* candidate : icons.raw()) {
      // Icons are matched by their own slot number, not by their place in the list, so the list's
      // order does not matter.
      if (candidate->skillSlot == slot) icon = candidate;
    }
    Unit* owner = board.getHaveGlobalSkillUnit(side, id);
    if (!owner) {
      if (icon) {
        // An icon that is not owned skips its cooldown update, so its progress stands still until
        // an owner is found again.
        icon->owned = false;
        if (layout) icon->setPosition(kRowStartX, kParkedY);
      }
      continue;
    }
    const int owners = board.getHaveGlobalSkillUnitCount(side, id);
    const double factor = side == 1 ? playerFactor(owners) : opponentFactor(owners);
    // Sides are numbered from 1 and the board's rows from 0. With three owners on the player's
    // side and a damage value of 200, the stored power is 1.5 * 200 = 300.
    board.globalSkills.globalSkillPower[side - 1][slot] = factor * owner->getAttackDamageValue(id);
    board.globalSkills.globalSkillOwnerCount[side - 1][slot] = owners;
    // The board's values are written before this check, so they are right even for a slot without
    // an icon.
    if (!icon) continue;
    icon->owned = true;
    // Counting only the owned skills closes the gaps: the first stands at 78 - 352 = -274 and the
    // second at -196, whatever their slots are.
    if (layout) icon->setPosition(kButtonStep * static_cast<float>(++shown) + kRowStartX, 0);
  }
}

}  // namespace

// Every button starts at the parked height; reloadGlobalSkillIconList must run before any of them
// shows. Slots are passed to the icons counted from 1.
void BattleScene::addGlobalSkillUI() {
  const float w = dataManager->designSize.width;
  globalSkillBar.skillBar = engine::create<engine::Layer>();
  if (!globalSkillBar.skillBar) return;
  globalSkillBar.skillBar->setAnchorPoint(Vec2(0.5f, 0));
  globalSkillBar.skillBar->setPosition(w / 2, dataManager->bottomMargin + 125.f);
  addChild(globalSkillBar.skillBar, 3);
  const bool arena = dataManager->BattleType == kBattleArena;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (auto* icon = engine::create<GlobalSkillIcon>()) {
      icon->hostScene = this;
      icon->addGlobalSkillIcon(1, slot);
      icon->setPosition(-274.f + kButtonStep * static_cast<float>(slot - 1), kParkedY);
      globalSkillBar.skillBar->addChild(icon, 2);
      globalSkillBar.ownSkillIcons.pushBack(icon);
    }
    if (!arena) continue;
    if (auto* icon = engine::create<GlobalSkillIcon>()) {
      icon->hostScene = this;
      icon->addGlobalSkillIcon(2, slot);
      // The opponent's icon is never added to the bar, so this list is what keeps it within reach;
      // it needs no position because it draws nothing.
      globalSkillBar.enemySkillIcons.pushBack(icon);
    }
  }

  globalSkillBar.skillExpPanel = engine::Sprite::createWithSpriteFrameName("battle_menu_bar.png");
  if (globalSkillBar.skillExpPanel) {
    globalSkillBar.skillExpPanel->setOpacity(150);
    globalSkillBar.skillExpPanel->setPosition(w / 2, kParkedY);
    addChild(globalSkillBar.skillExpPanel, 100);
    const engine::Size size = globalSkillBar.skillExpPanel->getContentSize();
    globalSkillBar.skillExpTitle = screen_text::makeLabel("", screen_text::kTextFont, 16, engine::Color3B(240, 240, 95), Shadow::Hard);
    if (globalSkillBar.skillExpTitle) {
      globalSkillBar.skillExpTitle->setAnchorPoint(Vec2(0, 1));
      globalSkillBar.skillExpTitle->setPosition(74, size.height + 6);
      globalSkillBar.skillExpPanel->addChild(globalSkillBar.skillExpTitle);
    }
    globalSkillBar.skillExpText = screen_text::makeLabel("", screen_text::kTextFont, 14, engine::Color3B(111, 188, 214), Shadow::Hard,
                                          engine::Size(620, 78));
    if (globalSkillBar.skillExpText) {
      globalSkillBar.skillExpText->setPosition(size.width / 2, size.height / 2 - 8);
      globalSkillBar.skillExpPanel->addChild(globalSkillBar.skillExpText);
    }
  }
  globalSkillBar.skillWarningLabel = screen_text::makeLabel("", screen_text::kTextFont, 16, engine::Color3B(244, 122, 228),
                                             Shadow::Hard, engine::Size(620, 78), engine::TextHAlignment::CENTER,
                                             engine::TextVAlignment::CENTER);
  if (globalSkillBar.skillWarningLabel) {
    globalSkillBar.skillWarningLabel->setPosition(w / 2, 420);
    globalSkillBar.skillWarningLabel->setOpacity(0);
    addChild(globalSkillBar.skillWarningLabel, 3);
  }
}

// Does nothing without a board. It has to run again whenever the owners change, since power,
// counts and button places are not worked out anywhere else here.
void BattleScene::reloadGlobalSkillIconList() {
  if (board) layOutSide(*board, 1, globalSkillBar.ownSkillIcons, true);
}

void BattleScene::reloadGlobalSkillIconList_enemy() {
  if (board) layOutSide(*board, 2, globalSkillBar.enemySkillIcons, false);
}

void BattleScene::saveAllGlobalSkillCastTime() {
  for (GlobalSkillIcon* icon : globalSkillBar.ownSkillIcons.raw()) {
    if (!icon->skillRecord || icon->skillSlot < 0 || icon->skillSlot >= kSlots) continue;
    // The cast drops the fraction, so 1234.9 is kept as 1234; at the base rate of 100 units a
    // second, that loses less than a hundredth of a second.
    userData->globalSkillCastTime[icon->skillSlot] = static_cast<int32_t>(icon->skillRecord->cooldownProgress);
  }
}

// Clears just the stored values, not the progress of icons already built. On the way to the title
// it runs before saveGame, so the zeros are what gets saved.
void BattleScene::resetAllGlobalSkillCastTime() { userData->globalSkillCastTime.fill(0); }

// Searches the player's side only and returns null when no icon has the skill. The record still
// belongs to the icon, which deletes it if it is set up again, so callers should not keep the
// pointer.
SkillInfo* BattleScene::getGlobalSkillInfo(int skillId) {
  for (GlobalSkillIcon* icon : globalSkillBar.ownSkillIcons.raw()) {
    if (icon->skillRecord && icon->skillRecord->skillId == skillId) return icon->skillRecord;
  }
  return nullptr;
}

// Outside a stage battle this returns at once, for hiding as well as showing. Hiding does more
// than move the panel away: it also disarms every one of the player's icons, and the two-tap cast
// relies on that.
void BattleScene::showGlobalSkillExp(bool show, const std::string& name, const std::string& explanation) {
  if (sceneMode != kModeStageBattle) return;
  const float w = dataManager->designSize.width;
  if (show) {
    if (!globalSkillBar.skillExpPanel) return;
    globalSkillBar.skillExpPanel->setPosition(w / 2, 250);
    if (globalSkillBar.skillExpTitle) globalSkillBar.skillExpTitle->setString(name + dataManager->getLocalStringData(kTextExplainSuffix));
    if (globalSkillBar.skillExpText) globalSkillBar.skillExpText->setString(explanation);
    return;
  }
  if (globalSkillBar.skillExpPanel) globalSkillBar.skillExpPanel->setPosition(w / 2, kParkedY);
  for (GlobalSkillIcon* icon : globalSkillBar.ownSkillIcons.raw()) {
    icon->armed = false;
    for (engine::Node* pulsing : {static_cast<engine::Node*>(icon->skillButton), static_cast<engine::Node*>(icon->greyIcon)}) {
      if (!pulsing) continue;
      pulsing->stopAllActions();
      // Stopping the pulse can leave a node anywhere between scale 1 and 1.1, so the size is put
      // back by hand.
      pulsing->setScale(1.f);
    }
  }
}

void BattleScene::showGlobalWarningMessage(const std::string& text) {
  if (!globalSkillBar.skillWarningLabel) return;
  // A message may arrive while the last one is still fading. Stopping the old sequence keeps its
  // fade-out from hiding the new text, which then runs its full 0.4 + 2 + 1 = 3.4 seconds.
  globalSkillBar.skillWarningLabel->stopAllActions();
  globalSkillBar.skillWarningLabel->setPositionY(340);
  globalSkillBar.skillWarningLabel->setOpacity(0);
  globalSkillBar.skillWarningLabel->setString(text);
  globalSkillBar.skillWarningLabel->runAction(engine::Sequence::create(
      {engine::FadeIn::create(0.4f), engine::DelayTime::create(2.f), engine::FadeOut::create(1.f)}));
}
