// The airship node: its looks, its flight from goal to goal, and the reward airship's touch.
#include "battle/global/AirPlane.h"

#include <string>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/global/AirshipRules.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"

namespace {

// The tag lets a change of direction stop this loop alone and leave other actions on the sprite
// running.
constexpr int kFlyActionTag = 7001;  // the looped flight animation on the ship sprite
constexpr int kBomberDirections = 5;  // a bomber mirrors directions 5 to 7 from 3 to 1
constexpr int kFramesPerDirection = 8;
constexpr float kFrameDelay = 0.064f;  // not scaled by the battle speed
constexpr float kLegSeconds = 5.0f;    // real time
// A ship closer to its goal than this counts as arrived and draws a new one.
constexpr float kGoalReached = 5.f;

}  // namespace

AirPlane::AirPlane() = default;

// The animations are held by flyAnimations and go with it.
AirPlane::~AirPlane() = default;

// Puts the node into an idle state without sprites. The -1 matches no direction, so the first
// setFlyAni is not mistaken for a repeat. The scene pointer is cleared too, so it has to be
// assigned after init.
bool AirPlane::init() {
  if (!engine::Node::init()) return false;
  isRewardShip = 0;
  isActive = false;
  flyAnimation = -1;
  lifeLeft = 0;
  maxLife = 0;
  bombPower = 0;
  for (auto& animation : flyAnimations) animation.reset();
  shipSprite = nullptr;
  lifeBar = nullptr;
  lifeBarBack = nullptr;
  touchButton = nullptr;
  battleScene = nullptr;
  return true;
}

// The fields are set before setInitAni because it picks the looks by the ship's kind and may
// replace the life. No flight starts here; that takes a call to setNewPosMoving or setMovePlane.
bool AirPlane::init(int shipSide, int rewardShip, int power, int life, engine::Vec2 position) {
  if (!init()) return false;
  side = shipSide;
  isRewardShip = rewardShip;
  bombPower = power;
  maxLife = life;
  lifeLeft = life;
  setPosition(position);
  isActive = true;
  setInitAni();
  return true;
}

void AirPlane::setInitAni() {
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/battleObject.plist");
  const bool reward = isRewardShip == 1;
  // The sheets are loaded before any sprite or animation asks for their frames by name.
  frames->addSpriteFramesWithFile(reward ? "unit/adPlane.plist" : "unit/airPlane.plist");
  const char* key = reward ? "airPlane_ads" : "airPlane";

  shipSprite = addSpritePart(*this, formatName("%s_001.png", key), engine::Vec2(0, 0), 2);

  // A reward ship fills every animation slot and is not mirrored; a bomber fills the first five.
  const int directions = reward ? static_cast<int>(flyAnimations.size()) : kBomberDirections;
  for (int d = 0; d < directions; ++d) {
    std::vector<std::string> names;
    // Frames are numbered from 1 in runs of eight: direction 0 takes 001 to 008, direction 3 takes
    // 025 to 032.
    for (int n = kFramesPerDirection * d + 1; n <= kFramesPerDirection * d + kFramesPerDirection; ++n) {
      names.push_back(formatName("%s_%03d.png", key, n));
    }
    flyAnimations[static_cast<size_t>(d)] = createFrameAnimation(names, kFrameDelay);
  }

  if (!reward) {
    lifeBar = addSpritePart(*this, "hpBar.png", engine::Vec2(-5, 65), 4);
    lifeBarBack = addSpritePart(*this, "hpBar_back.png", engine::Vec2(-5, 65), 3);
    // Anchored at its left end, the bar shrinks towards the left when its x scale drops, and its
    // start stays over the backing.
    if (lifeBar) lifeBar->setAnchorPoint(engine::Vec2(0, 0));
    if (lifeBarBack) lifeBarBack->setAnchorPoint(engine::Vec2(0, 0));
    return;
  }

  // A reward airship takes 5 to 14 touches, whatever life it was made with.
  lifeLeft = engine::Random::intInRange(5, 14);
  if (shipSprite) {
    if (engine::Sprite* sign = addSpritePart(*shipSprite, "zeppelinTouchSpr.png", engine::Vec2(128, 220), 4)) {
      // The two moves cancel out, so the sign bobs by 20 without drifting.
      sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::MoveBy::create(0.5f, engine::Vec2(0, 20)), engine::MoveBy::create(0.5f, engine::Vec2(0, -20))})));
    }
  }
  // Both states show the same frame but need a sprite each, since a node can have only one parent.
  engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("airPlane_ads_btn.png");
  engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName("airPlane_ads_btn.png");
  if (!normal || !selected) return;
  touchButton = engine::MenuItemSprite::create(normal, selected, [this](engine::Ref* sender) { btnClickCallback(sender); });
  if (!touchButton) return;
  engine::Menu* menu = engine::Menu::create(touchButton);
  if (!menu) return;
  menu->setPosition(0, 0);
  menu->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(menu, 3);
}

