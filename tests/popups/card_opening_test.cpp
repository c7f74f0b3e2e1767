// The card opening on the box dialog: the deal into a row, each tap turning the front card over with
// its counter, the quarter-second lock of the next button, the close after the last card, the faces
// of each kind of card, and the screen's own guards: no owner, an owner's list shorter than the
// row, and a button that would wake up again while the dialog is already closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/sheets/SpriteFrame.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/items/Item.h"
#include "model/units/Unit.h"
#include "popups_fixture.h"

namespace {

using engine::Vec2;

// The screen that opened the box: it holds the drawn cards and the slot.
class CardOwner : public engine::Node, public CardOpeningOwner {
 public:
  static CardOwner* create(PopupSlot* slot) {
    auto* owner = new CardOwner();
    owner->slot = slot;
    owner->init();
    owner->autorelease();
    return owner;
  }
  const std::vector<OpenBoxDataInfo>& openedBoxCards() const override { return cards; }
  void removePop() override {
    ++closes;
    slot->close();
  }
  std::vector<OpenBoxDataInfo> cards;
  PopupSlot* slot = nullptr;
  int closes = 0;
};

class CardOpeningTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    owner = CardOwner::create(&slot);
    scene()->addChild(owner);
  }
  // The box dialog of a level, opened by the owner, turned into the card screen for its cards.
  PopupLayer* openCards(const std::vector<OpenBoxDataInfo>& cards, int level = 0) {
    owner->cards = cards;
    PopupLayer* dialog = show(PopupLayer::showOpenBoxPop(level, nullptr, nullptr));
    if (!dialog) return nullptr;
    dialog->ownerScene = owner;
    dialog->startOpenCardEvent(static_cast<int32_t>(cards.size()));
    return dialog;
  }
  static std::vector<OpenBoxDataInfo> goldCards(int n) {
    std::vector<OpenBoxDataInfo> cards;
    for (int i = 0; i < n; ++i) cards.push_back({0, 0, 1000 * (i + 1)});
    return cards;
  }
  std::string counter(int shown, int count) const {
    char counts[32];
    std::snprintf(counts, sizeof counts, " (%d/%d)", shown, count);
    return DataManager::getInstance()->getLocalStringData(10060) + counts;
  }
  // A tap on next, then time for the lock to pass.
  void next(PopupLayer* dialog) {
    engine::testing::tap(dialog->nextCardButton);
    frames(16);
  }
  // The caption a face shows, or "-" without one.
  static std::string faceCaption(engine::Node* face) {
    for (engine::Node* child : face->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    }
    return "-";
  }

  CardOwner* owner = nullptr;
};

TEST_F(CardOpeningTest, SixCardsAreDealtIntoARowAndTurnedOverOneATap) {
  PopupLayer* dialog = openCards(goldCards(6));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->cardCount, 6);
  ASSERT_EQ(dialog->cardDeck.size(), 6u);
  EXPECT_EQ(dialog->messageLabel->getString(), counter(0, 6));
  EXPECT_EQ(dialog->featuredNode, nullptr);
  // The next button is dead while the cards fly in.
  EXPECT_FALSE(dialog->nextCardButton->isEnabled());
  EXPECT_EQ(dialog->messageLabel->getTextColor(), engine::Color4B(50, 50, 50, 255));
  frames(60);
  EXPECT_TRUE(dialog->nextCardButton->isEnabled());
  EXPECT_EQ(dialog->messageLabel->getTextColor(), engine::Color4B(251, 209, 0, 255));
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(dialog->cardDeck.at(i)->getPosition(), Vec2(198 + 30.f * i, 360 - 0.25f * i)) << i;
  }

  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    next(dialog);
    EXPECT_EQ(dialog->cardDeck.size(), 6u - n);
    ASSERT_NE(dialog->featuredNode, nullptr);
    EXPECT_EQ(dialog->featuredNode->getTag(), n + 1);
    EXPECT_EQ(faceCaption(dialog->featuredNode), DataManager::getInstance()->getLocalStringData(10113) + "+" +
                                                     DataManager::convertNumber(1000.0 * n));
    EXPECT_EQ(dialog->messageLabel->getString(),
              n < 6 ? counter(n, 6) : DataManager::getInstance()->getLocalStringData(10034));
    // The rest of the row closes up, front card first.
    for (size_t i = 0; i < dialog->cardDeck.size(); ++i) {
      EXPECT_EQ(dialog->cardDeck.at(i)->getPosition(), Vec2(198 + 30.f * i, 360 - 0.25f * i));
    }
  }
  EXPECT_EQ(owner->closes, 0);
  next(dialog);
  EXPECT_EQ(owner->closes, 1);
  EXPECT_EQ(slot.get(), nullptr);
}

