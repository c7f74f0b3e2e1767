// What every row of a tab list shares: the bar it hangs from, the glow, the gauge and the tutorial's
// highlights.
#include "menus/TapMenuObj.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Animation.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "menus/RowParts.h"
#include "model/data/DataManager.h"

namespace {
// The gauge frames are numbered from 01 to 31; at 0.064 seconds each, one loop takes just under 2
// seconds.
constexpr int kGaugeFrames = 31;
constexpr float kGaugeFrameDelay = 0.064f;
constexpr int kGlowTag = 71;
}  // namespace

TapMenuObj::~TapMenuObj() { removeAllChildren(); }

// A missing bar or glow frame makes init fail, because the row's other parts hang from the bar.
// The list builder skips a row it could not create.
bool TapMenuObj::init() {
  if (!Layer::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  rowBar = rows::sprite("battle_menu_bar.png");
  rowGlow = rows::sprite("battle_menu_glow.png");
  if (!rowBar || !rowGlow) return false;
  // Anchored at its top middle, the bar hangs below the row's position, so a row's y is its top
  // edge.
  rowBar->setAnchorPoint(engine::Vec2(0.5f, 1));
  rowBar->setPosition(0, 0);
  addChild(rowBar, 1);
  rowGlow->setBlendFunc(engine::BlendFunc::ADDITIVE);
  rowGlow->setAnchorPoint(engine::Vec2(0.5f, 1));
  rowGlow->setPosition(0, 0);
  // The glow stays invisible until showGlowEffect fades it in.
  rowGlow->setOpacity(0);
  rowGlow->setScale(8, 1.25f);
  addChild(rowGlow, 100);
  return true;
}

void TapMenuObj::addGaugeBar(engine::Sprite* bar) {
  if (!bar) return;
  gauge = rows::sprite("cooltimeEff_01.png");
  gaugeTip = rows::sprite("cooltimeEff_end.png");
  if (!gauge || !gaugeTip) return;
  // With the anchor on the left edge, changing the x scale moves only the right end. It is built
  // full; updateHpInfo later scales a unit row's gauge to gaugeShown.
  gauge->setAnchorPoint(engine::Vec2(0, 0));
  gauge->setPosition(0, 3);
  gauge->setScaleX(kFullGauge);
  gauge->setOpacity(180);
  gauge->setAnimatedOnlyWhenSeen(true);
  gaugeTip->setAnimatedOnlyWhenSeen(true);
  engine::RefVector<engine::SpriteFrame> frames;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  for (int i = 1; i <= kGaugeFrames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "cooltimeEff_%02d.png", i);
    frames.pushBack(cache->getSpriteFrameByName(name));
  }
  if (engine::Animation* shine = engine::Animation::createWithSpriteFrames(frames, kGaugeFrameDelay)) {
    gauge->runAction(engine::RepeatForever::create(engine::Animate::create(shine)));
  }
  bar->addChild(gauge, 10);
  gaugeTip->setBlendFunc(engine::BlendFunc::ADDITIVE);
  // The tip belongs at the gauge's right end, which is the frame's own width times the x scale: a
  // frame 10 wide ends at 38.4 when full. Code that rescales the gauge has to move the tip as
  // well.
  gaugeTip->setPosition(gauge->getContentSize().width * kFullGauge, 5);
  gaugeTip->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(1.f, 120), engine::FadeTo::create(1.f, 255)})));
  bar->addChild(gaugeTip, 11);
}

void TapMenuObj::showGlowEffect() {
  if (rowGlow) {
    // Stopping the running fade and starting again from 0 keeps quick repeated calls from having
    // two fades work on the same opacity.
    rowGlow->stopAllActions();
    rowGlow->setOpacity(0);
    rowGlow->runAction(engine::Sequence::create({engine::FadeIn::create(0.2f), engine::FadeOut::create(1.f)}));
  }
  engine::Sprite* sweep = rows::sprite("battle_menu_glow2.png");
  if (!sweep) return;
  const float w = DataManager::getInstance()->designSize.width;
  sweep->setBlendFunc(engine::BlendFunc::ADDITIVE);
  // The anchor is the right edge and the row's x 0 is the middle of the screen, so the streak
  // starts just outside the left border. At width 640 its right edge travels from -320 to 420.
  sweep->setAnchorPoint(engine::Vec2(1, 1));
  sweep->setScaleY(1.25f);
  sweep->setPosition(-w / 2, 0);
  sweep->setTag(kGlowTag);
  addChild(sweep, 101);
  // Each call adds its own streak, which removes itself after half a second, so no pointer to it
  // is kept.
  sweep->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::MoveTo::create(0.5f, engine::Vec2(w / 2 + 100, 0)), engine::FadeTo::create(0.5f, 50)}),
       engine::RemoveSelf::create()}));
}

namespace {

struct TutorialBoxPlace {
  float scaleX, scaleY;
  float dx, dy;  // from the bar's centre
};
// The offsets repeat the button positions in the row: the level-up button is at x 169 and the
// detail button at -6 from the bar's centre. Moving a button means moving its box here too.
constexpr TutorialBoxPlace kAddUnitBox{63.5f, 7.6f, 0, -10};
constexpr TutorialBoxPlace kLevelUpBox{19.6f, 6.8f, 169, 0};
constexpr TutorialBoxPlace kDetailBox{15.2f, 6.8f, -6, 0};

void placeTutorialBox(TapMenuObj& row, const TutorialBoxPlace& place) {
  // The old box goes first, so a row shows one highlight at a time even when the tutorial moves
  // from one button to another.
  row.clearTutorialBox();
  if (!row.rowBar) return;
  row.tutorialBox = rows::sprite("tutorial_redBox.png");
  if (!row.tutorialBox) return;
  const engine::Size bar = row.rowBar->getContentSize();
  row.tutorialBox->setScale(place.scaleX, place.scaleY);
  row.tutorialBox->setOpacity(100);
  row.tutorialBox->setPosition(bar.width / 2 + place.dx, bar.height / 2 + place.dy);
  row.tutorialBox->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(1.f, 50), engine::FadeTo::create(1.f, 100)})));
  row.rowBar->addChild(row.tutorialBox, 100);
}

}  // namespace

void TapMenuObj::showTutorialBox_addUnit() { placeTutorialBox(*this, kAddUnitBox); }
void TapMenuObj::showTutorialBox_levelUp() { placeTutorialBox(*this, kLevelUpBox); }
void TapMenuObj::showTutorialBox_detail() { placeTutorialBox(*this, kDetailBox); }

void TapMenuObj::clearTutorialBox() {
  if (tutorialBox) tutorialBox->removeFromParentAndCleanup(true);
  // Nulling the pointer makes a second call harmless and lets placeTutorialBox call this without a
  // check.
  tutorialBox = nullptr;
}
