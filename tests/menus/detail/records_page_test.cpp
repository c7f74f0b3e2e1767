// The records page of the detail panel (tab 14): seventeen statistic rows of the shown unit with its
// rank among the player's units on the board, their colours and texts, refilled with the stat
// block, relabelled with the language, and scrolled within their bound.
#include "detail_fixture.h"
#include "battle/BattleBoard.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/InputHelpers.h"
#include "engine/text/Label.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/records/RecordListLayer.h"
#include "model/units/Unit.h"

namespace menus_test {
namespace {

// The colours expected on a row's rank label and its bar: gold for rank 1, silver for 2, bronze
// for 3. Dark serves both for a row without a rank and for a last place below the third.
const engine::Color3B kGold(251, 209, 0);
const engine::Color3B kSilver(220, 220, 220);
const engine::Color3B kBronze(202, 121, 50);
const engine::Color3B kDark(50, 50, 50);

TEST(RecordRankText, OnlyTheFirstThreeHaveTheirOwnSuffix) {
  // The suffix goes by the whole rank and not by its last digit, so 21, 22 and 23 take "th" like 4
  // and 11.
  const struct {
    int rank;
    const char* text;
  } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {21, "21th"}, {22, "22th"}, {23, "23th"}};
  for (const auto& c : cases) EXPECT_EQ(RecordListLayer::rankText(c.rank), c.text);
}

class RecordsPageTest : public DetailTest {
 protected:
  void SetUp() override {
    DetailTest::SetUp();
    // A fatal assertion inside the helper returns from the helper alone. The wrapper ends SetUp as
    // well, so the lines below do not run on a panel that failed to open.
    ASSERT_NO_FATAL_FAILURE(openDetailPanel());
    engine::testing::tap(panel->recordTabButton);
    frames(1);
    ASSERT_EQ(panel->currentPage, UnitDetailLayer::kRecordTab);
    page = dynamic_cast<RecordListLayer*>(panel->recordPage());
    ASSERT_NE(page, nullptr);
    shown = panel->shownUnit();
    ASSERT_NE(shown, nullptr);
    // The first unit on the board that is not the shown one becomes the rival. The rank tests need
    // at least one, hence the assertion after the loop.
    for (int n = 0; n < screen->board->getUnitCount(); ++n) {
      Unit* unit = screen->board->getUnitFromIndex(n);
      if (unit != shown && !other) other = unit;
    }
    ASSERT_NE(other, nullptr);
  }

  // Statistics count from 1 and rows from 0, so statistic 15 is recordRows[14]. Passing 0 would
  // wrap to a huge index in the cast.
  RecordMenuObj* statisticRow(int statistic) const {
    return page->recordRows.at(static_cast<size_t>(statistic - 1));
  }

  RecordListLayer* page = nullptr;
  Unit* shown = nullptr;
  Unit* other = nullptr;
};

TEST_F(RecordsPageTest, SeventeenRowsStandFiftyApartUnderTheirTitles) {
  ASSERT_EQ(page->recordRows.size(), 17u);
  EXPECT_TRUE(page->categoryTitles.empty());
  EXPECT_EQ(page->maxScroll, 570);
  for (int s = 1; s <= 17; ++s) {
    RecordMenuObj* r = statisticRow(s);
    EXPECT_EQ(r->recordIndex, s - 1);
    // Row 1 stands at -550 and row 17 at -550 - 50 * 16 = -1350, which is checked once more as a
    // plain number below.
    EXPECT_EQ(r->getPosition(), engine::Vec2(0, -550.f - 50.f * static_cast<float>(s - 1)));
    EXPECT_EQ(r->titleLabel->getString(), dataManager->getLocalStringData(11000 + s));
  }
  EXPECT_EQ(statisticRow(17)->getPositionY(), -1350.f);
}

TEST_F(RecordsPageTest, ValuesAndRanksAmongTheUnitsOnTheBoardWithTheirColours) {
  struct Case {
    int statistic;
    double shownValue;
    double otherValue;
    const char* rank;
    engine::Color3B colour;
  };
  // Other own units keep their statistics at 0 unless set here.
  for (int n = 0; n < screen->board->getUnitCount(); ++n) {
    // Statistics left over on a third unit could push the shown one down, so the ranks below would
    // depend on more than the two values in each case.
    Unit* unit = screen->board->getUnitFromIndex(n);
    unit->battleKills = unit->totalDamage = unit->healingDone = unit->deaths = unit->secondsInBattle = 0;
  }
  // The rank is one more than the number of units strictly ahead: 1000 against 2000 has one ahead
  // and gives "2nd", while 3 against 3 has none and gives "1st".
  const Case cases[] = {
      {1, 3, 3, "1st", kGold},      // a tie shares the better rank
      {5, 1000, 2000, "2nd", kSilver},
      {6, 0, 50, "-", kDark},       // nothing done: no rank, whatever the order
      {14, 7, 0, "1st", kGold},
  };
  for (const Case& c : cases) {
    const size_t i = static_cast<size_t>(c.statistic - 1);
    // Indexed by statistic - 1. Only the fields used by the cases are filled in; the others, with
    // the last three left out of the list, are null member pointers. A new case needs its field
    // entered here first, since going through a null one is undefined.
    const std::array<double Unit::*, 17> fields = {&Unit::battleKills, nullptr, nullptr, nullptr, &Unit::totalDamage,
                                                   &Unit::healingDone, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, &Unit::deaths};
    shown->*fields[i] = c.shownValue;
    other->*fields[i] = c.otherValue;
  }
  shown->secondsInBattle = 42;
  // One refresh serves all the cases: each writes a field of its own, so none disturbs another's
  // rank.
  panel->updateUnitStat();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statistic);
    RecordMenuObj* r = statisticRow(c.statistic);
    EXPECT_EQ(r->valueLabel->getString(), DataManager::convertNumber(c.shownValue));
    EXPECT_EQ(r->rankLabel->getString(), c.rank);
    EXPECT_EQ(r->rankLabel->getColor(), c.colour);
    EXPECT_EQ(r->rowBar->getColor(), c.colour);
  }
  // Time in battle carries its unit.
  EXPECT_EQ(statisticRow(15)->valueLabel->getString(), "42" + dataManager->getLocalStringData(10116));
}

