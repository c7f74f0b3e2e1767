// The exchange confirmation and the arena's two notices: which button runs which action, what they
// show, and which of them the back key may close.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sheets/SpriteFrameCache.h"
#include "popups_fixture.h"

namespace {

using engine::Vec2;

// Each test builds a dialog with a static PopupLayer creator, hands it to the fixture's show and
// moves the clock with advanceTo before it taps a button or reads isReady. The two helpers search
// the panel's direct children by type or by sprite frame, so the tests can reach labels and icons
// that the dialog keeps no pointer to. Callbacks count into locals captured by reference, which
// works because the taps happen while the test body is still running. Creators answer an unknown
// currency or league with null, and the tests check both ends of each range.
class ExchangeArenaDialogsTest : public PopupTest {
 protected:
  // The labels of the panel (not those on buttons), in child order.
  static std::vector<engine::Label*> panelLabels(PopupLayer* dialog) {
    std::vector<engine::Label*> labels;
    for (engine::Node* child : dialog->panel->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
    }
    return labels;
  }
  static engine::Sprite* panelSprite(PopupLayer* dialog, const std::string& frame) {
    // Sprites are matched by frame pointer, so the frame must already be in the cache when this is
    // called. An unknown name gives null, and the check on wanted below keeps that from matching a
    // sprite that has no frame.
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && wanted && sprite->getSpriteFrame() == wanted) return sprite;
    }
    return nullptr;
  }
};

TEST_F(ExchangeArenaDialogsTest, TheExchangeTakesOkFirstAndPutsItOnTheRight) {
  int ok = 0, cancel = 0;
  int* beneath = addButtonBeneath();
  // The OK action comes before the cancel action in the arguments, the reverse of the screen,
  // where button 0 on the left is cancel. Swapping the two lambdas would still compile and would
  // make a sale run on cancel.
  PopupLayer* dialog = show(PopupLayer::showExchangePop(
      1, "Sell?", 1500, [&](engine::Ref*) { ++ok; }, [&](engine::Ref*) { ++cancel; }));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->messageLabel->getString(), "Sell?");
  advanceTo(0.6);
  engine::MenuItemSprite* left = button(dialog, 0);
  engine::MenuItemSprite* right = button(dialog, 1);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_LT(left->getPosition().x, right->getPosition().x);
  EXPECT_EQ(caption(left), DataManager::getInstance()->getLocalStringData(10001));
  EXPECT_EQ(caption(right), DataManager::getInstance()->getLocalStringData(10002));
  engine::testing::tap(right);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);
  // The OK tap did not close the dialog, so the same dialog can still take a cancel tap. Closing
  // is left to the owner.
  engine::testing::tap(left);
  EXPECT_EQ(cancel, 1);
  // The dark area around the panel does nothing.
  engine::testing::tap(Vec2(20, 20));
  EXPECT_EQ(*beneath, 0);
  // One press of each button makes 2, so the tap at (20, 20) reached neither of them.
  EXPECT_EQ(ok + cancel, 2);
}

TEST_F(ExchangeArenaDialogsTest, TheExchangeShowsTheCurrencyAndItsAmountInOrange) {
  // The index is the currency number passed to the creator, so currency 2 must show
  // add_crystal.png. Reordering this list breaks the match.
  const char* icons[] = {"add_funds.png", "add_orbs.png", "add_crystal.png"};
  for (int currency = 0; currency < 3; ++currency) {
    PopupLayer* dialog = show(PopupLayer::showExchangePop(currency, "m", 1500, nullptr, nullptr));
    ASSERT_NE(dialog, nullptr);
    engine::Sprite* icon = panelSprite(dialog, icons[currency]);
    ASSERT_NE(icon, nullptr) << currency;
    EXPECT_EQ(icon->getPosition(), Vec2(100, 67));
    std::vector<engine::Label*> labels = panelLabels(dialog);
    // The message is the first label and the amount the second. Another label put straight on the
    // panel would change this count and could shift index 1 below.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1]->getString(), "+ " + DataManager::convertNumber(1500));
    EXPECT_EQ(labels[1]->getTextColor(), engine::Color4B(255, 100, 0, 255));
  }
  // Currencies run from 0 to 2. The nearest number on each side builds no dialog at all, so
  // callers must be ready for null.
  EXPECT_EQ(PopupLayer::showExchangePop(3, "m", 1, nullptr, nullptr), nullptr);
  EXPECT_EQ(PopupLayer::showExchangePop(-1, "m", 1, nullptr, nullptr), nullptr);
}

