// The lobby as built, its page machine, badges, league panel, relabelling, flag and touch routing.
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrame.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

using engine::Vec2;

// The x an element is compared with when the current page does not show it.
constexpr float kParked = ArenaScene::kParkedX;

// Names the picture a sprite is showing, so a test can compare file names instead of frame
// pointers. It gives "" for a null sprite or one without a frame, and "?" for a frame that is not
// among the eight names listed; a test that expects another picture has to add its name here
// first.
std::string frameName(engine::Sprite* sprite) {
  engine::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
  if (!frame) return "";
  for (const std::string& name : {std::string("arena_rank_0.png"), std::string("arena_rank_1.png"),
                                  std::string("arena_rank_2.png"), std::string("arena_rank_3.png"),
                                  std::string("arena_rank_4.png"), std::string("kr.png"), std::string("us.png"),
                                  std::string("jp.png")}) {
    // The match is by pointer: the sprite must hold the very frame object that the cache returns
    // for the name. The frame is not null here, so a lookup that yields null cannot match.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) == frame) return name;
  }
  return "?";
}

// The fixture only calls init() and no test step logs in, so these are the values the lobby has
// before any server reply.
TEST_F(LobbyTest, AFreshLobbyShowsTheTopChannelLeagueZeroAndTheDisabledRankedButton) {
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabLobby);
  EXPECT_EQ(lobby->returnArenaTab, ArenaScene::kTabLobby);
  EXPECT_EQ(lobby->shownChannel, 4);
  // The label joins two strings, both picked by channel: channel 4 gives 10125 and 10155, channel
  // 2 gives 10123 and 10153.
  EXPECT_EQ(lobby->channelLabel->getString(), text(10125) + text(10155));
  EXPECT_EQ(frameName(lobby->leagueIcon), "arena_rank_0.png");
  EXPECT_EQ(lobby->leagueNameLabel->getString(), text(10142));
  // Row 0 belongs to the league_ values and row 1 to the league_away_ values; the columns are win
  // points, win reward and lose points.
  const char* placeholders[2][3] = {{"+4", "+10", "-1"}, {"+2", "+1", "0"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(lobby->rewardLabels[r][c]->getString(), placeholders[r][c]);
  }
  EXPECT_EQ(lobby->entryCost, 100);
  EXPECT_EQ(lobby->entryCostLabel->getString(), "-100");
  EXPECT_FALSE(lobby->rankedButton->isEnabled());
  EXPECT_FALSE(lobby->badges[0]->isVisible());
  EXPECT_FALSE(lobby->badges[1]->isVisible());
  // Page 0 on screen; everything else parked.
  EXPECT_EQ(lobby->lobbyPanel->getPositionX(), 320);
  EXPECT_EQ(lobby->rankerList->getPositionX(), 0);
  for (engine::Node* parked : std::initializer_list<engine::Node*>{lobby->opponentPanel, lobby->historyTitle,
                                                                   lobby->historyList, lobby->commentTitle,
                                                                   lobby->commentList, lobby->userDetailsList}) {
    EXPECT_EQ(parked->getPositionX(), kParked);
  }
  EXPECT_EQ(lobby->opponentButtonCaptions.size(), 4u);
  EXPECT_EQ(lobby->opponentButtonCaptions.at(3)->getString(), text(10158));
  // Each list knows its lobby; the two record panels do not react to taps.
  EXPECT_EQ(lobby->rankerList->lobby, lobby);
  EXPECT_EQ(lobby->userDetailsList->lobby, lobby);
  EXPECT_FALSE(lobby->ownInfoPanel->infoBarButton->isEnabled());
  EXPECT_FALSE(lobby->opponentInfoPanel->infoBarButton->isEnabled());
}