TEST_F(CardOpeningTest, ALargeDrawRunsOffScreenAndMovesOneSlotLeftPerReveal) {
  PopupLayer* dialog = openCards(goldCards(60));
  ASSERT_NE(dialog, nullptr);
  frames(150);
  EXPECT_EQ(dialog->cardDeck.at(59)->getPosition(), Vec2(198 + 30.f * 59, 360 - 0.25f * 59));
  EXPECT_EQ(dialog->cardDeck.at(59)->getPosition().x, 1968);
  next(dialog);
  EXPECT_EQ(dialog->cardDeck.at(58)->getPosition().x, 1938);
  EXPECT_EQ(dialog->messageLabel->getString(), counter(1, 60));
}

TEST_F(CardOpeningTest, ARevealDuringTheDealSendsTheRestStraightToTheirSlots) {
  PopupLayer* dialog = openCards(goldCards(40));
  ASSERT_NE(dialog, nullptr);
  frames(31);  // the front cards are still in flight
  ASSERT_TRUE(dialog->nextCardButton->isEnabled());
  next(dialog);
  for (size_t i = 0; i < dialog->cardDeck.size(); ++i) {
    EXPECT_EQ(dialog->cardDeck.at(i)->getPosition(), Vec2(198 + 30.f * i, 360 - 0.25f * i)) << i;
  }
  frames(120);
  for (size_t i = 0; i < dialog->cardDeck.size(); ++i) {
    EXPECT_EQ(dialog->cardDeck.at(i)->getPosition(), Vec2(198 + 30.f * i, 360 - 0.25f * i)) << i;
  }
}

TEST_F(CardOpeningTest, TwoTapsWithinAQuarterSecondRevealOneCard) {
  PopupLayer* dialog = openCards(goldCards(6));
  ASSERT_NE(dialog, nullptr);
  frames(60);
  engine::testing::tap(dialog->nextCardButton);
  frames(5);
  engine::testing::tap(dialog->nextCardButton);
  EXPECT_EQ(dialog->cardDeck.size(), 5u);
  EXPECT_EQ(dialog->featuredNode->getTag(), 2);
  frames(11);
  engine::testing::tap(dialog->nextCardButton);
  EXPECT_EQ(dialog->cardDeck.size(), 4u);
}

TEST_F(CardOpeningTest, NoCardsShowZeroOfZeroAndTheFirstTapCloses) {
  PopupLayer* dialog = openCards({});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->messageLabel->getString(), counter(0, 0));
  frames(60);
  next(dialog);
  EXPECT_EQ(owner->closes, 1);
  EXPECT_EQ(slot.get(), nullptr);
}

TEST_F(CardOpeningTest, CloseWorksAtOnceAndTheNextButtonStaysDeadWhileTheDialogLeaves) {
  PopupLayer* dialog = openCards(goldCards(6));
  ASSERT_NE(dialog, nullptr);
  engine::WeakRef<PopupLayer> alive(dialog);
  engine::MenuItem* close = dynamic_cast<engine::MenuItem*>(dialog->panelMenu->getChildren()[1]);
  ASSERT_NE(close, nullptr);
  frames(10);  // still dealing: next is locked, close is not
  engine::testing::tap(close);
  EXPECT_EQ(owner->closes, 1);
  EXPECT_EQ(slot.get(), nullptr);
  // The deal's unlock comes while the dialog leaves: it must not wake the next button.
  frames(25);
  ASSERT_TRUE(alive);
  EXPECT_FALSE(dialog->nextCardButton->isEnabled());
  dialog->nextOpenCardCallback(nullptr);
  EXPECT_EQ(owner->closes, 1);
  EXPECT_EQ(dialog->cardDeck.size(), 6u);
  frames(60);
  EXPECT_FALSE(alive);
}

