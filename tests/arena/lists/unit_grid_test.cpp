// The opponent's unit grid: 32 numbered slots, the units in the first ones, and a tap opening the
// detail panel read-only.
#include <memory>

#include "../arena_fixture.h"
#include "arena/UserDetailsLayer.h"
#include "engine/base/WeakRef.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/testing/TreeSearch.h"
#include "lists_fixture.h"
#include "popups/ScrollMenu.h"

namespace lists_test {
namespace {

// Tests fill the player state's opponent, reload the grid and tap slots through the input helpers.
// What opened is read from the recording main screen, where shownIndex -1 means nothing did. The
// grid stands at x = W / 2, so the columns are offsets from the middle of the screen.
class UnitGridTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    grid = addList<UserDetailsLayer>(engine::Vec2(W / 2, 0));
  }
  // An opponent with `count` units; unit i has i rebirths.
  void opponentWith(int count) {
    // A new record replaces the old one, so a second call leaves only its own units instead of
    // adding to the earlier ones.
    userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
    for (int i = 0; i < count; ++i) {
      UnitDataInfo unit = arena_test::knownUnit(100 + i, 1 + i % 3, "unit" + std::to_string(i));
      unit.rebirthCount = i;
      userData->arenaOpponent->units.push_back(unit);
    }
  }
  // Read from the slot on each call, so the point stays right after the grid has moved or been
  // rebuilt.
  engine::Vec2 slotOnScreen(int i) const {
    engine::MenuItemSprite* slot = grid->unitButtons.at(static_cast<size_t>(i));
    return slot->convertToWorldSpaceAR(engine::Vec2());
  }
  void tapSlot(int i) {
    engine::testing::touchBegan(slotOnScreen(i));
    engine::testing::touchEnded(slotOnScreen(i));
  }
  // The labels placed on a slot, by text.
  static bool slotHasText(engine::Node* slot, const std::string& wanted) {
    for (engine::Node* child : slot->getChildren()) {
      // The cast gives null for children that are not labels, and these are passed over. The whole
      // text must match, so "3" does not match "No. 03".
      if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == wanted) return true;
    }
    return false;
  }

  UserDetailsLayer* grid = nullptr;
};

TEST_F(UnitGridTest, EightUnitsFillTheFirstEightOfThirtyTwoSlots) {
  opponentWith(8);
  grid->reloadUnitInfoList();

  ASSERT_EQ(grid->unitButtons.size(), 32u);
  ASSERT_EQ(grid->opponentUnits.size(), 8u);
  ASSERT_NE(grid->unitMenu, nullptr);
  EXPECT_EQ(grid->unitMenu->getPosition(), engine::Vec2(0, H));
  EXPECT_EQ(grid->maxScroll, 700);
  for (int i = 0; i < 32; ++i) {
    engine::MenuItemSprite* slot = grid->unitButtons.at(static_cast<size_t>(i));
    SCOPED_TRACE(i);
    EXPECT_EQ(slot->getTag(), i);
    // Five columns 128 apart, rows 168 apart: slot 7 is column 2 of row 1, at (320 - 250 + 256,
    // 1136 - 400 - 168) = (326, 568). Slot 31 falls at y = -272, below the screen, so it is
    // reached only by scrolling.
    EXPECT_EQ(slotOnScreen(i), engine::Vec2(W / 2 - 250 + 128 * (i % 5), H - 400 - 168 * (i / 5)));
    char number[16];
    std::snprintf(number, sizeof number, "No. %02d", i + 1);
    EXPECT_TRUE(slotHasText(slot, number));
    EXPECT_EQ(slot->isEnabled(), i < 8);
    if (i < 8) {
      Unit* unit = grid->opponentUnits.at(static_cast<size_t>(i));
      EXPECT_EQ(unit->getParent(), slot);
      EXPECT_EQ(unit->getPosition(), engine::Vec2(slot->getContentSize().width / 2, 24));
      EXPECT_TRUE(unit->isOnBoard);
      EXPECT_FALSE(unit->shadowSprite && unit->shadowSprite->isVisible());
      EXPECT_TRUE(slotHasText(slot, "Lv." + DataManager::convertNumber(unit->level)));
      EXPECT_TRUE(slotHasText(slot, "unit" + std::to_string(i)));
    }
  }
  EXPECT_TRUE(engine::missingAssets().empty()) << engine::missingAssets().front();
}