// The fires are recognised only by being direct Sprite children at z-order 5. Another sprite added
// to the lobby at that depth would be counted as a seventh fire and also held to the opacity of
// 120.
TEST_F(LobbyTest, SixFiresBurnBehindTheLobbyAndLoopTheirSheet) {
  int fires = 0;
  for (engine::Node* child : lobby->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (!sprite || child->getLocalZOrder() != 5) continue;
    ++fires;
    EXPECT_EQ(sprite->getOpacity(), 120);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
  }
  EXPECT_EQ(fires, 6);
}

// The page machine as the main screen and the buttons drive it: each step is a page switch
// (forward to a page, or a back step), then the page expected on screen and returnArenaTab.
TEST_F(LobbyTest, PageMachineFollowsItsTable) {
  // A back step passes 0 as its tab, but that does not choose the page: {true, 0, 4, 0} goes back
  // from page 3 and lands on page 4.
  struct Step {
    bool back;
    int tab;
    int page;
    int returnTab;
  };
  struct Road {
    const char* name;
    std::vector<Step> steps;
  };
  // Along these roads returnArenaTab changes only on a forward step to page 4, when it takes the
  // page being left. Going 1 then 4 stores 1, while going from 4 on to 3 leaves it at 0. Going
  // back from page 4 or page 0 leads to the stored page, from page 3 to page 4, and from page 1 to
  // page 0.
  const Road roads[] = {
      {"history and back", {{false, 1, 1, 0}, {true, 0, 0, 0}}},
      {"ranking row, opponent comments, back twice",
       {{false, 4, 4, 0}, {false, 3, 3, 0}, {true, 0, 4, 0}, {true, 0, 0, 0}}},
      {"history row and back", {{false, 1, 1, 0}, {false, 4, 4, 1}, {true, 0, 1, 1}, {true, 0, 0, 1}}},
      {"back on page 0 returns to the page left last",
       {{false, 1, 1, 0}, {false, 4, 4, 1}, {true, 0, 1, 1}, {true, 0, 0, 1}, {true, 0, 1, 1}}},
      {"once page 4 came from page 3, back steps alternate",
       {{false, 3, 3, 0}, {false, 4, 4, 3}, {true, 0, 3, 3}, {true, 0, 4, 3}, {true, 0, 3, 3}}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // Both fields are reset by hand because a road can end with a stored page, such as 1 after the
    // third, which would change the back steps of the next road.
    lobby->currentArenaTab = 0;
    lobby->returnArenaTab = 0;
    for (const Step& step : road.steps) {
      // Both flags are raised before each step, so finding them false afterwards proves that this
      // very switch cleared them.
      lobby->coveredByPanel = true;
      host->tabMenuShown = true;
      lobby->changeMainMenuScene(step.back, step.tab);
      // Later steps start from this page, so a wrong one ends the test instead of causing a string
      // of misleading failures.
      ASSERT_EQ(lobby->currentArenaTab, step.page);
      EXPECT_EQ(lobby->returnArenaTab, step.returnTab);
      EXPECT_FALSE(lobby->coveredByPanel);
      EXPECT_FALSE(host->tabMenuShown);
      EXPECT_EQ(host->menusShown, step.page == 0);
    }
  }
}

TEST_F(LobbyTest, EachPageShowsItsElementsAndParksTheRest) {
  // x of: lobby panel, ranking, channel button, history title, history list, comment title,
  // comment list, opponent panel, unit list.
  struct Layout {
    int page;
    float x[9];
  };
  // Pages 2 and 3 have identical rows, since both show the comment title and list. The channel
  // button is on screen only with page 0.
  const Layout layouts[] = {
      {0, {320, 0, -310, kParked, kParked, kParked, kParked, kParked, kParked}},
      {1, {kParked, kParked, kParked, 320, 0, kParked, kParked, kParked, kParked}},
      {2, {kParked, kParked, kParked, kParked, kParked, 320, 0, kParked, kParked}},
      {3, {kParked, kParked, kParked, kParked, kParked, 320, 0, kParked, kParked}},
      {4, {kParked, kParked, kParked, kParked, kParked, kParked, kParked, 320, 320}},
  };
  // These y values play the part of scroll positions. The 250 must survive the walk through all
  // five pages, and the 300 must be back at 0 once page 1 has been shown.
  lobby->rankerList->setPositionY(250);
  lobby->historyList->setPositionY(300);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.page);
    lobby->changeMainMenuScene(false, layout.page);
    engine::Node* nodes[] = {lobby->lobbyPanel,   lobby->rankerList,   lobby->channelButton,
                             lobby->historyTitle, lobby->historyList,  lobby->commentTitle,
                             lobby->commentList,  lobby->opponentPanel, lobby->userDetailsList};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(nodes[i]->getPositionX(), layout.x[i]) << "element " << i;
  }
  // The ranking keeps its scroll; a list shown again starts from its top.
  lobby->changeMainMenuScene(false, 0);
  EXPECT_EQ(lobby->rankerList->getPositionY(), 250);
  lobby->changeMainMenuScene(false, 1);
  EXPECT_EQ(lobby->historyList->getPositionY(), 0);
}

