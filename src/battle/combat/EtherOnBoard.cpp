// Ether orbs lying on the board, the board's ether ball, the removal of expired
// orbs and ground effects, and the level-up caption.
#include <string>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/TextureCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/units/UnitNumbers.h"

using namespace combat;

namespace {

// At this count genEtherObject still credits the ether pools but puts no further orb on the board.
constexpr size_t kMaxOrbsOnBoard = 30;
// An orb carries three times the value credited to the pool: a value of 5 makes an orb of 15.
constexpr float kOrbValueShare = 3.f;
constexpr float kRemovalFade = 1.f;

constexpr const char* kEtherBallSheet = "effect/etherBall.png";
constexpr float kEtherBallCell = 128;
constexpr int kEtherBallColumns = 4;
constexpr int kEtherBallTiles = 24;
constexpr float kEtherBallFrameDelay = 0.04f;
constexpr int kEtherBallDepth = 100;

constexpr engine::Color3B kLevelUpColour{66, 173, 255};

// Fades an object's sprite out and then takes the object off the board; without a sprite at once.
void fadeAndRemove(engine::Node* object, engine::Node* sprite) {
  // With no sprite there is nothing to fade and no action to wait for, so the object leaves its
  // parent now.
  if (!sprite) {
    object->removeFromParent();
    return;
  }
  // The callback holds its own reference, because the callers drop the object from their list
  // right after this call while the fade still has a second to run.
  engine::RefPtr<engine::Node> held(object);
  sprite->runAction(engine::Sequence::create(
      {engine::FadeOut::create(kRemovalFade), engine::CallFunc::create([held] { held->removeFromParent(); })}));
}

// The level-up text with its one number: the first "%d" of the text takes it; nothing else of the
// text is read as a format.
std::string withNumber(std::string text, int number) {
  // "Lv +%d" with 3 becomes "Lv +3"; a text without the marker comes back unchanged.
  const size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

}  // namespace

void BattleBoard::genEtherObject(float value, Vec2 point) {
  // The sum is made in float and only the result is converted, so a fractional value still counts
  // in the addition.
  ether.etherPool = saturateToInt32(static_cast<float>(ether.etherPool) + value);
  // In the arena the same value is credited to the enemy's pool as well.
  if (DataManager::getInstance()->BattleType == kBattleArena) {
    ether.enemyEtherPool = saturateToInt32(static_cast<float>(ether.enemyEtherPool) + value);
  }
  // A full board ends the call here: the pools are already credited, but the quest goal and the
  // new orb are not reached.
  if (etherOrbs.size() >= kMaxOrbsOnBoard) return;
  if (battleScene) battleScene->updateQuestGoalValue(kGoalEther, value);
  const float dx = static_cast<float>(engine::Random::intInRange(-30, 30));
  const float dy = static_cast<float>(engine::Random::intInRange(-20, 20));
  const Vec2 at = point + Vec2(dx, dy);
  auto* orb = engine::create<EtherObject>(saturateToInt32(kOrbValueShare * value), at);
  if (!orb) return;
  orb->setPosition(at);
  // Orbs lower on the board get a higher depth and are drawn in front: y 200 gives 2800, y 500
  // gives 2500.
  addChild(orb, static_cast<int>(3000.f - at.y));
  etherOrbs.pushBack(orb);
}

// The orb is marked inactive and leaves etherOrbs at once, while its sprite may go on fading on
// the board.
void BattleBoard::removeEtherObj(EtherObject* orb) {
  if (!orb) return;
  // Keeps the orb valid through both the detaching and the erasing by pointer, since without a
  // sprite fadeAndRemove detaches it immediately.
  engine::RefPtr<EtherObject> held(orb);
  orb->isActive = false;
  fadeAndRemove(orb, orb->sprite);
  etherOrbs.eraseObject(orb);
}

void BattleBoard::removeEffectObj(EffectObject* effect) {
  if (!effect) return;
  engine::RefPtr<EffectObject> held(effect);
  fadeAndRemove(effect, effect->sprite);
  groundEffects.eraseObject(effect);
}

// Each path calls arrival once if it is set: at once under low effects or without a sprite,
// otherwise when the flight ends. Callers such as the drain in attackImpact rely on this for their
// healing.
void BattleBoard::drawEtherBall(Vec2 from, Vec2 to, std::function<void()> arrival) {
  if (DataManager::getInstance()->isLowEffect) {
    if (arrival) arrival();
    return;
  }
  engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage(kEtherBallSheet);
  engine::Sprite* ball =
      sheet ? engine::Sprite::createWithTexture(sheet, engine::Rect(0, 0, kEtherBallCell, kEtherBallCell)) : nullptr;
  // The ball first swings away from its target: flying from x 100 to x 300, its middle point lies
  // 220 to 440 to the left of the start.
  const float side = from.x < to.x ? -1.f : 1.f;
  const float dx = side * static_cast<float>(engine::Random::intInRange(220, 440));
  const float dy = static_cast<float>(engine::Random::intInRange(190, 380));
  const float flight = 0.3f + 0.3f * engine::Random::float01();
  const float scale = 0.4f + 0.4f * engine::Random::float01();
  if (!ball) {
    // Without its picture the ball still arrives, at once.
    drawEtherBomb(to);
    if (arrival) arrival();
    return;
  }
  ball->setBlendFunc(engine::BlendFunc::ADDITIVE);
  ball->setPosition(from);
  ball->setScale(0.1f);
  addChild(ball, kEtherBallDepth);
  // The 24 tiles last 0.96 s, longer than the longest flight of 0.6 s, so the animation does not
  // run out in the air.
  if (engine::Animation* tiles = engine::Animation::createWithSheetCells(sheet, kEtherBallCell, kEtherBallColumns,
                                                                         kEtherBallTiles, kEtherBallFrameDelay)) {
    ball->runAction(engine::Animate::create(tiles));
  }
  // The callback below draws on the board after the flight, so it must hold the board until then.
  engine::RefPtr<BattleBoard> board(this);
  // The flight takes at least 0.3 s and the growing 0.2 s, so the end of the flight decides when
  // the callback runs.
  ball->runAction(engine::Sequence::create({
      engine::Spawn::create({engine::BezierTo::create(flight, {from, from + Vec2(dx, dy), to}),
                             engine::ScaleTo::create(0.2f, scale)}),
      engine::CallFuncN::create([board, to, arrival](engine::Node* node) {
        node->removeFromParent();
        board->drawEtherBomb(to);
        if (arrival) arrival();
      }),
  }));
}

void BattleBoard::showLevelUpMessage(Unit* unit, int levelUps) {
  if (!unit) return;
  // The count is stored on the unit as well as shown, and it replaces any earlier count instead of
  // adding to it.
  unit->pendingLevelUps = levelUps;
  const std::string text = withNumber(DataManager::getInstance()->getLocalStringData(text_id::kLevelUpBy), levelUps);
  showSkillNameSpeech(text, unit->getPosition() + Vec2(0, 100), 16, kLevelUpColour);
}
