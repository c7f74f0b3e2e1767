// One face card beside the battle: face, hit point gauge and numbers, level, status icons, the death
// mark with its revive countdown, the floating level-up caption and the shine.
#include "scene/cards/UnitFaceInfo.h"

#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/display/ScreenLabels.h"
#include "model/units/BuffObj.h"
#include "model/units/Unit.h"

using engine::Vec2;
using screen_text::Shadow;

namespace {

// The loop runs 52 × 0.04 s = 2.08 s, slightly longer than the 2 s that showBlessEffect keeps the
// shine in sight.
constexpr int kShineFrames = 52;
constexpr float kShineDelay = 0.04f;
// Marks the fade alone, so it can be stopped without stopping the endless frame loop that runs on
// the same sprite.
constexpr int kShineFadeTag = 71;
const Vec2 kFacePoint(30, 24);
const Vec2 kBossFacePoint(20, 30);

// Handed to shownHp_ as its formatter, so the two conversions are needed only when hp or maxHp has
// changed.
std::string hpText(double hp, double maxHp) { return DataManager::convertNumber(hp) + "/" + DataManager::convertNumber(maxHp); }

// The boss faces by class.
const char* bossFace(int classId) {
  // A class without a row gives null. The boss card then has no face sprite, which showAlive and
  // updateUnitFace both allow for.
  switch (classId) {
    case 87:
      return "subFace_redDragon.png";
    case 88:
      return "subFace_earthDragon.png";
    case 89:
      return "subFace_francia.png";
    case 90:
      return "subFace_meteorDragon.png";
    default:
      return nullptr;
  }
}

// Asked every frame for every card: the face is tinted again only when the unit fell or rose.
void showAlive(engine::Sprite* deathMark, engine::Sprite* face, bool alive) {
  if (deathMark) deathMark->setVisible(!alive);
  const engine::Color3B tint = alive ? engine::Color3B::WHITE : engine::Color3B::RED;
  if (face && !(face->getColor() == tint)) face->setColor(tint);
}

// A unit whose maxHp is still 0 gets an empty gauge instead of a division by zero. With hp 250 of
// 1000 the result is 0.25, used directly as the gauge's horizontal scale.
float hpShare(const Unit& unit) { return unit.maxHp > 0 ? static_cast<float>(unit.hp / unit.maxHp) : 0.f; }

}  // namespace

// buffIcons holds a reference of its own to each icon, so the icons outlive removeAllChildren and
// are let go by the clear that follows.
UnitFaceInfo::~UnitFaceInfo() {
  removeAllChildren();
  buffIcons.clear();
}

