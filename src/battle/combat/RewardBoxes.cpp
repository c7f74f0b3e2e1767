// Reward boxes: their drop on the ground and what opening one gives.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "battle/BoardSceneServices.h"
#include "battle/combat/CombatIds.h"
#include "battle/combat/RewardAmounts.h"
#include "battle/combat/RewardBoxSprite.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/sheets/MissingAssets.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/NodeParts.h"
#include "model/items/Item.h"
#include "model/player/UserData.h"

using namespace combat;

namespace {

constexpr const char* kObjectSheet = "ui/battleObject.plist";
constexpr const char* kSceneSheet = "ui/battleScene.plist";
constexpr const char* kClosedBox = "rewardBox_n.png";
constexpr const char* kOpenedBox = "rewardBox_s.png";
constexpr const char* kOpenSound = "sound/equip_helmet.wav";
constexpr int kDropEffect = 20001;
constexpr int kAccessoryPart = 4;
constexpr int kQuestPieceCap = 20;
constexpr int kItemsTab = 1;

// The node lives 1.7 s in all: 0.2 growing, 1 still and 0.5 fading, after which it removes itself.
// Callers set the small starting scale beforehand.
void popAndFade(engine::Node* node, float scaleTo) {
  node->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, scaleTo), engine::DelayTime::create(1.f),
                                            engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}

}  // namespace

void BattleBoard::dropItemBox(Vec2 point, bool boss) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(kObjectSheet);
  engine::SpriteFrame* frame = cache->getSpriteFrameByName(kClosedBox);
  if (!frame) engine::noteMissingAsset(std::string("sprite frame \"") + kClosedBox + "\"");
  const float dx = static_cast<float>(engine::Random::intInRange(-100, 100));
  const float dy = static_cast<float>(engine::Random::intInRange(-50, 50));
  // The scattered point is held inside the field: x 780 with an offset of 60 would be 840 and
  // becomes 800.
  const Vec2 at(std::clamp(point.x + dx, 450.f, 800.f), std::clamp(point.y + dy, 50.f, 1600.f));
  const int genIndex = Item::genItemIndex(boss);
  const int genGrade = Item::genItemGrade(boss);
  // The test waits until here so that a missing picture changes nothing in what was drawn before
  // it: both offsets and both Item calls are made either way.
  if (!frame) return;
  // The box carries its content and frees it with itself, opened or not.
  auto* box = engine::create<RewardBoxSprite>(frame, std::string(kClosedBox), genIndex, genGrade);
  box->setPosition(at);
  // Being in this list is what makes the box openable, since getItemBox ignores any sprite not
  // found in it.
  itemBoxes.pushBack(box);
  // A lower box gets a greater depth and covers those above it: y 50 gives 2970, y 1600 gives
  // 1420. The drop effect is passed one more than the box, and the opened box later takes one
  // less.
  addChild(box, static_cast<int>(3020.f - at.y));
  drawEffect(kDropEffect, at, 3021.f - at.y, 1, 1.f, 1.f, 1.f, engine::Color3B::WHITE);
}

void BattleBoard::getItemBox(engine::Sprite* box) {
  // A box is opened once: one that has left the board (opened by another touch) gives nothing more.
  if (!box || !itemBoxes.contains(box)) return;
  DataManager* data = DataManager::getInstance();
  if (data->seOn) engine::Audio::instance().playEffect(kOpenSound);

  // Everything the box tells is read before it leaves the board.
  engine::RefPtr<engine::Sprite> held(box);
  const Vec2 at = box->getPosition();
  const auto* content = static_cast<const ItemGenInfo*>(box->getUserData());
  const ItemGenInfo prize = content ? *content : ItemGenInfo(0, 0);
  // The user data points into the box sprite itself, so the prize was copied out above and no
  // longer depends on the box.
  box->setUserData(nullptr);
  // Erasing the box makes a second call for it stop at the contains test. The reference in held
  // keeps the sprite alive through both removals.
  itemBoxes.eraseObject(box);
  box->removeFromParent();
  if (battleScene) battleScene->updateQuestGoalValue(kGoalBoxOpened, 1);

  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kObjectSheet);
  if (engine::Sprite* opened = engine::Sprite::createWithSpriteFrameName(kOpenedBox)) {
    opened->setPosition(at);
    addChild(opened, static_cast<int>(3019.f - at.y));
    opened->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
  }

  UserData* user = UserData::getInstance();
  // The kind is rolled at opening, while the item's index and grade were fixed at the drop. Those
  // two matter only when the result is an item; gold, orbs and quest pieces leave them unused.
  const BoxPrize kind = boxPrizeOfRoll(engine::Random::intInRange(0, 100));
  if (kind == BoxPrize::Gold) {
    // The second random draw happens only in the branch that needs it. With a wave reward of 10
    // the gold runs from 840 to just under 1800.
    addCoinObj(at, boxGold(wave.waveReward, engine::Random::float01()));
    return;
  }
  if (kind == BoxPrize::Orbs) {
    addOrbObj(at, boxOrbs(wave.waveReward, engine::Random::float01()));
    return;
  }
  if (kind == BoxPrize::QuestPiece) {
    const bool subEvent = engine::Random::intInRange(0, 1) == 0;
    // A reference, so the increment below changes the chosen counter in the user data directly.
    int32_t& pieces = subEvent ? user->subEventPieces : user->miningPieces;
    // At 19 pieces the box still gives the twentieth; at 20 control falls through to the item
    // code.
    if (pieces < kQuestPieceCap) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSceneSheet);
      if (engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(subEvent ? "quest_sub.png" : "quest_mining.png")) {
        piece->setPosition(at + Vec2(0, 10));
        piece->setScale(0.1f);
        addChild(piece, 10000);
        popAndFade(piece, 0.5f);
      }
      // Counted outside the sprite test, so the piece is given even when its picture cannot be
      // made.
      pieces += 1;
      return;
    }
    // A full piece count gives an item instead.
  }

  if (battleScene) {
    battleScene->updateAlarmIcon(kItemsTab, 1);
    battleScene->updateQuestGoalValue(kGoalItem, 1);
  }
  engine::RefPtr<Item> item(createWith(&Item::initWithGenIndex, prize.genIndex, prize.genGrade));
  if (!item) return;
  // Set before the item is turned into the record that goes into the list, so that the record can
  // carry the mark.
  item->isNew = true;
  // An accessory counts here in addition to the general item goal above.
  if (item->part == kAccessoryPart && battleScene) battleScene->updateQuestGoalValue(kGoalAccessory, 1);
  user->itemList.push_back(UserData::getItemDataInfo(item.get()));
  if (battleScene) battleScene->setInventoryChanged();
  // The item is already in the list, so a missing picture costs only the display.
  if (engine::Sprite* shown = engine::Sprite::createWithSpriteFrameName(item->getImageFileName())) {
    shown->setPosition(at + Vec2(0, 10));
    shown->setScale(0.1f);
    addChild(shown, 10000);
    if (engine::Label* label = createShadowedLabel("Get", "fonts/NotoSansCJKkr-Regular.otf", 16.f, {255, 204, 0})) {
      label->setPosition(5, 60);
      // As a child of the picture the label grows with it and is removed with it.
      shown->addChild(label, 1000);
    }
    popAndFade(shown, 1.0f);
  }
  playEffectSound(kOpenSound);
}