// A repeated direction returns early, so the loop runs on from leg to leg instead of starting
// again at its first frame.
void AirPlane::setFlyAni(int direction) {
  if (direction == flyAnimation) return;
  if (!shipSprite) return;
  shipSprite->stopActionByTag(kFlyActionTag);
  flyAnimation = direction;
  const bool mirrored = isRewardShip != 1 && direction >= kBomberDirections;
  // A bomber's direction 6 shows animation 2 flipped; a reward ship's 6 shows its own animation 6
  // unflipped.
  const int shown = mirrored ? 8 - direction : direction;
  shipSprite->setFlippedX(mirrored);
  if (shown < 0 || shown >= static_cast<int>(flyAnimations.size())) return;
  engine::Animation* animation = flyAnimations[static_cast<size_t>(shown)].get();
  if (!animation) return;
  engine::Action* loop = engine::RepeatForever::create(engine::Animate::create(animation));
  loop->setTag(kFlyActionTag);
  shipSprite->runAction(loop);
}

// Does nothing on a reward ship, which has no bar. A life of 30 out of 120 gives a scale of 0.25.
void AirPlane::updateAirPlaneHpBar() {
  if (!lifeBar || maxLife <= 0) return;
  lifeBar->setScaleX(static_cast<float>(lifeLeft) / static_cast<float>(maxLife));
}

void AirPlane::setNewPosMoving() {
  const float x = static_cast<float>(engine::Random::intInRange(300, 900));
  const float y = static_cast<float>(engine::Random::intInRange(800, 1400));
  setMovePlane(engine::Vec2(x, y));
}

// Flies one leg, then calls itself with the same goal until the ship is close enough, when
// setNewPosMoving draws another and calls back here. Each leg lasts five seconds whatever its
// length.
void AirPlane::setMovePlane(engine::Vec2 goal) {
  // Drops the leg in progress, so a new goal replaces the old one instead of both moving the ship.
  // The flight animation runs on the sprite, not on this node, and goes on.
  stopAllActions();
  const engine::Vec2 from = getPosition();
  flightGoal = goal;
  const int direction = airship_rules::flightDirection(from, goal);
  if (BattleBoard::plainDistance(from, goal) < kGoalReached) {
    setNewPosMoving();
    return;
  }
  setFlyAni(direction);
  runAction(engine::Sequence::create({
      engine::MoveTo::create(kLegSeconds, airship_rules::legEnd(from, goal)),
      engine::CallFunc::create([this] { setMovePlane(flightGoal); }),
  }));
}

// Each accepted touch uses up one life and pays at once. A ship that drew 5 pays on five touches
// and ignores the sixth.
void AirPlane::btnClickCallback(engine::Ref*) {
  if (!isActive || lifeLeft <= 0) return;
  // Tested before the life is taken, so a touch while a tab or the pause is up costs nothing.
  if (battleScene && (battleScene->isTabContentsShown() || battleScene->isOptionPaused())) return;
  if (DataManager::getInstance()->seOn) engine::Audio::instance().playEffect("sound/se_click1.wav");
  --lifeLeft;
  // The cast gives null when the parent is not a board; the touch is then still spent and counted
  // for the quest, but no reward is asked for.
  if (auto* board = dynamic_cast<BattleBoard*>(getParent())) board->getTouchZepplinReward(getPosition());
  if (battleScene) battleScene->updateQuestGoalValue(9, 1);
}