TEST_F(RecordsPageTest, ALastPlaceIsDarkAndAThirdBronze) {
  std::vector<Unit*> units;
  for (int n = 0; n < screen->board->getUnitCount(); ++n) units.push_back(screen->board->getUnitFromIndex(n));
  // With only three units the last place would also be the third, and dark could not be told from
  // bronze. Four also leave one unit behind the shown one in the second half.
  ASSERT_GE(units.size(), 4u);
  // Everyone else ties at 100 against the shown unit's 1, so all of them are ahead and its rank
  // equals the number of units.
  for (Unit* unit : units) unit->battleKills = 100;
  shown->battleKills = 1;
  panel->updateUnitStat();
  const std::string expected = RecordListLayer::rankText(static_cast<int>(units.size()));
  EXPECT_EQ(statisticRow(1)->rankLabel->getString(), expected);
  EXPECT_EQ(statisticRow(1)->rankLabel->getColor(), kDark);
  // Two others ahead of it, the rest behind.
  int ahead = 0;
  for (Unit* unit : units) {
    if (unit == shown) continue;
    // The post-increment gives 100 to the first two rivals and 0 to the rest. The shown unit's 1
    // lies between them, which makes it third however many units there are.
    unit->battleKills = ahead++ < 2 ? 100 : 0;
  }
  panel->updateUnitStat();
  EXPECT_EQ(statisticRow(1)->rankLabel->getString(), "3rd");
  EXPECT_EQ(statisticRow(1)->rankLabel->getColor(), kBronze);
}

TEST_F(RecordsPageTest, TheTitlesFollowTheLanguage) {
  for (int language : {1, 2, 0}) {
    dataManager->languageIndex = language;
    screen->changeLocalString();
    // The expected text is read after the index has changed, so a title still in the previous
    // language fails wherever the two strings differ. The first, a middle and the last row stand
    // for all seventeen.
    for (int s : {1, 9, 17}) EXPECT_EQ(statisticRow(s)->titleLabel->getString(), dataManager->getLocalStringData(11000 + s));
  }
}

TEST_F(RecordsPageTest, ThePageScrollsUpByAtMost570AndKeepsCoastingThroughATouch) {
  page->touchBeganCheck(engine::Vec2(320, 300));
  // touchMoveCheck takes a distance, whereas the began and ended checks take points. Ten moves of
  // 80 make 800, which matches the release at 300 + 800 = 1100 and goes well past the bound of
  // 570.
  for (int i = 0; i < 10; ++i) page->touchMoveCheck(engine::Vec2(0, 80));
  page->touchEndCheck(engine::Vec2(320, 1100));
  EXPECT_GT(page->getPositionY(), 570.f);
  // Short enough that the list is still moving when the second touch arrives; scrollState is 2
  // while it coasts and 0 once it rests.
  tick(0.05f);
  // A new touch does not stop the coasting list.
  page->touchBeganCheck(engine::Vec2(320, 300));
  EXPECT_EQ(page->scrollState, 2);
  tick(3.f);
  // The drag may overshoot the bound, but the list comes back to it by itself, to within a small
  // tolerance.
  EXPECT_NEAR(page->getPositionY(), 570.f, 1.25f);
  EXPECT_EQ(page->scrollState, 0);
  // While paused the page takes no touch.
  dataManager->gamePaused = true;
  EXPECT_FALSE(page->touchBeganCheck(engine::Vec2()));
  EXPECT_FALSE(page->touchMoveCheck(engine::Vec2(0, 10)));
  dataManager->gamePaused = false;
}

}  // namespace
}  // namespace menus_test
