// Reward boxes: how many boxes one opening holds and what it costs, the six cards of each box, their
// order, the open-ten collapse of the currency cards, the credit and the save.
#include <algorithm>

#include "battle/BattleBoard.h"
#include "engine/io/Settings.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/display/NodeParts.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "model/items/Item.h"
#include "model/items/RewardBoxPrices.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "menus/shop/ShopItemLayer.h"

namespace {

constexpr int kCardsPerBox = 6;
constexpr int kMostBoxes = kMostBoxesAtOnce;
// Items are dealt only while the inventory, a whole box, the boxes on the board and the items drawn
// so far stay within this.
constexpr int kInventoryCap = 449;
constexpr int kGoalBoxesOpened = 4;
constexpr int kBoxAchievementTarget = 1000;
constexpr int kTextNoCrystals = 10311;
constexpr int kTextNoFreeBoxes = 10312;
constexpr int kAccessoryType = 13;

struct BoxRow {
  int price;  // crystals, 0 for the free box
  int itemGradeProgress;
  int lowestItemGrade;
  int goldLow, goldHigh;
  int orbsLow, orbsHigh;
};
constexpr BoxRow kBoxRows[] = {
    {rewardBoxPrice(0), 100, 1, 1000, 10000, 100, 800},
    {rewardBoxPrice(1), 700, 1, 10000, 100000, 500, 4250},
    {rewardBoxPrice(2), 5000, 4, 50000, 500000, 1000, 12500},
};

const BoxRow& boxRow(int level) { return kBoxRows[std::clamp(level, 0, 2)]; }

}  // namespace

bool BattleScene::sortOpenBoxItems(const OpenBoxDataInfo& a, const OpenBoxDataInfo& b) { return a.type < b.type; }

OpenBoxDataInfo BattleScene::getOpenBoxItem(int kind) const {
  const int level = userData->openBoxType;
  OpenBoxDataInfo card;
  card.type = kind;
  if (kind == kCardClass) {
    if (level == 2) {
      card.index = Unit::getRandomUnitIndex(3);
      card.value = std::max(Unit::getRandomRankIndex(), 2);
    } else {
      card.index = Unit::getRandomUnitIndex(1);
      card.value = Unit::getRandomRankIndex();
      if ((card.index == 1 || card.index == 2) && card.value == 0) card.value = 1;
    }
  } else if (kind == kCardItem) {
    int itemType = 0;
    do {
      itemType = engine::Random::intInRange(1, kAccessoryType);
    } while (itemType == kAccessoryType && engine::Random::intInRange(0, 10) != 0);
    card.index = Item::genItemIndexByOverValue(itemType, 300);
    const BoxRow& row = boxRow(level);
    card.value = std::max(Item::genItemGradeByOverValue(row.itemGradeProgress), row.lowestItemGrade);
  } else {
    const BoxRow& row = boxRow(level);
    const bool gold = engine::Random::intInRange(0, 2) != 0;
    card.index = gold ? 0 : 1;
    card.value = gold ? engine::Random::intInRange(row.goldLow, row.goldHigh)
                      : engine::Random::intInRange(row.orbsLow, row.orbsHigh);
  }
  return card;
}

int BattleScene::rewardBoxCount(bool openTen) const {
  const int level = userData->openBoxType;
  if (level == 0) {
    const int free = std::max(userData->getOpenboxCount(), 0);
    return openTen ? std::min(free, kMostBoxes) : std::min(free, 1);
  }
  if (level == 1 || level == 2) {
    const int affordable = static_cast<int>(std::max(userData->getCrystal(), 0.0) / boxRow(level).price);
    return openTen ? std::min(affordable, kMostBoxes) : std::min(affordable, 1);
  }
  return 1;
}