TEST_F(CardOpeningTest, WithoutAnOwnerTheScreenClosesItself) {
  PopupLayer* dialog = openCards(goldCards(3));
  ASSERT_NE(dialog, nullptr);
  dialog->ownerScene = nullptr;
  frames(60);
  next(dialog);
  EXPECT_TRUE(dialog->isClosing());
  EXPECT_EQ(dialog->featuredNode, nullptr);
  EXPECT_EQ(owner->closes, 0);

  // The close button the same way.
  PopupLayer* second = openCards(goldCards(3));
  ASSERT_NE(second, nullptr);
  second->ownerScene = nullptr;
  second->closeCallback(nullptr);
  EXPECT_TRUE(second->isClosing());
}

TEST_F(CardOpeningTest, ARowLongerThanTheOwnersListClosesInsteadOfReadingPastIt) {
  PopupLayer* dialog = openCards(goldCards(4));
  ASSERT_NE(dialog, nullptr);
  owner->cards.resize(2);  // the list changed behind the screen
  frames(60);
  next(dialog);
  next(dialog);
  EXPECT_EQ(dialog->featuredNode->getTag(), 3);
  EXPECT_EQ(owner->closes, 0);
  next(dialog);
  EXPECT_EQ(owner->closes, 1);
}

TEST_F(CardOpeningTest, FacesOfEachKindOfCard) {
  // The class card pictures come with their own sheet; a stand-in frame of their size here.
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(engine::SpriteFrame::createWithSize(engine::Size(280, 440)),
                                                         "card_" + Unit::getUnitClassName(3) + ".png");
  engine::Sprite* unitCard = PopupLayer::getCardImage({7, 3, 5});
  ASSERT_NE(unitCard, nullptr);
  ASSERT_EQ(unitCard->getChildrenCount(), 1u);
  auto* grade = dynamic_cast<engine::Sprite*>(unitCard->getChildren()[0]);
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->getPosition(), Vec2(66, 410));
  EXPECT_EQ(grade->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("grade_sss.png"));

  const int genIndex = Item::genItemIndexByOverValue(1, 300);
  engine::Sprite* item = PopupLayer::getCardImage({3, genIndex, 4});
  ASSERT_NE(item, nullptr);
  bool hasItem = false;
  for (engine::Node* child : item->getChildren()) {
    if (auto* node = dynamic_cast<Item*>(child)) {
      hasItem = true;
      EXPECT_EQ(node->getPosition(), Vec2(144, 224));
      EXPECT_EQ(faceCaption(item), node->itemName);
    }
    if (auto* label = dynamic_cast<engine::Label*>(child)) {
      const engine::Color3B c = Item::getColorByItemGrade(4);
      EXPECT_EQ(label->getTextColor(), engine::Color4B(c.r, c.g, c.b, 255));
      EXPECT_EQ(label->getPosition(), Vec2(144, 145));
    }
  }
  EXPECT_TRUE(hasItem);

  const DataManager& dm = *DataManager::getInstance();
  const struct {
    OpenBoxDataInfo card;
    std::string caption;
    engine::Color4B colour;
    size_t children;
  } currencies[] = {
      {{0, 0, 1500}, dm.getLocalStringData(10113) + "+1.50K", engine::Color4B(251, 209, 0, 255), 2},
      {{0, 1, 800}, dm.getLocalStringData(10112) + "+800", engine::Color4B(255, 100, 0, 255), 2},
      {{5, 7, 800}, "", engine::Color4B::WHITE, 1},  // neither gold nor orbs: a blank card
  };
  for (const auto& c : currencies) {
    engine::Sprite* face = PopupLayer::getCardImage(c.card);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getChildrenCount(), c.children);
    EXPECT_EQ(faceCaption(face), c.caption);
    for (engine::Node* child : face->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) {
        EXPECT_EQ(label->getTextColor(), c.colour);
      }
    }
  }
}

}  // namespace
