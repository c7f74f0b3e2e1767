// The arena join button: the unit's face on the join bar, its glow when its side can pay, and the
// join itself for both sides.
#include "scene/arena/ArenaJoinButton.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/units/Unit.h"
#include "scene/BattleScene.h"

namespace {

// Where a joining unit enters: in front of its side's tower, x and y spread by these draws.
constexpr float kEntryX = 625;
// The bases are added to the draws: own units enter with y between 250 and 350, enemy units
// between 1650 and 1750, and both sides with x between 425 and 825.
constexpr float kEntryY = 300;
constexpr int kSpreadX = 200;
constexpr int kOwnYLow = -50, kOwnYHigh = 50;
constexpr int kEnemyYLow = 1350, kEnemyYHigh = 1450;

}  // namespace

ArenaJoinButton::~ArenaJoinButton() { removeAllChildren(); }

bool ArenaJoinButton::init() {
  if (!engine::Layer::init()) return false;
  // The button starts with no unit, owner or nodes. addUnit fills in the unit and, if asked, the
  // nodes; ownerScene has to be set from outside before a join can charge points.
  joinReady = false;
  inView = false;
  joinCost = 0;
  ownerScene = nullptr;
  joinUnit = nullptr;
  joinItem = nullptr;
  glowSprite = nullptr;
  deadMark = nullptr;
  return true;
}

void ArenaJoinButton::addUnit(Unit* unit, bool withSprites) {
  joinUnit = unit;
  joinCost = unit ? unit->classRank : 0;
  // Without sprites joinItem stays null, so showActiveEffect returns at once and never sets
  // joinReady, while joinUnitCallback still works because it tests joinItem first.
  if (!withSprites || !unit) return;
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/battleObject.plist");
  frames->addSpriteFramesWithFile("ui/unitFace.plist");

  const std::string face = "arenaUnit_" + unit->unitKey + ".png";
  engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(face);
  engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(face);
  engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName(face);
  // If the face frame is missing, no item is made and the button can't be lit, although unit and
  // cost are already set.
  if (normal && selected && disabled) {
    selected->setPosition(0, -2);
    disabled->setColor(engine::Color3B(50, 50, 50));
    joinItem = engine::MenuItemSprite::create(normal, selected, disabled,
                                              [this](engine::Ref* sender) { joinUnitCallback(sender); });
  }
  if (joinItem) {
    joinItem->setPosition(0, 0);
    // Starts disabled, showing the darkened face, until showActiveEffect enables it.
    joinItem->setEnabled(false);
    engine::Menu* menu = engine::Menu::create(joinItem);
    menu->setPosition(0, 0);
    addChild(menu, 1);
    deadMark = engine::Sprite::createWithSpriteFrameName("infoFace_dieUnit.png");
    if (deadMark) {
      const engine::Size size = joinItem->getContentSize();
      // The mark is a child of the item, so it is placed from the item's corner: on a 40 by 40
      // item it sits at 20, 30.
      deadMark->setPosition(size.width / 2, size.height / 2 + 10);
      deadMark->setVisible(false);
      joinItem->addChild(deadMark, 10);
    }
  }
  glowSprite = engine::Sprite::createWithSpriteFrameName("arenaUnit_glow.png");
  if (glowSprite) {
    glowSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    glowSprite->setOpacity(0);
    glowSprite->setPosition(0, 2);
    addChild(glowSprite, 2);
  }
}

void ArenaJoinButton::showActiveEffect() {
  if (!joinItem) return;
  if (glowSprite) {
    // A pulse still running is stopped first, or two sequences would drive the opacity at the same
    // time; the new one starts from zero and lasts one second.
    glowSprite->stopAllActions();
    glowSprite->setOpacity(0);
    glowSprite->runAction(engine::Sequence::create({engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f)}));
  }
  joinReady = true;
  joinItem->setEnabled(true);
  if (ownerScene) ownerScene->showGlowEffectArenaUnitJoinBar();
}

void ArenaJoinButton::joinUnitCallback(engine::Ref*) {
  // Cleared before anything else, so a second tap can't charge the side again until
  // showActiveEffect lights the button anew.
  joinReady = false;
  if (joinItem) joinItem->setEnabled(false);
  if (!joinUnit) return;
  joinUnit->hp = joinUnit->maxHp;
  joinUnit->updateHpBar();
  // The y draw comes before the x draw: the order is part of a seeded battle's replay.
  const bool own = joinUnit->homeSide == 1;
  const int y = engine::Random::intInRange(own ? kOwnYLow : kEnemyYLow, own ? kOwnYHigh : kEnemyYHigh);
  const int x = engine::Random::intInRange(-kSpreadX, kSpreadX);
  joinUnit->setPosition(kEntryX + static_cast<float>(x), kEntryY + static_cast<float>(y));
  // Set before the scene is called below: updateUnitFaceInfo gives a place in the column to joined
  // units alone, so a later flag would leave this one's card parked.
  joinUnit->isJoined = true;
  // Without a scene the unit has still joined, but no side pays for it.
  if (!ownerScene) return;
  if (own) {
    // Nothing here checks the balance: 5 points and a cost of 3 leave 2, and a cost of 6 would
    // leave -1.
    ownerScene->arenaBar.ownJoinPoints -= static_cast<float>(joinCost);
    ownerScene->sortArenaUnitJoinList(this);
    ownerScene->updateUnitFaceInfo();
    ownerScene->reloadGlobalSkillIconList();
    if (DataManager::getInstance()->seOn) engine::Audio::instance().playEffect(kJoinSound);
  } else {
    ownerScene->arenaBar.enemyJoinPoints -= static_cast<float>(joinCost);
    ownerScene->reloadGlobalSkillIconList_enemy();
  }
}