std::vector<OpenBoxDataInfo> BattleScene::drawRewardBoxes(int boxes, bool openTen) const {
  std::vector<OpenBoxDataInfo> cards;
  const int boardBoxes = board ? static_cast<int>(board->itemBoxes.size()) : 0;
  int itemsDrawn = 0;
  for (int box = 0; box < boxes; ++box) {
    int dealt = 0;
    // Class cards: the first always, the second on 0..100 <= 89, each later one on <= 29.
    do {
      cards.push_back(getOpenBoxItem(kCardClass));
      ++dealt;
    } while (dealt < kCardsPerBox && engine::Random::intInRange(0, 100) <= (dealt == 1 ? 89 : 29));
    const bool itemsAllowed =
        static_cast<int>(userData->itemList.size()) + kCardsPerBox + boardBoxes + itemsDrawn <= kInventoryCap;
    if (dealt < kCardsPerBox && itemsAllowed) {
      int run = 0;
      do {
        cards.push_back(getOpenBoxItem(kCardItem));
        ++dealt;
        ++run;
        ++itemsDrawn;
      } while (dealt < kCardsPerBox && engine::Random::intInRange(0, 100) < (run == 1 ? 50 : 5));
    }
    for (; dealt < kCardsPerBox; ++dealt) cards.push_back(getOpenBoxItem(kCardCurrency));
  }
  std::stable_sort(cards.begin(), cards.end(), sortOpenBoxItems);
  if (!openTen) return cards;

  // Open-ten keeps one orb card and one gold card holding every amount, before the items.
  std::vector<OpenBoxDataInfo> collapsed;
  int64_t orbs = 0, gold = 0;
  for (const OpenBoxDataInfo& card : cards) {
    if (card.type == kCardClass || card.type == kCardItem) {
      collapsed.push_back(card);
    } else if (card.index == 1) {
      orbs += card.value;
    } else {
      gold += card.value;
    }
  }
  const auto clampInt = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v, INT32_MAX)); };
  if (orbs > 0) collapsed.push_back({kCardCurrency, 1, clampInt(orbs)});
  if (gold > 0) collapsed.push_back({kCardCurrency, 0, clampInt(gold)});
  std::stable_sort(collapsed.begin(), collapsed.end(), sortOpenBoxItems);
  return collapsed;
}

void BattleScene::creditDrawnCards() {
  bool itemsAdded = false;
  for (const OpenBoxDataInfo& card : drawnCards) {
    if (card.type == kCardClass) {
      if (card.index >= 1 && card.index <= 25 && card.value >= 0 && card.value <= 5)
        userData->classCardCounts[card.index - 1][card.value] += 1;
    } else if (card.type == kCardItem) {
      engine::RefPtr<Item> item(createWith(&Item::initWithGenIndex, card.index, card.value));
      if (!item) continue;
      userData->itemList.push_back(UserData::getItemDataInfo(item.get()));
      itemsAdded = true;
    } else if (card.index == 1) {
      userData->addOrbs(card.value);
    } else {
      userData->addGold(card.value);
    }
  }
  // Through the inventory's change signal, so that an item grid on screen is rebuilt at once.
  if (itemsAdded) setInventoryChanged();
}

bool BattleScene::openRewardBoxes(bool openTen) {
  const int level = userData->openBoxType;
  const int boxes = rewardBoxCount(openTen);
  // Nothing is opened, announced or saved when the player cannot pay for a single box.
  if (boxes <= 0) {
    const int text = level == 0 ? kTextNoFreeBoxes : kTextNoCrystals;
    showSimplePop(dataManager->getLocalStringData(text), 1.5f, engine::Color3B(255, 80, 80));
    return false;
  }
  if (level == 0) {
    userData->addOpenboxCount(-boxes);
  } else if (level == 1 || level == 2) {
    userData->addCrystal(-static_cast<double>(boxes) * boxRow(level).price);
  }

  updateQuestGoalValue(kGoalBoxesOpened, boxes);
  NativeUtils::unlockAchievement(host::config::achievement::FIRST_BOX);
  userData->boxesOpened += boxes;
  NativeUtils::stepAchievement(host::config::achievement::BOXES_1000, userData->boxesOpened,
                               kBoxAchievementTarget);

  drawnCards = drawRewardBoxes(boxes, openTen);
  creditDrawnCards();
  userData->saveGame(1);
  return true;
}

void BattleScene::showOpenBoxEvent(int level) {
  userData->openBoxType = level;
  removePop();
  PopupLayer* dialog = PopupLayer::showOpenBoxPop(
      level, [this](engine::Ref* s) { pop_cancelCallback(s); }, [this](engine::Ref* s) { pop_openBoxCallback(s); });
  if (!dialog) return;
  dialog->ownerScene = this;
  showMainPopup(dialog);
}

void BattleScene::pop_openBoxCallback(engine::Ref* sender) {
  (void)sender;
  PopupLayer* dialog = mainPopup.get();
  if (!dialog) return;
  playClick();
  const bool openTen = dialog->openTenBoxes;
  // Nothing paid: the dialog stays up with its message, so the player may change the switch or leave.
  if (!openRewardBoxes(openTen)) return;
  if (userData->openBoxType == 0 && freeBoxOffer) freeBoxOffer->updateAlarmIcon(userData->getOpenboxCount());
  dialog->startOpenCardEvent(static_cast<int32_t>(drawnCards.size()));
}
