// The ranking list: rows and their places, the next-page request and its state, and reloads.
#include <climits>

#include "arena/RankerInfoLayer.h"
#include "arena/RankerListLayer.h"
#include "arena/server/GameServerRequests.h"
#include "engine/menus/MenuItemSprite.h"
#include "lists_fixture.h"

namespace lists_test {
namespace {

class RankerListTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    list = addList<RankerListLayer>();
  }
  // The channel as the lobby's channel change sets it.
  void showChannel(int firstRank, int rankCount, int pageSize) {
    list->clearRankerList();
    userData->arenaRankList.clear();
    list->channelFirstRank = firstRank;
    list->channelRankCount = rankCount;
    list->pageSize = pageSize;
  }
  // The reply to a page: `count` more entries, then the reload the main screen calls.
  void pageArrives(int count) {
    fillRanks(static_cast<int>(userData->arenaRankList.size()), count);
    list->reloadRankerList(count);
  }
  // Drags the list to y and lifts the finger there.
  void liftAt(float y) {
    list->setPositionY(y);
    list->touchEndCheck(engine::Vec2(W / 2, 100));
  }
  std::vector<std::string> pageRequests() const { return bodiesTo("rank_list"); }

  RankerListLayer* list = nullptr;
};

TEST_F(RankerListTest, RowsStandSeventyApartFromTheTopAndCarryTheirEntries) {
  fillRanks(0, 3);
  userData->arenaRankList[1].nickname = "me";  // the player's own row
  list->reloadRankerList(3);

  ASSERT_EQ(list->rows.size(), 3u);
  const int top = static_cast<int>(H) - 180;
  EXPECT_EQ(list->listTop, top);
  for (size_t i = 0; i < 3; ++i) {
    RankerInfoLayer* row = list->rows.at(i);
    EXPECT_EQ(row->getParent(), list);
    EXPECT_EQ(row->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(row->getPositionX(), W / 2 - 30);
    EXPECT_FLOAT_EQ(row->getPositionY(), static_cast<float>(top - 70 * static_cast<int>(i)));
    EXPECT_EQ(row->infoBarButton->getName(), userData->arenaRankList[i].nickname);
    EXPECT_EQ(text(row->rankLabel), std::to_string(i + 1));
  }
  EXPECT_TRUE(list->rows.at(0)->infoBarButton->isEnabled());
  EXPECT_FALSE(list->rows.at(1)->infoBarButton->isEnabled());
  EXPECT_EQ(list->loadedCount, 3);
  EXPECT_TRUE(list->listEnded);  // 3 of a page of 20
  EXPECT_FALSE(list->pagePending);
  EXPECT_EQ(list->pageThreshold, 70 * 3 - top + 200);
  EXPECT_EQ(list->maxScroll, 70 * 3 - top + 350);
  EXPECT_TRUE(engine::missingAssets().empty()) << engine::missingAssets().front();
}

TEST_F(RankerListTest, TheTopTwentyAskForNoFurtherPage) {
  pageArrives(20);
  EXPECT_EQ(list->loadedCount, list->channelRankCount);
  liftAt(100000);
  EXPECT_TRUE(pageRequests().empty());
  EXPECT_FALSE(list->pagePending);
}

TEST_F(RankerListTest, LiftingPastTheEndAsksOnceForTheNextPageUntilTheChannelIsFull) {
  showChannel(501, 500, 50);
  pageArrives(50);
  const int top = static_cast<int>(H) - 180;
  ASSERT_EQ(list->pageThreshold, 70 * 50 - top + 200);

  liftAt(static_cast<float>(list->pageThreshold) - 1);  // not far enough
  EXPECT_TRUE(pageRequests().empty());

  liftAt(static_cast<float>(list->pageThreshold));
  ASSERT_EQ(pageRequests().size(), 1u);
  EXPECT_EQ(pageRequests()[0], R"({"first_rank":"551","count":"50"})");
  EXPECT_EQ(http.sent().back().tag, gameserver::kRankPageTag);
  EXPECT_TRUE(list->pagePending);
  EXPECT_EQ(screen.loadingCaptions, 1);
  EXPECT_EQ(list->glideState, ArenaListLayer::kGliding);

  // While the page is under way, further lifts send nothing.
  liftAt(static_cast<float>(list->pageThreshold) + 500);
  EXPECT_EQ(pageRequests().size(), 1u);

  // The reply appends: the rows already built stay, only the new ones are made.
  RankerInfoLayer* first = list->rows.at(0);
  pageArrives(50);
  EXPECT_EQ(list->rows.size(), 100u);
  EXPECT_EQ(list->rows.at(0), first);
  EXPECT_FLOAT_EQ(list->rows.at(99)->getPositionY(), static_cast<float>(top - 70 * 99));
  EXPECT_FALSE(list->pagePending);

  // Eight more pages fill the channel's 500 ranks; then nothing more is asked for.
  for (int page = 3; page <= 10; ++page) {
    liftAt(static_cast<float>(list->pageThreshold));
    ASSERT_EQ(pageRequests().size(), static_cast<size_t>(page - 1));
    EXPECT_EQ(pageRequests().back(),
              R"({"first_rank":")" + std::to_string(501 + 50 * (page - 1)) + R"(","count":"50"})");
    pageArrives(50);
  }
  EXPECT_EQ(list->loadedCount, 500);
  liftAt(static_cast<float>(list->pageThreshold));
  EXPECT_EQ(pageRequests().size(), 9u);
}

TEST_F(RankerListTest, APageShorterThanAskedForEndsThePaging) {
  showChannel(21, 80, 50);
  pageArrives(50);
  liftAt(static_cast<float>(list->pageThreshold));
  ASSERT_EQ(pageRequests().size(), 1u);
  EXPECT_EQ(pageRequests()[0], R"({"first_rank":"71","count":"30"})");  // only the 30 ranks left
  EXPECT_EQ(list->pageSize, 30);
  pageArrives(29);
  EXPECT_TRUE(list->listEnded);
  liftAt(static_cast<float>(list->pageThreshold));
  EXPECT_EQ(pageRequests().size(), 1u);
}

TEST_F(RankerListTest, AChannelChangeStartsTheRowsAgainAndALaterReloadReopensPaging) {
  showChannel(101, 100, 50);
  pageArrives(10);
  ASSERT_TRUE(list->listEnded);
  list->setPositionY(300);

  showChannel(201, 300, 50);
  EXPECT_TRUE(list->rows.empty());
  EXPECT_EQ(list->loadedCount, 0);
  EXPECT_EQ(list->getChildrenCount(), 0u);
  EXPECT_TRUE(list->listEnded);  // the flags and the position wait for the next reload
  EXPECT_FLOAT_EQ(list->getPositionY(), 300);

  pageArrives(50);
  EXPECT_FALSE(list->listEnded);
  EXPECT_EQ(list->rows.size(), 50u);
  EXPECT_EQ(list->rows.at(0)->infoBarButton->getName(), "p0");
}

// A reply that replaced the player state's list with a shorter one (a late top-20 reply after the
// player had paged on) must not leave the old rows under the new ones.
TEST_F(RankerListTest, AListReplacedByAShorterOneIsBuiltAgainFromTheTop) {
  showChannel(501, 500, 50);
  pageArrives(50);
  pageArrives(50);
  userData->arenaRankList.clear();
  fillRanks(1000, 20);
  list->reloadRankerList(20);
  ASSERT_EQ(list->rows.size(), 20u);
  EXPECT_EQ(list->getChildrenCount(), 20u);
  EXPECT_EQ(list->rows.at(0)->infoBarButton->getName(), "p1000");
  EXPECT_EQ(list->loadedCount, 20);
}

TEST_F(RankerListTest, ATappedRowAsksForItsPlayersDetailsAndTheOwnRowDoesNot) {
  fillRanks(0, 2);
  userData->arenaRankList[0].nickname = "me";
  list->reloadRankerList(2);
  frames(1);
  for (size_t i = 0; i < 2; ++i) tapBar(list->rows.at(i)->infoBarButton);
  const std::vector<std::string> asked = bodiesTo("player_info_get");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], R"({"nickname":"p1"})");
}

