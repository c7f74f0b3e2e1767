// What flies across the main screen: ether balls to the ether gauge (their ether counts on arrival),
// coins, orbs and crystals to the top bar, the ether burst each arrival ends in, and the box
// collector that opens every reward box on the board at once.
#include <string>

#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "scene/BattleScene.h"

using engine::Vec2;

namespace {

// Both sheets are cut into 128-unit square cells, four to a row: the 16 burst cells fill four rows
// and the 24 ball cells fill six.
constexpr float kCell = 128;
constexpr int kColumns = 4;
constexpr const char* kBombSheet = "effect/etherBomb.png";
constexpr int kBombCells = 16;
constexpr const char* kBallSheet = "effect/etherBall.png";
constexpr int kBallCells = 24;
// At this delay the ball's 24 cells last 0.96 seconds, longer than its longest flight of 0.6, so
// the ball arrives before its animation runs out.
constexpr float kCellDelay = 0.04f;
constexpr int kBallDepth = 3;
constexpr int kBallArrivalBurstDepth = 10;
constexpr int kResourceDepth = 5010;  // above the dialogs
constexpr int kResourceArrivalBurstDepth = 200;
constexpr int kCollectorParticleDepth = 200;

// The frame pattern and the top-bar place of coins (0), orbs (1) and crystals (2).
struct ResourceKind {
  const char* frame;
  // Counted from the middle of the screen's width: on a design 640 wide, coins land at x 560, orbs
  // at 270 and crystals at 40.
  float dxFromCentre;
};
// The index is the kind passed to drawResourceObj, so the order is fixed and a new kind also needs
// that method's range check widened.
constexpr ResourceKind kResources[] = {{"coin_%02d.png", 240}, {"orb_%02d.png", -50}, {"crystal_%02d.png", -280}};

// A sprite on the first cell of a sheet of square cells, and the animation of its first `cells`.
engine::Sprite* sheetSprite(const char* sheet, int cells, float delay, engine::Animation*& animation) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(sheet);
  // On this way out the caller's animation pointer is left as it was, so callers start it at null
  // and test the sprite before using either.
  if (!texture) return nullptr;
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, kCell, kCell));
  animation = engine::Animation::createWithSheetCells(texture, kCell, kColumns, cells, delay);
  if (sprite) sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
  return sprite;
}

}  // namespace

void BattleScene::drawEtherBomb(Vec2 point, float depth) {
  // Played before the picture is made, so an arrival is heard even when its sheet cannot be
  // loaded.
  if (dataManager->seOn) engine::Audio::instance().playEffect("sound/se_ether.wav");
  engine::Animation* cells = nullptr;
  // The battle speed stretches the delay: at speed 2 each cell lasts 0.08 seconds and the 16 cells
  // 1.28, against 0.64 at speed 1.
  engine::Sprite* burst = sheetSprite(kBombSheet, kBombCells, kCellDelay * dataManager->battleSpeed, cells);
  if (!burst) return;
  std::vector<engine::FiniteTimeAction*> steps;
  if (engine::Animate* play = engine::Animate::create(cells)) steps.push_back(play);
  // Always the last step, so the burst takes itself off the screen; without an animation it is the
  // only step and the burst goes at once.
  steps.push_back(engine::RemoveSelf::create());
  burst->runAction(engine::Sequence::create(steps));
  addChild(burst, static_cast<int>(depth));
  burst->setPosition(point);
}

// Each path adds the amount to the pool once: at once with low effects or without a picture,
// otherwise when the ball lands. A new early return has to add it too, or the ether is lost.
void BattleScene::drawEtherBall(Vec2 from, int amount) {
  if (dataManager->isLowEffect) {
    if (board) board->ether.etherPool += amount;
    return;
  }
  const Vec2 gauge(40, dataManager->designSize.height - 100);
  float dx = static_cast<float>(engine::Random::intInRange(220, 440));
  const float dy = static_cast<float>(engine::Random::intInRange(190, 380));
  // The curve bows away from the gauge. A ball starting at x 30 with a dx of 300 gets its middle
  // control point at x -270, while one starting at x 200 gets it at 500.
  if (from.x < gauge.x) dx = -dx;
  // Flight takes 0.3 to 0.6 seconds. The growth to full size takes 0.2, so it is over before the
  // shortest flight ends and the flight alone decides when the ether counts.
  const float flight = 0.3f + 0.3f * engine::Random::float01();
  const float scale = 0.4f + 0.4f * engine::Random::float01();

  engine::Animation* cells = nullptr;
  engine::Sprite* ball = sheetSprite(kBallSheet, kBallCells, kCellDelay, cells);
  if (!ball) {
    // Without its picture the ball arrives at once.
    if (board) board->ether.etherPool += amount;
    drawEtherBomb(gauge, kBallArrivalBurstDepth);
    return;
  }
  ball->setPosition(from);
  ball->setScale(0.1f);
  addChild(ball, kBallDepth);
  if (engine::Animate* play = engine::Animate::create(cells)) ball->runAction(play);
  // The ball is the screen's child: when the screen goes first, so does the ball, and its ether.
  ball->runAction(engine::Sequence::create({
      engine::Spawn::create({engine::BezierTo::create(flight, {from, from + Vec2(dx, dy), gauge}),
                             engine::ScaleTo::create(0.2f, scale)}),
      engine::CallFuncN::create([this, gauge, amount](engine::Node* node) {
        node->removeFromParent();
        // The board is tested on landing, not at launch, since it may have gone while the ball was
        // in the air.
        if (board) board->ether.etherPool += amount;
        drawEtherBomb(gauge, kBallArrivalBurstDepth);
      }),
  }));
}

