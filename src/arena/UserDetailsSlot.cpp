// What one slot of the opponent's unit grid shows: the unit standing over its level, its name, its
// grade badge and, after a rebirth, a star with the count.
#include <string>

#include "arena/ArenaPanelParts.h"
#include "arena/UserDetailsLayer.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "model/data/DataManager.h"
#include "model/units/Unit.h"

using engine::Vec2;
using namespace arena_parts;

namespace {

const engine::Color3B kLevelGrey(166, 166, 166);
constexpr float kBadgeScale = 0.5f;

}  // namespace

void UserDetailsLayer::addUnitInfoToBtn(Unit* unit, engine::MenuItemSprite* button) {
  if (!unit || !button) return;
  loadSheet(kArenaSheet);
  loadSheet(kBattleSheet);
  const float middle = button->getContentSize().width / 2;

  if (unit->shadowSprite) unit->shadowSprite->setVisible(false);
  unit->playStandAni();
  unit->setPosition(middle, 24);
  button->addChild(unit, 10);

  addLabel(*button, "Lv." + DataManager::convertNumber(unit->level), kNumberFont, 14, kLevelGrey, Vec2(-4, 24),
           kLowerLeft, 12);
  addLabel(*button, unit->customName, kTextFont, 14, engine::Color3B::WHITE, Vec2(middle, 22), Vec2(0.5f, 1), 12);
  // A grade the badges do not cover shows no badge.
  const std::string badge = Unit::getRankImageName(unit->grade);
  if (!badge.empty()) {
    if (engine::Sprite* grade = addSprite(*button, badge, Vec2(10, 58), Vec2(0.5f, 0.5f), 12)) grade->setScale(kBadgeScale);
  }
  if (unit->rebirthCount > 0) {
    if (engine::Sprite* star = addSprite(*button, "starSpr.png", Vec2(0, 108), Vec2(0.5f, 0.5f), 12)) {
      star->setScale(kBadgeScale);
    }
    addLabel(*button, DataManager::convertNumber(unit->rebirthCount), kNumberFont, 16, kYellow, Vec2(12, 98), kLowerLeft,
             12);
  }
}