// Builds the parts that unit and boss cards share; the face comes later from addUnitFaceInfo or
// addBossFaceInfo, which expect these parts to be in place. A part whose frame or label can't be
// made stays null and the card still succeeds, which is why the other methods test each pointer
// before use.
bool UnitFaceInfo::init() {
  if (!Layer::init()) return false;
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile("ui/unitFace.plist");
  deathMark = addSpritePart(*this, "infoFace_dieUnit.png", kFacePoint, 10);
  if (deathMark) {
    // The countdown is a child of the death mark, so it moves, appears and vanishes with it and
    // needs no visibility handling in updateHpValue.
    reviveLabel = screen_text::makeLabel("", screen_text::kTextFont, 18, engine::Color3B(255, 174, 79), Shadow::Hard);
    if (reviveLabel) {
      const engine::Size size = deathMark->getContentSize();
      reviveLabel->setPosition(size.width / 2, size.height / 2 - 4);
      deathMark->addChild(reviveLabel, 11);
    }
  }
  hpGauge = addSpritePart(*this, "gaugeBar2_blue.png", Vec2(54, 27), 4);
  // Anchored at its left end, so setScaleX shortens the gauge from the right while the left edge
  // stays put.
  if (hpGauge) hpGauge->setAnchorPoint(Vec2(0, 0.5f));
  hpGaugeBack = addSpritePart(*this, "gaugeBar2_blue_bg.png", Vec2(53, 26), 3);
  if (hpGaugeBack) hpGaugeBack->setAnchorPoint(Vec2(0, 0.5f));
  levelLabel = screen_text::makeLabel("", screen_text::kTextFont, 10, engine::Color3B(255, 254, 129), Shadow::Hard);
  if (levelLabel) {
    levelLabel->setPosition(30, 6);
    addChild(levelLabel);
  }
  if (engine::Sprite* hpIcon = addSpritePart(*this, "weaponType_hp.png", Vec2(60, 40), 0)) hpIcon->setScale(0.75f);
  hpLabel = screen_text::makeLabel("", screen_text::kTextFont, 14, engine::Color3B::WHITE, Shadow::Hard);
  if (hpLabel) {
    hpLabel->setPosition(74, 28);
    addChild(hpLabel);
  }
  blessEffect = addSpritePart(*this, "blessEffBar01.png", Vec2(-2, 0), 1);
  if (blessEffect) {
    blessEffect->setScale(3.2f, 0.8f);
    blessEffect->setAnchorPoint(Vec2(0, 0));
    blessEffect->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // The frame loop below never stops; the shine is hidden by opacity alone, and showBlessEffect
    // only has to fade it in and out.
    blessEffect->setOpacity(0);
    std::vector<std::string> names;
    for (int i = 1; i <= kShineFrames; ++i) names.push_back(formatName("blessEffBar%02d.png", i));
    if (engine::Animation* shine = createFrameAnimation(names, kShineDelay)) {
      blessEffect->runAction(engine::RepeatForever::create(engine::Animate::create(shine)));
    }
  }
  return true;
}

// cardUnit must be set first, because both update calls at the end read it. Call this once per
// card, as each call adds another face sprite. A null unit leaves a card on which the updates do
// nothing.
void UnitFaceInfo::addUnitFaceInfo(Unit* unit) {
  cardUnit = unit;
  if (!unit) return;
  faceSprite = addSpritePart(*this, formatName("infoFace_%s.png", unit->unitKey.c_str()), kFacePoint, 4);
  updateBuffSprList();
  updateHpValue();
}

void UnitFaceInfo::addBossFaceInfo(Unit* unit) {
  cardUnit = unit;
  if (!unit) return;
  if (const char* face = bossFace(unit->classId)) faceSprite = addSpritePart(*this, face, kBossFacePoint, 4);
  // The mark was placed for a unit's face in init and has to follow the boss face to its own
  // point, taking its child label along.
  if (deathMark) deathMark->setPosition(kBossFacePoint);
  if (levelLabel) levelLabel->setVisible(false);
  if (reviveLabel) reviveLabel->setVisible(false);
  updateBossHpValue();
}

// Brings the card in line with the unit and also uses up the unit's one-time signals:
// buffIconsChanged, justRevived and pendingLevelUps are reset here. Whatever else reads them must
// do so before this call, or it finds them already cleared.
void UnitFaceInfo::updateHpValue() {
  if (!cardUnit) return;
  Unit& unit = *cardUnit;
  showAlive(deathMark, faceSprite, unit.isAlive);
  if (!unit.isAlive) {
    // Written only while the unit is dead, since the death mark that carries the label is hidden
    // otherwise.
    shownRevive_.show(reviveLabel, [](int32_t countdown) { return formatName("%d", countdown); }, unit.reviveCountdown);
  }
  if (hpGauge) hpGauge->setScaleX(hpShare(unit));
  shownLevel_.show(levelLabel, [](int32_t level) { return "Lv " + DataManager::convertNumber(level); }, unit.level);
  shownHp_.show(hpLabel, hpText, unit.hp, unit.maxHp);
  // Rebuilding removes and recreates the icon sprites, so it waits for the flag instead of running
  // every frame.
  if (unit.buffIconsChanged) {
    updateBuffSprList();
    unit.buffIconsChanged = false;
  }
  // Levels gained since the last refresh share one caption: three pending levels give a single
  // text with the number 3, not three captions on top of each other.
  if (unit.pendingLevelUps > 0) {
    engine::Label* caption = screen_text::makeLabel(
        screen_text::withNumber(DataManager::getInstance()->getLocalStringData(text_id::kLevelUpBy), unit.pendingLevelUps),
        screen_text::kTextFont, 16, engine::Color3B(66, 173, 255), Shadow::Hard);
    if (caption) {
      caption->setAnchorPoint(Vec2(0, 0));
      caption->setPosition(120, 14);
      caption->setScale(0.1f);
      // The caption pops to 1.2 in 0.1 s, settles to 1 in 0.2 s, holds for 1 s, then grows and
      // fades in 0.2 s: 1.5 s in all. The last action removes the node, so no pointer to it is
      // kept on the card.
      caption->runAction(engine::Sequence::create({
          engine::ScaleTo::create(0.1f, 1.2f),
          engine::ScaleTo::create(0.2f, 1.f),
          engine::DelayTime::create(1.f),
          engine::Spawn::create({engine::ScaleTo::create(0.2f, 2.f), engine::FadeOut::create(0.2f)}),
          engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
      }));
      addChild(caption, 10);
    }
    showBlessEffect();
  }
  if (unit.justRevived) {
    unit.justRevived = false;
    showBlessEffect();
  }
  // Reset even when no caption could be made, so the same levels aren't announced again on the
  // next frame.
  unit.pendingLevelUps = 0;
}