void BattleScene::drawResourceObj(Vec2 point, int kind, float fadeTime) {
  // Keeps the index inside the three entries of kResources; any other kind draws nothing.
  if (kind < 0 || kind > 2) return;
  const ResourceKind& resource = kResources[kind];
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  const Vec2 target(w / 2 + resource.dxFromCentre, h - 25);
  // Picks one of seven pictures, which the piece keeps for its whole flight: coins with a 3 use
  // coin_03.png.
  const int frame = engine::Random::intInRange(1, 7);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  const float sx = static_cast<float>(engine::Random::intInRange(-50, 50));
  const float sy = static_cast<float>(engine::Random::intInRange(-50, 50));
  // The start is scattered by up to 50 each way, so several pieces dropped at one point do not
  // cover each other.
  const Vec2 start = point + Vec2(sx, sy);
  const float cx = static_cast<float>(engine::Random::intInRange(-440, 440));
  const float cy = static_cast<float>(engine::Random::intInRange(-380, 380));
  const float flight = 0.3f + 0.9f * engine::Random::float01();
  engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(formatName(resource.frame, frame));
  if (!piece) return;
  // The piece starts invisible and stays in place while it fades in; only then does it fly, for
  // 0.3 to 1.2 seconds. A fadeTime of 0.5 therefore gives 0.8 to 1.7 seconds in all.
  piece->setOpacity(0);
  addChild(piece, kResourceDepth);
  piece->setPosition(start);
  piece->runAction(engine::Sequence::create({
      engine::FadeTo::create(fadeTime, 255),
      engine::BezierTo::create(flight, {start, start + Vec2(cx, cy), target}),
      engine::CallFuncN::create([this, target](engine::Node* node) {
        // Arrival only ends the picture and starts the burst; no coins, orbs or crystals are
        // credited here.
        node->removeFromParent();
        drawEtherBomb(target, kResourceArrivalBurstDepth);
      }),
  }));
}

void BattleScene::allGetItemBoxCallback(engine::Ref*) {
  if (board) {
    // Opening a box takes it off the board's list; the copy keeps every box alive until it is done.
    const engine::RefVector<engine::Sprite> boxes = board->itemBoxes;
    for (engine::Sprite* box : boxes.raw()) board->getItemBox(box);
  }
  // The boxes are opened before this test, so a screen without the button still collects them.
  if (!sideColumn.boxCollectButton) return;
  const float w = dataManager->designSize.width;
  sideColumn.boxCollectButton->setEnabled(false);
  // Moves left from an earlier run are dropped, otherwise they would pull the button away from the
  // place set next.
  sideColumn.boxCollectButton->stopAllActions();
  sideColumn.boxCollectButton->setPosition(w / 2 - 42, -500);
  engine::RefPtr<engine::MenuItemSprite> button(sideColumn.boxCollectButton);
  // With a width of 640 the button waits at x 278 for a second, slides to 520 during the next, and
  // only then gets its tag back to 0. The captured pointer keeps it alive for that last step.
  sideColumn.boxCollectButton->runAction(engine::Sequence::create({
      engine::DelayTime::create(1.f),
      engine::MoveTo::create(1.f, Vec2(w / 2 + 200, -500)),
      engine::CallFunc::create([button] { button->setTag(0); }),
  }));
  engine::ParticleSystem* sparks = engine::ParticleSystem::create("particle/levelUp.plist");
  if (!sparks) return;
  const engine::Node* menu = sideColumn.boxCollectButton->getParent();
  // The button's position is relative to its menu while the sparks are the screen's child, so the
  // menu's own position is added. This holds as long as the menu sits directly on the screen,
  // unscaled.
  sparks->setPosition(sideColumn.boxCollectButton->getPosition() + (menu ? menu->getPosition() : Vec2()));
  addChild(sparks, kCollectorParticleDepth);
  engine::RefPtr<engine::ParticleSystem> held(sparks);
  sparks->runAction(engine::Sequence::create({
      engine::DelayTime::create(0.4f),
      engine::CallFunc::create([this, held] { stopParticle(held.get()); }),
  }));
}
