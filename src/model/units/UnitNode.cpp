// The ways a unit is built (fighter or preview, tower, mine) and what it lets go of.
#include <array>
#include <utility>

#include "engine/actions/RepeatActions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/units/BuffObj.h"
#include "model/units/Unit.h"

namespace {

constexpr int32_t kStructureUnitId = 50000;  // towers and mines
constexpr int32_t kTowerClass = 92;
constexpr int32_t kOrbMineClass = 93;
constexpr int kPlayerSide = 1;
constexpr int kEnemySide = 2;
constexpr int kCubeFrames = 48;
constexpr float kCubeFrameDelay = 0.064f;
constexpr engine::Color3B kTowerHpColour{0, 168, 255};

void loadSheets(std::initializer_list<const char*> plists) {
  for (const char* plist : plists) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

// The spinning cube over a tower, in its side's colour.
engine::Sprite* addTowerCube(engine::Node& tower, const char* framePrefix) {
  // The cube sits at depth 11, just in front of the tower body at depth 10. If its first frame is
  // missing, no animation is built and the caller gets null.
  engine::Sprite* cube = addSpritePart(tower, formatName("%s_01.png", framePrefix), engine::Vec2(0, 90), 11);
  if (!cube) return nullptr;
  std::vector<std::string> frames;
  // The two-digit format matches the _01 name used for the still picture. One turn lasts 48 x
  // 0.064 = 3.072 seconds.
  for (int number = 1; number <= kCubeFrames; ++number) frames.push_back(formatName("%s_%02d.png", framePrefix, number));
  cube->runAction(engine::RepeatForever::create(engine::Animate::create(createFrameAnimation(frames, kCubeFrameDelay))));
  return cube;
}

}  // namespace

// The plain fields come first because setUnitBattleStat reads level and currentSide to choose and
// scale the growth per level. It runs last, and its false argument makes the unit start with hp
// equal to the maximum it has just computed.
bool Unit::init(int classId_, int side, int unitId_, engine::Vec2 position, int level_, bool simple) {
  if (!init()) return false;
  setPosition(position);
  homeSide = currentSide = side;
  unitId = unitId_;
  classId = classId_;
  level = level_;
  isSimple = simple;
  setClassAttribute();
  setInitAnimation();
  setUnitBattleStat(false);
  return true;
}

// A tower does not go through setUnitBattleStat: the caller's hit points are taken as they are,
// with no growth per level, equipment or condition factor.
bool Unit::initTowerUnit(int side, engine::Vec2 position, double hitPoints) {
  if (!init()) return false;
  setPosition(position);
  homeSide = currentSide = side;
  unitId = kStructureUnitId;
  classId = kTowerClass;
  level = 1;
  baseMaxHp = hp = maxHp = hitPoints;

  // The same flag picks the cube sheet here and the frame prefix at the end. The two must agree,
  // or the cube's frames are looked up in a sheet that was not loaded here.
  const bool own = side == kPlayerSide;
  loadSheets({"ui/battleScene.plist", "ui/battleObject.plist", own ? "ui/cube.plist" : "ui/cube_blue.plist"});
  bodySprite = addSpritePart(*this, "towerSpr.png", engine::Vec2(0, 24), 10);
  hpBarSprite = addSpritePart(*this, "gaugeBar2_blue.png", engine::Vec2(-40, 160), 22);
  // With the anchor in the lower left corner, the position names that corner and not the middle.
  // The back piece is anchored alike, one point further left and down and one depth lower, so it
  // shows as a rim behind the bar.
  if (hpBarSprite) hpBarSprite->setAnchorPoint(engine::Vec2(0, 0));
  hpBarBackSprite = addSpritePart(*this, "gaugeBar2_blue_bg.png", engine::Vec2(-41, 159), 21);
  if (hpBarBackSprite) {
    hpBarBackSprite->setAnchorPoint(engine::Vec2(0, 0));
    hpBarBackSprite->setOpacity(180);
  }
  towerHpLabel = createShadowedLabel(
      formatName("%s/%s", DataManager::convertNumber(hp).c_str(), DataManager::convertNumber(maxHp).c_str()),
      kNumberFont, kNumberFontSize, kTowerHpColour);
  if (towerHpLabel) {
    // Anchored at its top middle, the text hangs down from y = 158, just under the bar, whose
    // lower edge is at 160.
    towerHpLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    towerHpLabel->setPosition(0, 158);
    addChild(towerHpLabel, 22);
  }
  statusEffectSprite = addTowerCube(*this, own ? "cube" : "cube_blue");
  return true;
}

// A mine belongs to the enemy side whatever the caller wants, since there is no side parameter.
// Like a tower, it takes its hit points unscaled.
bool Unit::initResourceUnit(int classId_, engine::Vec2 position, double hitPoints) {
  if (!init()) return false;
  setPosition(position);
  classId = classId_;
  homeSide = currentSide = kEnemySide;
  unitId = kStructureUnitId;
  level = 1;
  baseMaxHp = hp = maxHp = hitPoints;

  loadSheets({"ui/battleScene.plist", "ui/battleObject.plist"});
  // Any class other than kOrbMineClass gets the crystal picture.
  bodySprite = addSpritePart(*this, classId == kOrbMineClass ? "mine_orb.png" : "mine_crystal.png",
                             engine::Vec2(0, 24), 10);
  shadowSprite = addSpritePart(*this, "shadowSpr.png", engine::Vec2(0, -10), 1);
  if (shadowSprite) {
    shadowSprite->setScale(2);
    shadowSprite->setOpacity(180);
  }
  hpBarSprite = addSpritePart(*this, "hpBar.png", engine::Vec2(-10, 60), 22);
  if (hpBarSprite) {
    hpBarSprite->setColor(engine::Color3B::YELLOW);
    hpBarSprite->setAnchorPoint(engine::Vec2(0, 0));
  }
  hpBarBackSprite = addSpritePart(*this, "hpBar_back.png", engine::Vec2(-10, 60), 21);
  if (hpBarBackSprite) {
    hpBarBackSprite->setAnchorPoint(engine::Vec2(0, 0));
    hpBarBackSprite->setOpacity(180);
  }
  return true;
}

// When two units name each other as companion, the linked one calls back into this one before the
// outer call has gone on. The inner call then empties everything and the outer call repeats the
// steps on empty fields, so each step added here must bear being run twice.
void Unit::resetThisUnit() {
  removeDeathcallLabel();
  // Taken out of the field first, so that two units linked to each other stop at the second.
  if (engine::RefPtr<Unit> linked = std::exchange(companion, nullptr)) linked->resetThisUnit();

  for (AnimationBlocks* blocks : {&idleAnimations, &moveAnimations, &attackAnimations, &damageAnimations,
                                  &dieAnimations, &chargeAnimations, &throwAnimations, &conditionAnimations}) {
    *blocks = {};
  }
  skillAnimations = {};
  standAnimation.reset();
  faceAnimation.reset();

  inRangeTargets.clear();
  releaseStatuses();
  equipment = {};
}

void Unit::releaseStatuses() {
  // A status waiting for removal sits in both lists, with a reference for each.
  for (std::vector<BuffObj*>* list : {&buffs, &buffsToRemove}) {
    // The list is swapped into a local one before anything is released. The member is already
    // empty if a release leads back to this unit, and a second call finds nothing to release
    // again.
    std::vector<BuffObj*> held;
    held.swap(*list);
    for (BuffObj* status : held) {
      if (status) status->release();
    }
  }
}