TEST_F(ExchangeArenaDialogsTest, OnlyTheExchangeBecomesReadyForTheBackKey) {
  int runs = 0;
  const auto count = [&](engine::Ref*) { ++runs; };
  // Each built just before it is shown: an autoreleased dialog no slot holds goes with the frame.
  const struct {
    std::function<PopupLayer*()> build;
    bool ready;
  } cases[] = {
      {[&] { return PopupLayer::showExchangePop(1, "m", 10, count, count); }, true},
      {[&] { return PopupLayer::showArenaNotice("welcome", count); }, false},
      {[&] { return PopupLayer::showArenaChangeLeague(2, "moved", count); }, false},
  };
  for (const auto& c : cases) {
    PopupLayer* dialog = show(c.build());
    ASSERT_NE(dialog, nullptr);
    // Both times count from this pass's show. At 0.4 s even the exchange is still settling, so no
    // case may be ready yet; by 0.6 s only the exchange is.
    advanceTo(0.4);
    EXPECT_FALSE(dialog->isReady);
    advanceTo(0.6);
    EXPECT_EQ(dialog->isReady, c.ready);
    // The slot refuses to close a dialog that is not ready, so an arena notice stays up until its
    // owner closes it.
    EXPECT_EQ(slot.closeWhenReady(), c.ready);
  }
  EXPECT_EQ(runs, 0);  // the back key's close runs no action
}

TEST_F(ExchangeArenaDialogsTest, ArenaNoticesShowTheirMessageAndOneOkButton) {
  int ok = 0;
  PopupLayer* notice = show(PopupLayer::showArenaNotice("Welcome, Kes!", [&](engine::Ref*) { ++ok; }));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->panel->getOpacity(), 220);
  EXPECT_EQ(notice->messageLabel->getString(), "Welcome, Kes!");
  EXPECT_EQ(notice->messageLabel->getPosition(), Vec2(notice->panel->getContentSize().width / 2, 374));
  advanceTo(0.6);
  ASSERT_NE(button(notice, 0), nullptr);
  // Asking for a second button gives null, which is how the test proves there is only one.
  EXPECT_EQ(button(notice, 1), nullptr);
  EXPECT_EQ(caption(button(notice, 0)), DataManager::getInstance()->getLocalStringData(10002));
  engine::testing::tap(button(notice, 0));
  EXPECT_EQ(ok, 1);

  // The league number picks the badge frame and is also kept in selectedValue: league 3 gives
  // arena_rank_3.png and the value 3.
  for (int league = 0; league < 5; ++league) {
    PopupLayer* change = show(PopupLayer::showArenaChangeLeague(league, "Up!", [&](engine::Ref*) { ++ok; }));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->selectedValue, league);
    engine::Sprite* badge = panelSprite(change, "arena_rank_" + std::to_string(league) + ".png");
    ASSERT_NE(badge, nullptr) << league;
    EXPECT_EQ(badge->getPosition().y, 315);
    // Y grows upwards, so the larger value puts the badge above the message.
    EXPECT_GT(badge->getPosition().y, change->messageLabel->getPosition().y);
  }
  // Leagues run from 0 to 4, and 5 and -1 give null just as an unknown currency does.
  EXPECT_EQ(PopupLayer::showArenaChangeLeague(5, "m", nullptr), nullptr);
  EXPECT_EQ(PopupLayer::showArenaChangeLeague(-1, "m", nullptr), nullptr);
}

}  // namespace