// The switch also drives the main screen's menus, so without one it must leave both the page
// number and the positions as they were, not change just one of them.
TEST_F(LobbyTest, WithoutAMainScreenPagesDoNotChange) {
  lobby->mainScreen = nullptr;
  lobby->changeMainMenuScene(false, 1);
  EXPECT_EQ(lobby->currentArenaTab, 0);
  EXPECT_EQ(lobby->historyList->getPositionX(), kParked);
}

TEST_F(LobbyTest, BadgesShowTheirCountUpTo99AndHideOnANegativeOne) {
  struct Case {
    int index, count;
    bool shown;
    // The cases run in order on the same badges. The last one expects "99" because a negative
    // count only hides the badge and leaves the text of the second case in place. Zero is still a
    // count and is shown.
    const char* label;
  } cases[] = {{0, 150, true, "99"}, {0, 99, true, "99"}, {1, 0, true, "0"}, {1, 7, true, "7"}, {0, -1, false, "99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    lobby->updateAlarmIcon(c.index, c.count);
    EXPECT_EQ(lobby->badges[c.index]->isVisible(), c.shown);
    EXPECT_EQ(lobby->badgeLabels[c.index]->getString(), c.label);
  }
  lobby->updateAlarmIcon(2, 5);  // no such badge: nothing
}

TEST_F(LobbyTest, LeaguePanelShowsTheServersValuesAndEnablesRankedBattles) {
  user->arenaLeague = 3;
  user->league_winPoint = -1;
  user->league_winReward = 40;
  user->league_losePoint = -5;
  user->league_away_winPoint = 8;
  user->league_away_winReward = 20;
  user->league_away_losePoint = 4;
  user->league_enterCost = 12345;
  lobby->updateLeagueRewardInfo();
  EXPECT_EQ(lobby->shownLeague, 3);
  EXPECT_EQ(frameName(lobby->leagueIcon), "arena_rank_3.png");
  EXPECT_EQ(lobby->leagueNameLabel->getString(), text(10145));
  // The win columns put "+" before the number whatever its sign, so -1 becomes "+-1". Lose points
  // are printed as they come: -5 stays "-5" and 4 has no plus.
  const char* shown[2][3] = {{"+-1", "+40", "-5"}, {"+8", "+20", "4"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(lobby->rewardLabels[r][c]->getString(), shown[r][c]);
  }
  EXPECT_EQ(lobby->entryCost, 12345);
  EXPECT_EQ(lobby->entryCostLabel->getString(), "-" + DataManager::convertNumber(12345));
  EXPECT_TRUE(lobby->rankedButton->isEnabled());
  // Leagues outside the five show the nearest.
  for (const auto& [league, shown] : {std::pair{9, 4}, std::pair{-2, 0}}) {
    user->arenaLeague = league;
    lobby->updateLeagueRewardInfo();
    EXPECT_EQ(lobby->leagueNameLabel->getString(), text(10142 + shown));
    EXPECT_EQ(frameName(lobby->leagueIcon), "arena_rank_" + std::to_string(shown) + ".png");
  }
}

TEST_F(LobbyTest, RelabellingUsesTheCurrentLanguage) {
  // Channel and league are set directly, without an update call, so the new labels can only come
  // from these stored values.
  lobby->shownChannel = 2;
  lobby->shownLeague = 1;
  // A marker text: relabelling must not touch the cost, which is a number and not a translated
  // string.
  lobby->entryCostLabel->setString("kept");
  dataManager->languageIndex = 1;
  lobby->changeLocalString();
  EXPECT_EQ(lobby->channelLabel->getString(), text(10123) + text(10153));
  EXPECT_EQ(lobby->rankedCaption->getString(), text(12005));
  EXPECT_EQ(lobby->historyCaption->getString(), text(10148));
  EXPECT_EQ(lobby->commentTitle->getString(), text(10195));
  EXPECT_EQ(lobby->leagueNameLabel->getString(), text(10143));
  EXPECT_EQ(lobby->rewardRowTitles[1]->getString(), text(10141));
  EXPECT_EQ(lobby->opponentButtonCaptions.at(0)->getString(), text(10156));
  EXPECT_EQ(lobby->entryCostLabel->getString(), "kept");
  // The checks above compare two lookups of the same id and would also pass if both gave the error
  // text, so this one demands a real string.
  EXPECT_NE(text(10148), "error: 10148");
  // Changing the index alone does not relabel anything: the caption still holds the text of
  // language 1 while text() now reads language 0.
  dataManager->languageIndex = 0;
  EXPECT_NE(text(10148), lobby->historyCaption->getString()) << "the Korean caption differs from the English";
}

TEST_F(LobbyTest, TheOwnFlagFollowsTheCountryCodeAndFallsBackForUnknownCodes) {
  engine::Sprite* flag = lobby->ownInfoPanel->flagSprite;
  ASSERT_NE(flag, nullptr);
  struct Case {
    const char* code;
    const char* frame;
  } cases[] = {{"us", "us.png"}, {"", "us.png"}, {"jp", "jp.png"}, {"zz", "kr.png"}, {"US", "kr.png"},
               {"../x", "kr.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    user->countryCode = c.code;
    lobby->changeLocaleSpr();
    EXPECT_EQ(frameName(flag), c.frame);
  }
}

TEST_F(LobbyTest, TouchesGoToTheListOfTheShownPage) {
  // No list has been filled from the server here, so both are given a scroll range by hand to
  // leave room for the drag.
  for (ArenaListLayer* list : std::initializer_list<ArenaListLayer*>{lobby->rankerList, lobby->historyList}) {
    list->maxScroll = 2000;
  }
  lobby->touchBeganCheck(Vec2(300, 500));
  lobby->touchMoveCheck(Vec2(0, 40), Vec2(300, 540));
  EXPECT_GT(lobby->rankerList->getPositionY(), 0);
  const float ranking = lobby->rankerList->getPositionY();
  // The page changes under the finger: the rest of the touch goes to the list now shown.
  lobby->changeMainMenuScene(false, 1);
  // The history list receives this move without having seen the touch begin, and still has to
  // scroll.
  lobby->touchMoveCheck(Vec2(0, 40), Vec2(300, 580));
  lobby->touchEndCheck(Vec2(300, 580));
  // Exact equality: neither the later move nor the end of the touch may shift the ranking once its
  // page is gone.
  EXPECT_EQ(lobby->rankerList->getPositionY(), ranking);
  EXPECT_GT(lobby->historyList->getPositionY(), 0);
}

}  // namespace
}  // namespace lobby_test