TEST_F(RankerListTest, HostilePageCountsOnlyDecideWhetherPagingEnds) {
  struct Case {
    int count;
    bool ended;
  };
  const Case cases[] = {{-1, true}, {0, true}, {49, true}, {50, false}, {INT_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    showChannel(501, 500, 50);
    fillRanks(0, 3);
    list->reloadRankerList(c.count);
    EXPECT_EQ(list->listEnded, c.ended);
    EXPECT_EQ(list->rows.size(), 3u);  // the rows follow the record, not the count
  }
}

// An entry the server left empty shows zeros and no name, and its bar asks for nobody's details.
TEST_F(RankerListTest, AnEmptyEntryShowsZerosAndItsTapAsksForNothing) {
  userData->arenaRankList.push_back(ArenaSimpleUserInfo());
  list->reloadRankerList(1);
  ASSERT_EQ(list->rows.size(), 1u);
  RankerInfoLayer* row = list->rows.at(0);
  EXPECT_EQ(text(row->rankLabel), "0");
  EXPECT_EQ(text(row->nicknameLabel), "");
  EXPECT_EQ(text(row->winLabel), "0");
  EXPECT_TRUE(row->infoBarButton->isEnabled());
  frames(1);
  tapBar(row->infoBarButton);
  EXPECT_TRUE(bodiesTo("player_info_get").empty());
}

}  // namespace
}  // namespace lists_test
