// Coins, orbs and crystals that bounce out of a fallen enemy or an opened box: credited at once,
// their sprites only play out.
#include <array>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

using namespace combat;

namespace {

constexpr const char* kObjectSheet = "ui/battleObject.plist";
constexpr const char* kSceneSheet = "ui/battleScene.plist";
constexpr int kCoinFrames = 7;
constexpr float kCoinFrameDelay = 0.064f;

// The values index kGatherLooks, so both must keep the same order.
enum PickupKind { kGold = 0, kOrbs = 1, kCrystals = 2 };

struct GatherLook {
  const char* icon;
  engine::Color3B colour;
  const char* sound;
};
constexpr std::array<GatherLook, 3> kGatherLooks = {{
    {"add_funds.png", {251, 209, 0}, "sound/se_stealCoin.wav"},
    {"add_orbs.png", {255, 100, 0}, "sound/equip_acce.wav"},
    {"add_crystal.png", {0, 191, 255}, "sound/equip_acce.wav"},
}};

// The bounce: six hops toward a drawn target, shrinking, then a long fade.
constexpr std::array<float, 6> kHopShares = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f};
// Paired with kHopShares by index, so the two arrays need the same length. The hops get lower
// until the last one is flat.
constexpr std::array<float, 6> kHopHeights = {100, 80, 60, 40, 20, 0};
// Six hops take 1.8 s, the same time as the sideways drift in dropPickup.
constexpr float kHopSeconds = 0.3f;

}  // namespace

// A pick-up sprite at a point: credits twice the amount and bounces away.
static void dropPickup(BattleBoard& board, engine::Sprite* sprite, int kind, int goal, engine::Vec2 point,
                       double amount) {
  // The doubled amount goes to the player, to the quest goal and into the number shown: 10 credits
  // 20.
  const double credited = 2 * amount;
  if (sprite) {
    sprite->setPosition(point);
    board.addChild(sprite, static_cast<int>(3030.f - point.y));
  }
  // The credit does not depend on the sprite, so a missing picture costs the player nothing.
  board.showGatherNum(kind, credited, point);
  // A goal of 0 means the pick-up counts for no quest goal, as with crystals.
  if (goal > 0 && board.battleScene) board.battleScene->updateQuestGoalValue(goal, credited);

  const float tx = static_cast<float>(engine::Random::intInRange(-100, 100));
  const float ty = static_cast<float>(engine::Random::intInRange(-50, 50));
  std::vector<engine::FiniteTimeAction*> hops;
  for (size_t i = 0; i < kHopShares.size(); ++i) {
    // Each target is measured from the starting point, not from the previous hop. With a drawn
    // offset of (100, 50) the first hop ends 60 and 30 away, and the last overshoots to 110 and
    // 55.
    hops.push_back(engine::JumpTo::create(kHopSeconds, point + engine::Vec2(tx, ty) * kHopShares[i], kHopHeights[i], 1));
  }
  hops.push_back(engine::FadeOut::create(3.f));
  // The sprite removes itself after the fade, about 4.8 s after the start; no list keeps track of
  // it.
  hops.push_back(engine::RemoveSelf::create());
  const float driftX = static_cast<float>(engine::Random::intInRange(-10, 10));
  const float driftY = static_cast<float>(engine::Random::intInRange(-10, 10));
  // The check comes after all the draws, so the random sequence advances equally with or without a
  // sprite.
  if (!sprite) return;
  sprite->runAction(engine::Sequence::create(hops));
  // Runs beside the hops as a separate action on the same sprite.
  sprite->runAction(engine::MoveBy::create(1.8f, engine::Vec2(driftX, driftY)));
}

void BattleBoard::addCoinObj(Vec2 point, double amount) {
  // The sheet has to be loaded first, because the sprite and the spin look their frames up by
  // name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kObjectSheet);
  engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin_01.png");
  if (coin) {
    std::vector<std::string> names;
    // Builds the names from coin_01.png to coin_07.png.
    for (int i = 1; i <= kCoinFrames; ++i) names.push_back(formatName("coin_%02d.png", i));
    if (engine::Animation* spin = createFrameAnimation(names, kCoinFrameDelay)) {
      // The spin has no end of its own and stops when the sequence in dropPickup removes the
      // sprite.
      coin->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
    }
  }
  dropPickup(*this, coin, kGold, kGoalGold, point, amount);
}

void BattleBoard::addOrbObj(Vec2 point, double amount) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kObjectSheet);
  // One of seven pictures is drawn for the look alone; it does not affect the amount.
  engine::Sprite* orb = engine::Sprite::createWithSpriteFrameName(formatName("orb_%02d.png", engine::Random::intInRange(1, 7)));
  dropPickup(*this, orb, kOrbs, kGoalOrbs, point, amount);
}

void BattleBoard::addCrystalObj(Vec2 point, double amount) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kObjectSheet);
  engine::Sprite* crystal =
      engine::Sprite::createWithSpriteFrameName(formatName("crystal_%02d.png", engine::Random::intInRange(1, 7)));
  dropPickup(*this, crystal, kCrystals, 0, point, amount);
}

// This is where the player's account is credited, not only where the number is shown. An amount of
// 0 or an unknown kind does neither.
void BattleBoard::showGatherNum(int kind, double amount, Vec2 point) {
  if (amount == 0 || kind < 0 || kind >= static_cast<int>(kGatherLooks.size())) return;
  UserData* user = UserData::getInstance();
  if (kind == kGold) {
    user->addGold(amount);
  } else if (kind == kOrbs) {
    user->addOrbs(amount);
  } else {
    user->addCrystal(amount);
  }
  const GatherLook& look = kGatherLooks[kind];
  playEffectSound(look.sound);
  // Low effects skip only the picture; the credit and the sound have already happened.
  if (DataManager::getInstance()->isLowEffect) return;

  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSceneSheet);
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(look.icon);
  if (!icon) return;
  icon->setPosition(point + Vec2(0, 60));
  icon->setScale(0.1f);
  addChild(icon, 6000);
  if (engine::Label* label = createShadowedLabel(" + " + DataManager::convertNumber(amount),
                                                 "fonts/NotoSansCJKkr-Regular.otf", 26.f, look.colour)) {
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(44, 20);
    // As a child of the icon, the label takes on its scale and is removed together with it.
    icon->addChild(label);
  }
  // Pops up to 0.75, settles at 0.65 and fades, gone after 0.8 s in all.
  icon->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.75f), engine::ScaleTo::create(0.2f, 0.65f),
                                            engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}
