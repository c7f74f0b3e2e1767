// The column of face cards at the screen's left edge during a battle: one card per own unit on the
// board, stacked in roster order; units that are not joined (or, in the arena, have fallen) leave
// the column but keep their cards.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "engine/base/Create.h"
#include "engine/sheets/Sprite.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/ScreenLabels.h"
#include "model/units/Unit.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"

using engine::Vec2;

namespace {

// On a screen 960 high the first card is placed at y 750, the next at 704 and the third at 658.
constexpr float kFirstCardBelowTop = 210;
constexpr float kCardStep = 46;
constexpr float kCardParkedX = -1000;
constexpr int kLastOwnFighterClass = 32;
constexpr int kTextJoined = 10139;
constexpr int kJoinLimit = 8;
constexpr int kArenaJoinLimit = 16;

// Grows by 0.7 for each card over a base of 0.7: no cards give 0.7, three give 2.8.
float backdropScale(int cards) { return 0.7f * static_cast<float>(cards) + 0.7f; }

}  // namespace

void BattleScene::addUnitFaceInfoUI() {
  const float h = dataManager->designSize.height;
  faceCards.cardLayer = engine::create<engine::Layer>();
  // Without the layer nothing else is built; the label, the backdrop and the card list stay as
  // they were.
  if (!faceCards.cardLayer) return;
  faceCards.cardLayer->setAnchorPoint(Vec2(0, 1));
  faceCards.cardLayer->setPosition(0, 0);
  addChild(faceCards.cardLayer, 3);
  faceCards.joinedCountLabel =
      screen_text::makeLabel("", screen_text::kTextFont, 12, engine::Color3B(0, 191, 255), screen_text::Shadow::Hard);
  if (faceCards.joinedCountLabel) {
    faceCards.joinedCountLabel->setAnchorPoint(Vec2(0, 0));
    faceCards.joinedCountLabel->setPosition(16, h - 162);
    faceCards.cardLayer->addChild(faceCards.joinedCountLabel, 10);
  }
  int cards = 0;
  if (board) {
    for (Unit* unit : board->units.raw()) {
      // Units that have not joined get a card too, so a later join only has to move it into the
      // column.
      if (!unit->isOnBoard || unit->currentSide != 1 || unit->classId > kLastOwnFighterClass) continue;
      auto* card = engine::create<UnitFaceInfo>();
      if (!card) continue;
      card->addUnitFaceInfo(unit);
      card->setAnchorPoint(Vec2(0, 1));
      // The counter rises only for cards that were created, so a failed one leaves no gap. These
      // places are provisional, as updateUnitFaceInfo restacks the column.
      card->setPosition(0, h - kFirstCardBelowTop - kCardStep * static_cast<float>(cards++));
      faceCards.cardLayer->addChild(card, 2);
      faceCards.unitCards.pushBack(card);
    }
  }
  faceCards.cardBackdrop = engine::Sprite::createWithSpriteFrameName("map_gradtion.png");
  if (faceCards.cardBackdrop) {
    faceCards.cardBackdrop->setScale(backdropScale(cards), 3.f);
    // Turned by a quarter, the sprite's x scale runs along the column's height, which is why the
    // card count goes into x.
    faceCards.cardBackdrop->setRotation(-90.f);
    faceCards.cardBackdrop->setAnchorPoint(Vec2(1, 1));
    faceCards.cardBackdrop->setPosition(0, h - 140);
    faceCards.cardBackdrop->setOpacity(150);
    addChild(faceCards.cardBackdrop, 1);
  }
  // Parks the cards of units that are not joined and fills the label, which was created empty.
  updateUnitFaceInfo();
}

bool BattleScene::sortUnitFaceInfoByPos(UnitFaceInfo* a, UnitFaceInfo* b) {
  const int left = a->cardUnit ? a->cardUnit->sortIndex : 0;
  const int right = b->cardUnit ? b->cardUnit->sortIndex : 0;
  // The comparison must stay strict, as the sort requires; cards with equal indexes keep their
  // order because the sort is stable. A card without a unit counts as index 0.
  return left < right;
}

void BattleScene::updateUnitFaceInfo() {
  if (sceneMode != kModeStageBattle) return;
  const bool arena = dataManager->BattleType == kBattleArena;
  const float h = dataManager->designSize.height;
  const engine::RefVector<UnitFaceInfo> held = faceCards.unitCards;  // keeps every card while the list is refilled
  std::vector<UnitFaceInfo*> order = held.raw();
  std::stable_sort(order.begin(), order.end(), sortUnitFaceInfoByPos);
  faceCards.unitCards.clear();
  for (UnitFaceInfo* card : order) faceCards.unitCards.pushBack(card);
  int shown = 0;
  for (UnitFaceInfo* card : faceCards.unitCards.raw()) {
    const Unit* unit = card->cardUnit;
    // A fallen unit loses its place in the arena only; in other battles a joined unit keeps it
    // after death.
    const bool inColumn = unit && unit->isJoined && !(arena && !unit->isAlive);
    if (inColumn) {
      // The counter skips parked cards, so the column closes up: if the second of three is parked,
      // the third moves to the second place.
      card->setPosition(0, h - kFirstCardBelowTop - kCardStep * static_cast<float>(shown++));
    } else {
      card->setPosition(kCardParkedX, 0);
    }
  }
  if (faceCards.joinedCountLabel) {
    // Three cards in the column read as 3/16 in the arena and 3/8 elsewhere; the limit is just
    // displayed here, not enforced.
    faceCards.joinedCountLabel->setString(dataManager->getLocalStringData(kTextJoined) +
                                formatName(" %d/%d", shown, arena ? kArenaJoinLimit : kJoinLimit));
  }
  // The board receives the number of cards in the column, so fallen arena units are not counted.
  if (board) board->counts.joinedOwnCount = shown;
  if (faceCards.cardBackdrop) faceCards.cardBackdrop->setScaleX(backdropScale(shown));
}