TEST_F(UnitGridTest, OnlyARebornUnitShowsTheStarWithItsCount) {
  opponentWith(4);
  grid->reloadUnitInfoList();
  auto stars = [&](int i) {
    int n = 0;
    for (engine::Node* child : grid->unitButtons.at(static_cast<size_t>(i))->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // Children that are not sprites give null, which must be ruled out before the frame name is
      // read.
      n += sprite && sprite->getSpriteFrameName() == "starSpr.png";
    }
    return n;
  };
  EXPECT_EQ(stars(0), 0);
  EXPECT_EQ(stars(3), 1);
  EXPECT_TRUE(slotHasText(grid->unitButtons.at(3), "3"));
}

TEST_F(UnitGridTest, AReloadStartsAgainAndTheShownUnitOutlivesIt) {
  opponentWith(3);
  grid->reloadUnitInfoList();
  frames(1);
  tapSlot(2);
  ASSERT_EQ(screen.shownIndex, 2);
  // A weak reference does not keep the unit alive, so it shows whether the main screen's own
  // reference does once the grid has dropped its units.
  engine::WeakRef<Unit> shown(screen.shownUnit.get());

  opponentWith(1);
  grid->reloadUnitInfoList();
  EXPECT_EQ(grid->unitButtons.size(), 32u);
  EXPECT_EQ(grid->opponentUnits.size(), 1u);
  EXPECT_EQ(grid->getChildrenCount(), 1u);  // one menu
  ASSERT_TRUE(shown);  // the panel still holds it
  EXPECT_EQ(shown->customName, "unit2");

  // With no opponent at all the slots are still built, but all of them are disabled.
  userData->arenaOpponent.reset();
  grid->reloadUnitInfoList();
  EXPECT_TRUE(grid->opponentUnits.empty());
  for (engine::MenuItemSprite* slot : grid->unitButtons) EXPECT_FALSE(slot->isEnabled());
}

TEST_F(UnitGridTest, ATapOpensTheDetailPanelUnlessSomethingCoversTheLobby) {
  opponentWith(2);
  grid->reloadUnitInfoList();
  frames(1);

  lobby->coveredByPanel = true;
  tapSlot(1);
  EXPECT_EQ(screen.shownIndex, -1);

  lobby->coveredByPanel = false;
  // The main screen now answers false. The lobby must then not stay marked as covered, or later
  // taps would be refused.
  screen.hasPanel = false;
  tapSlot(1);
  EXPECT_EQ(screen.shownIndex, -1);
  EXPECT_FALSE(lobby->coveredByPanel);

  screen.hasPanel = true;
  tapSlot(5);  // an empty slot is disabled
  EXPECT_EQ(screen.shownIndex, -1);
  // Counted only now, so that the difference below belongs to the one tap that opens the panel.
  const int clicks = effects(ArenaListLayer::kClickSound);
  tapSlot(1);
  EXPECT_EQ(screen.shownIndex, 1);
  EXPECT_EQ(screen.shownUnit.get(), grid->opponentUnits.at(1));
  EXPECT_TRUE(lobby->coveredByPanel);
  EXPECT_TRUE(screen.tabMenuShown);
  EXPECT_EQ(effects(ArenaListLayer::kClickSound), clicks + 1);

  // Now covered by the panel, a second tap does nothing.
  screen.shownIndex = -1;
  // Slot 0 holds a unit and is enabled, so only coveredByPanel can refuse this tap.
  tapSlot(0);
  EXPECT_EQ(screen.shownIndex, -1);
}

TEST_F(UnitGridTest, ADragThatStartsOnASlotScrollsInsteadOfOpeningIt) {
  opponentWith(1);
  grid->reloadUnitInfoList();
  frames(1);
  // Kept from before the drag, because the slot may move with the finger and a point read later
  // would move with it.
  const engine::Vec2 at = slotOnScreen(0);
  engine::testing::touchBegan(at);
  engine::testing::touchMoved(at + engine::Vec2(0, 40));
  engine::testing::touchEnded(at + engine::Vec2(0, 40));
  EXPECT_EQ(screen.shownIndex, -1);
}

}  // namespace
}  // namespace lists_test
