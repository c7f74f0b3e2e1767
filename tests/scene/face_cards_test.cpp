// The face-card column: roster order, units that leave and come back, the joined caption and its
// limits, the death mark, status icons, level-ups and revivals.
#include "board_side_fixture.h"
#include "battle/BattleBoard.h"
#include "model/units/BuffObj.h"

namespace scene_test {
namespace {

using engine::Vec2;

// Changes a unit's fields directly, asks for a refresh and reads the card that shows the unit. Two
// refreshes share the work: updateUnitFaceInfo sorts and places the cards and writes the joined
// caption, while updateHpValue redraws one card's numbers, death mark and icons. Several unit
// fields are one-time signals which the card clears once it has shown them, so a second refresh
// shows nothing new.
class FaceCardsTest : public BoardSideTest {};

// Finds a card by its unit, because sorting moves cards to other places in the list. It returns
// null for a unit without a card, and the tests use the result unchecked, so they pass units from
// the column.
UnitFaceInfo* cardOf(BattleScene* screen, const Unit* unit) {
  for (UnitFaceInfo* card : screen->faceCards.unitCards.raw()) {
    if (card->cardUnit == unit) return card;
  }
  return nullptr;
}

TEST_F(FaceCardsTest, CardsStackInRosterOrderAndBenchedUnitsLeaveTheColumn) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  ASSERT_EQ(own.size(), 4u);
  ASSERT_EQ(screen->faceCards.unitCards.size(), 4u);
  const float h = dataManager->designSize.height;
  // Reverse the roster order and bench the second unit of the new order.
  for (size_t i = 0; i < own.size(); ++i) own[i]->sortIndex = static_cast<int>(own.size() - i);
  // The reversed indices are 4, 3, 2, 1, so the order is own[3], own[2], own[1], own[0] and this
  // benches the second.
  own[2]->isJoined = false;
  screen->updateUnitFaceInfo();
  EXPECT_EQ(cardOf(screen, own[3])->getPosition(), Vec2(0, h - 210));
  EXPECT_EQ(cardOf(screen, own[2])->getPosition(), Vec2(-1000, 0));
  // Cards stand 46 apart, at 210, 256 and 302 below the top. The benched unit leaves no gap:
  // own[1] moves up into the second place.
  EXPECT_EQ(cardOf(screen, own[1])->getPosition(), Vec2(0, h - 256));
  EXPECT_EQ(cardOf(screen, own[0])->getPosition(), Vec2(0, h - 302));
  EXPECT_EQ(screen->faceCards.unitCards.at(0)->cardUnit, own[3]);
  EXPECT_EQ(screen->faceCards.joinedCountLabel->getString(), dataManager->getLocalStringData(10139) + " 3/8");
  EXPECT_EQ(screen->board->counts.joinedOwnCount, 3);
  // The backdrop is one card's share longer than the cards it holds: three joined units give 2.8.
  EXPECT_FLOAT_EQ(screen->faceCards.cardBackdrop->getScaleX(), 0.7f * 3 + 0.7f);
  // Re-joined, the card comes back at its roster place.
  own[2]->isJoined = true;
  screen->updateUnitFaceInfo();
  EXPECT_EQ(cardOf(screen, own[2])->getPosition(), Vec2(0, h - 256));
}

TEST_F(FaceCardsTest, ADeadUnitStaysInAStageBattleButLeavesTheArenaColumn) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  std::vector<Unit*> own = ownFighters(screen);
  own[0]->isAlive = false;
  own[0]->reviveCountdown = 7;
  screen->updateUnitFaceInfo();
  UnitFaceInfo* card = cardOf(screen, own[0]);
  // Death alone does not take a card out of the column in a stage battle, where the unit waits to
  // be revived.
  EXPECT_NE(card->getPositionX(), -1000.f);
  // Placing the cards does not redraw them; the mark, the colour and the countdown come from this
  // call.
  card->updateHpValue();
  EXPECT_TRUE(card->deathMark->isVisible());
  EXPECT_EQ(card->faceSprite->getColor(), engine::Color3B::RED);
  EXPECT_EQ(card->reviveLabel->getString(), "7");
  // Risen and fallen again, the face follows at once.
  own[0]->isAlive = true;
  card->updateHpValue();
  EXPECT_FALSE(card->deathMark->isVisible());
  EXPECT_EQ(card->faceSprite->getColor(), engine::Color3B::WHITE);
  own[0]->isAlive = false;
  card->updateHpValue();
  EXPECT_EQ(card->faceSprite->getColor(), engine::Color3B::RED);

  dataManager->BattleType = kBattleArena;
  screen->updateUnitFaceInfo();
  EXPECT_EQ(card->getPositionX(), -1000.f);
  // The dead unit is no longer counted, 3 of the 4, and the limit in the caption is 16 here
  // against 8 in a stage battle.
  EXPECT_EQ(screen->faceCards.joinedCountLabel->getString(), dataManager->getLocalStringData(10139) + " 3/16");
}

