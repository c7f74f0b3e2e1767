/*
 * Opens reward boxes of the type in user.openBoxType: counts how many the player can pay for,
 * takes the payment, draws the cards, credits them and saves. Drawing leaves the player state
 * untouched and crediting draws no cards, so the list returned for display is the one that was
 * paid out.
 */
#include "game/shop/RewardBoxes.h"

#include <algorithm>
#include <cstdint>

#include "engine/util/Random.h"
#include "model/display/NodeParts.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "model/items/Item.h"
#include "model/items/RewardBoxPrices.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

namespace game {

namespace {

constexpr int kCardsPerBox = 6;
constexpr int kMostBoxes = kMostBoxesAtOnce;
// Items are dealt only while the inventory, a whole box, the boxes on the board and the items drawn
// so far stay within this.
constexpr int kInventoryCap = 449;
constexpr int kGoalBoxesOpened = 4;
constexpr int kBoxAchievementTarget = 1000;
constexpr int kAccessoryType = 13;

// The limits for one box type; the position in kBoxRows is the type, 0 to 2.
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

// Types outside 0 to 2 use the nearest row, so the lookup stays inside the table.
const BoxRow& boxRow(int level) { return kBoxRows[std::clamp(level, 0, 2)]; }

}  // namespace

bool sortOpenBoxItems(const OpenBoxDataInfo& a, const OpenBoxDataInfo& b) { return a.type < b.type; }

OpenBoxDataInfo getOpenBoxItem(const UserData& user, int kind) {
  const int level = user.openBoxType;
  OpenBoxDataInfo card;
  card.type = kind;
  if (kind == kCardClass) {
    if (level == 2) {
      card.index = Unit::getRandomUnitIndex(3);
      // Raises a low roll to grade 2: 0 or 1 becomes 2, while 4 stays 4.
      card.value = std::max(Unit::getRandomRankIndex(), 2);
    } else {
      card.index = Unit::getRandomUnitIndex(1);
      card.value = Unit::getRandomRankIndex();
      // Classes 1 and 2 are not dealt at grade 0 here; such a roll becomes grade 1.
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
    // Of the rolls 0, 1 and 2 only 0 means orbs, so gold is about twice as likely.
    const bool gold = engine::Random::intInRange(0, 2) != 0;
    card.index = gold ? 0 : 1;
    card.value = gold ? engine::Random::intInRange(row.goldLow, row.goldHigh)
                      : engine::Random::intInRange(row.orbsLow, row.orbsHigh);
  }
  return card;
}

int rewardBoxCount(const UserData& user, bool openTen) {
  const int level = user.openBoxType;
  if (level == 0) {
    const int free = std::max(user.getOpenboxCount(), 0);
    return openTen ? std::min(free, kMostBoxes) : std::min(free, 1);
  }
  if (level == 1 || level == 2) {
    // The cast drops the fraction: crystals worth 3.7 boxes open 3 with openTen and 1 without.
    const int affordable = static_cast<int>(std::max(user.getCrystal(), 0.0) / boxRow(level).price);
    return openTen ? std::min(affordable, kMostBoxes) : std::min(affordable, 1);
  }
  return 1;
}

std::vector<OpenBoxDataInfo> drawRewardBoxes(const UserData& user, int boxes, bool openTen, int boardBoxes) {
  std::vector<OpenBoxDataInfo> cards;
  int itemsDrawn = 0;
  for (int box = 0; box < boxes; ++box) {
    int dealt = 0;
    // Class cards: the first always, the second on 0..100 <= 89, each later one on <= 29.
    do {
      cards.push_back(getOpenBoxItem(user, kCardClass));
      ++dealt;
    } while (dealt < kCardsPerBox && engine::Random::intInRange(0, 100) <= (dealt == 1 ? 89 : 29));
    // Items drawn here are not in itemList until creditBoxCards runs, hence itemsDrawn. With 440
    // stored, 3 on the board and none drawn the sum is 449 and items may come; one more and the
    // box gets none.
    const bool itemsAllowed =
        static_cast<int>(user.itemList.size()) + kCardsPerBox + boardBoxes + itemsDrawn <= kInventoryCap;
    if (dealt < kCardsPerBox && itemsAllowed) {
      // The first item is certain once items are allowed, the second needs a roll below 50 and
      // later ones below 5.
      int run = 0;
      do {
        cards.push_back(getOpenBoxItem(user, kCardItem));
        ++dealt;
        ++run;
        ++itemsDrawn;
      } while (dealt < kCardsPerBox && engine::Random::intInRange(0, 100) < (run == 1 ? 50 : 5));
    }
    // Currency fills what is left, so each box yields exactly six cards.
    for (; dealt < kCardsPerBox; ++dealt) cards.push_back(getOpenBoxItem(user, kCardCurrency));
  }
  // Types sort as 0, 3, 7; being stable, the sort keeps the drawing order within a type.
  std::stable_sort(cards.begin(), cards.end(), sortOpenBoxItems);
  if (!openTen) return cards;

  // Open-ten keeps one orb card and one gold card holding every amount, before the items.
  std::vector<OpenBoxDataInfo> collapsed;
  // Summed in 64 bits, then capped to fit the card's int: orb cards of 500, 700 and 800 become one
  // of 2000.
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
  // The sums were appended last, so sorting again brings them to the front.
  std::stable_sort(collapsed.begin(), collapsed.end(), sortOpenBoxItems);
  return collapsed;
}

bool creditBoxCards(UserData& user, const std::vector<OpenBoxDataInfo>& cards) {
  bool itemsAdded = false;
  for (const OpenBoxDataInfo& card : cards) {
    if (card.type == kCardClass) {
      // The range check guards the array access. Classes count from 1 and grades from 0: class 5
      // at grade 2 goes to [4][2].
      if (card.index >= 1 && card.index <= 25 && card.value >= 0 && card.value <= 5)
        user.classCardCounts[card.index - 1][card.value] += 1;
    } else if (card.type == kCardItem) {
      engine::RefPtr<Item> item(createWith(&Item::initWithGenIndex, card.index, card.value));
      if (!item) continue;
      user.itemList.push_back(UserData::getItemDataInfo(item.get()));
      itemsAdded = true;
    } else if (card.index == 1) {
      user.addOrbs(card.value);
    } else {
      user.addGold(card.value);
    }
  }
  return itemsAdded;
}

BoxOpening openRewardBoxes(UserData& user, bool openTen, int boardBoxes) {
  BoxOpening opening;
  const int level = user.openBoxType;
  // Counted before paying, since the payment lowers the balance this count is taken from.
  opening.boxes = rewardBoxCount(user, openTen);
  // Nothing is opened, announced or saved when the player cannot pay for a single box.
  if (opening.boxes <= 0) {
    opening.refusal = level == 0 ? Refusal::kNoFreeBoxes : Refusal::kShortOfCrystals;
    opening.boxes = 0;
    return opening;
  }
  if (level == 0) {
    user.addOpenboxCount(-opening.boxes);
  } else if (level == 1 || level == 2) {
    user.addCrystal(-static_cast<double>(opening.boxes) * boxRow(level).price);
  }

  BattleSceneServices* screen = user.getBattleScene();
  if (screen) screen->updateQuestGoalValue(kGoalBoxesOpened, opening.boxes);
  NativeUtils::unlockAchievement(host::config::achievement::FIRST_BOX);
  user.boxesOpened += opening.boxes;
  NativeUtils::stepAchievement(host::config::achievement::BOXES_1000, user.boxesOpened, kBoxAchievementTarget);

  opening.cards = drawRewardBoxes(user, opening.boxes, openTen, boardBoxes);
  opening.itemsAdded = creditBoxCards(user, opening.cards);
  // Through the screen's inventory signal, so that an item grid on screen is rebuilt at once.
  if (opening.itemsAdded && screen) screen->setInventoryChanged();
  // Saved after both payment and cards, so one save holds the whole opening.
  user.saveGame(1);
  return opening;
}

}  // namespace game