// The boss counterpart of updateHpValue. It only reads the unit: level, revive countdown, status
// icons and the one-time signals are left alone.
void UnitFaceInfo::updateBossHpValue() {
  if (!cardUnit) return;
  const Unit& unit = *cardUnit;
  showAlive(deathMark, faceSprite, unit.isAlive);
  if (hpGauge) hpGauge->setScaleX(hpShare(unit));
  shownHp_.show(hpLabel, hpText, unit.hp, unit.maxHp);
}

// Throws the whole icon row away and builds it again from the unit's current statuses. Without a
// unit the row simply ends up empty.
void UnitFaceInfo::updateBuffSprList() {
  // The icons leave the card first, while buffIcons still holds them; clearing the list beforehand
  // would lose the pointers needed to detach them.
  for (engine::Sprite* icon : buffIcons.raw()) icon->removeFromParentAndCleanup(true);
  buffIcons.clear();
  if (!cardUnit) return;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  // Counts icons placed, not statuses seen, so removed statuses and those without a picture leave
  // no gap: the icons stand at x 54, 78, 102 and so on.
  int k = 0;
  for (const BuffObj* status : cardUnit->buffs) {
    if (!status || status->isRemoved) continue;
    const std::string frame = BuffObj::getBuffFileName(status->buffType);
    if (frame.empty()) continue;
    engine::Sprite* icon = addSpritePart(*this, frame, Vec2(54.f + 24.f * static_cast<float>(k), 2), 2);
    if (!icon) continue;
    icon->setAnchorPoint(Vec2(0, 0));
    buffIcons.pushBack(icon);
    ++k;
  }
}

// Sets the face to the frame of the unit's present key by running a one-frame animation on the
// existing sprite, which keeps its place and tint. If the animation can't be made, the old picture
// stays.
void UnitFaceInfo::updateUnitFace() {
  if (!cardUnit || !faceSprite) return;
  faceSprite->stopAllActions();
  if (engine::Animation* face = createFrameAnimation({formatName("infoFace_%s.png", cardUnit->unitKey.c_str())}, 0.064f)) {
    faceSprite->runAction(engine::Animate::create(face));
  }
}

void UnitFaceInfo::showBlessEffect() {
  if (!blessEffect) return;
  // A second call during a running fade starts over from transparent; otherwise two fades would
  // drive the same opacity at once.
  blessEffect->stopActionByTag(kShineFadeTag);
  blessEffect->setOpacity(0);
  engine::Action* fade = engine::Sequence::create(
      {engine::FadeIn::create(0.5f), engine::DelayTime::create(1.f), engine::FadeOut::create(0.5f)});
  fade->setTag(kShineFadeTag);
  blessEffect->runAction(fade);
}

void UnitFaceInfo::removeSpr(engine::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
}