TEST_F(FaceCardsTest, TheCardShowsHitPointsLevelAndLiveStatuses) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  Unit* unit = ownFighters(screen)[0];
  UnitFaceInfo* card = cardOf(screen, unit);
  unit->maxHp = 2000;
  unit->hp = 500;
  unit->level = 12;
  card->updateHpValue();
  // The gauge is the plain share of hit points, 500 / 2000. In the text, numbers from a thousand
  // up are shortened, so 500 stays as it is and 2000 becomes 2.00K.
  EXPECT_FLOAT_EQ(card->hpGauge->getScaleX(), 0.25f);
  EXPECT_EQ(card->hpLabel->getString(), "500/2.00K");
  EXPECT_EQ(card->levelLabel->getString(), "Lv 12");
  unit->maxHp = 0;  // never a division by zero
  card->updateHpValue();
  EXPECT_FLOAT_EQ(card->hpGauge->getScaleX(), 0.f);

  EXPECT_EQ(card->buffIcons.size(), 0u);
  screen->board->drawBuffUnit(unit, 3, 10);
  screen->board->drawBuffUnit(unit, 1, 10);
  // The flag asks the card to rebuild its icons at the next refresh, and the card clears it when
  // done.
  unit->buffIconsChanged = true;
  card->updateHpValue();
  ASSERT_EQ(card->buffIcons.size(), 2u);
  EXPECT_EQ(card->buffIcons.at(1)->getPosition(), Vec2(78, 2));
  EXPECT_FALSE(unit->buffIconsChanged);
  // A removed status can still be in the unit's list, so icons are made by this mark and not by
  // the list's length. Calling the rebuild directly does not need the flag.
  unit->buffs.front()->isRemoved = true;
  card->updateBuffSprList();
  EXPECT_EQ(card->buffIcons.size(), 1u);
}

// The card refreshes every frame but writes its labels only from numbers that changed: every change
// still shows, also one that only flips the sign of zero, and a countdown that runs while dead.
TEST_F(FaceCardsTest, TheNumbersFollowEveryChangeFrameByFrame) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  Unit* unit = ownFighters(screen)[0];
  UnitFaceInfo* card = cardOf(screen, unit);
  struct Frame {
    double hp, maxHp;
    int32_t level;
    const char* hpText;
    const char* levelText;
  };
  // The second row repeats the first, where the text must simply stay. Zero and minus zero compare
  // equal although they print differently, so a check for changes by == alone would leave "0"
  // standing where "-0" is expected.
  const Frame frames[] = {
      {500, 2000, 12, "500/2.00K", "Lv 12"}, {500, 2000, 12, "500/2.00K", "Lv 12"},
      {499, 2000, 12, "499/2.00K", "Lv 12"}, {499, 2500, 13, "499/2.50K", "Lv 13"},
      {0.0, 2500, 13, "0/2.50K", "Lv 13"},   {-0.0, 2500, 13, "-0/2.50K", "Lv 13"},
      {1.5e6, 3e9, 1200, "1.50M/3.00G", "Lv 1.20K"},
  };
  for (const Frame& f : frames) {
    unit->hp = f.hp;
    unit->maxHp = f.maxHp;
    unit->level = f.level;
    card->updateHpValue();
    EXPECT_EQ(card->hpLabel->getString(), f.hpText) << f.hp << "/" << f.maxHp;
    EXPECT_EQ(card->levelLabel->getString(), f.levelText);
  }
  unit->isAlive = false;
  // The repeated 9 changes nothing on the card, and the final 0 is written like the other numbers.
  for (int32_t countdown : {9, 9, 8, 0}) {
    unit->reviveCountdown = countdown;
    card->updateHpValue();
    EXPECT_EQ(card->reviveLabel->getString(), std::to_string(countdown));
  }
  // The boss card's numbers go the same way.
  card->updateBossHpValue();
  unit->hp = 42;
  card->updateBossHpValue();
  // The maximum is still the 3e9 of the last frame above, hence 3.00G.
  EXPECT_EQ(card->hpLabel->getString(), "42/3.00G");
}

TEST_F(FaceCardsTest, LevelUpsFloatACaptionOnceAndShineAsRevivalsDo) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  Unit* unit = ownFighters(screen)[0];
  UnitFaceInfo* card = cardOf(screen, unit);
  const size_t children = card->getChildrenCount();
  // Three levels at once make one caption, not three: the card gains a single child and the
  // counter goes straight to 0.
  unit->pendingLevelUps = 3;
  card->updateHpValue();
  EXPECT_EQ(unit->pendingLevelUps, 0);
  EXPECT_EQ(card->getChildrenCount(), children + 1);
  card->updateHpValue();
  EXPECT_EQ(card->getChildrenCount(), children + 1);  // shown once
  tick(0.55f);
  // The glow is at its full strength about half a second in, and has faded again by the time the
  // caption is gone.
  EXPECT_EQ(card->blessEffect->getOpacity(), 255);
  tick(1.6f);
  EXPECT_EQ(card->getChildrenCount(), children);  // the caption removed itself
  EXPECT_EQ(card->blessEffect->getOpacity(), 0);

  // A revival has its own signal, which is used up in the same way and lights the same glow.
  unit->justRevived = true;
  card->updateHpValue();
  EXPECT_FALSE(unit->justRevived);
  tick(0.55f);
  EXPECT_EQ(card->blessEffect->getOpacity(), 255);
}

}  // namespace
}  // namespace scene_test
