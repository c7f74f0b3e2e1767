// The arena lobby mode of the main screen without a server: what its creation builds and asks for,
// the tab view over the lobby, the arena entry's question and the login's account check.
#include "arena/ArenaScene.h"
#include "arena/server/GameServerRequests.h"
#include "battle/BattleBoard.h"
#include "battle/BattleStates.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/server/ServerConfig.h"
#include "popups/PopupLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Checks what the main screen does in and around the arena lobby while no server replies. The
// tests open a screen in lobby or stage battle mode, call its callbacks directly, and then compare
// the node tree, the main popup and the player state with what is expected. Requests are judged
// from the list of those sent, which keeps growing through a test, so a test notes its length
// before an action and looks only at what came after.
class ArenaLobbyModeTest : public SceneTest {
 protected:
  // Returns the tags of all requests since recording began, in sending order; callers cut off the
  // part before their own action.
  std::vector<std::string> sentTags() const {
    std::vector<std::string> tags;
    for (const auto& sent : http.sent()) tags.push_back(sent.tag);
    return tags;
  }
  // A missing dialog or label gives an empty string, so a comparison fails with a message instead
  // of crashing.
  static std::string message(const PopupLayer* dialog) {
    return dialog && dialog->messageLabel ? dialog->messageLabel->getString() : std::string();
  }
};

TEST_F(ArenaLobbyModeTest, TheLobbyModeBuildsTheLobbyAndItsInfoBarAndAsksForTheServerList) {
  // Noted before the screen opens, because a new game may already have sent requests of its own.
  const size_t before = http.sent().size();
  BattleScene* screen = openMainScreen(BattleScene::kModeArenaLobby);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->worldMap, nullptr) << "no longer the world map";
  ASSERT_NE(screen->arenaLobby, nullptr);
  EXPECT_EQ(screen->arenaLobby->getParent(), screen);
  EXPECT_EQ(screen->arenaLobby->getLocalZOrder(), 7);
  // The cast compares the pointer as the host interface the lobby holds, not as the screen's own
  // type.
  EXPECT_EQ(screen->arenaLobby->mainScreen, static_cast<ArenaLobbyHost*>(screen));
  ASSERT_NE(screen->arenaInfoBar, nullptr);
  EXPECT_EQ(screen->arenaInfoBar->getParent(), screen->infoPanels.infoBar);
  EXPECT_EQ(screen->arenaInfoBar->getPosition(), engine::Vec2(screen->infoPanels.infoBar->getContentSize().width / 2, 30));
  ASSERT_NE(screen->stageBar.exitCaption, nullptr);
  EXPECT_EQ(screen->stageBar.exitCaption->getString(), dataManager->getLocalStringData(10071));
  EXPECT_EQ(audio().getMusicFile(), "sound/bgm_intro.mp3");
  // Exactly one request may go out: the login chain waits for the server list's reply, which never
  // comes here.
  ASSERT_EQ(http.sent().size(), before + 1);
  const auto& list = http.sent().back();
  EXPECT_EQ(list.tag, gameserver::kServerInfoTag);
  EXPECT_EQ(list.url, ServerConfig::instance().gameServer() + "kestor_server_info_get");
  EXPECT_EQ(list.body, "");
}

TEST_F(ArenaLobbyModeTest, TheTabViewCoversTheLobbyAndGivesItBack) {
  BattleScene* screen = openMainScreen(BattleScene::kModeArenaLobby);
  ASSERT_NE(screen, nullptr);
  ArenaScene* lobby = screen->arenaLobby;
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->lobbyPanel, nullptr);
  const float w = dataManager->designSize.width;
  screen->showTapMenuContents(true, 0);
  EXPECT_TRUE(lobby->coveredByPanel);
  // Lobby panel and info bar are parked out of sight, not destroyed, so the same nodes can be put
  // back when the tab view closes.
  EXPECT_EQ(lobby->lobbyPanel->getPositionX(), BattleScene::kParkedX);
  EXPECT_EQ(screen->arenaInfoBar->getPositionX(), BattleScene::kParkedX);
  screen->showTapMenuContents(false, 0);
  EXPECT_FALSE(lobby->coveredByPanel);
  // Closing the tab view also has to leave the lobby on its own tab, with panel and bar centred
  // again.
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabLobby);
  EXPECT_EQ(lobby->lobbyPanel->getPositionX(), w / 2);
  EXPECT_EQ(screen->arenaInfoBar->getPositionX(), screen->infoPanels.infoBar->getContentSize().width / 2);
}

TEST_F(ArenaLobbyModeTest, TheArenaEntryAsksThenSavesAndOpensTheLobby) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  screen->entetArenaLeagueCallback(nullptr);
  PopupLayer* question = screen->dialogs.mainPopup.get();
  EXPECT_EQ(message(question), dataManager->getLocalStringData(10187));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getLocalZOrder(), 5000);
  // Orbs are added after the question opened, so a save that holds them can only have been written
  // by the answer.
  userData->addOrbs(3);
  screen->pop_entetArenaLeagueCallback(nullptr);
  // These three hold at once, before any frame runs: the old battle is over, the mode is switched
  // and the player state no longer points to the old screen.
  EXPECT_EQ(screen->board->battleState, kBattleFinished);
  EXPECT_EQ(userData->SceneMode, BattleScene::kModeArenaLobby);
  EXPECT_EQ(userData->getBattleScene(), nullptr);
  // A fresh player state reads the save from disk, so the comparison does not rest on what is in
  // memory.
  UserData saved;
  ASSERT_TRUE(saved.loadGame());
  EXPECT_EQ(saved.getOrbs(), userData->getOrbs()) << "saved before the lobby";
  // A second tap on the closing question finds its slot empty.
  const size_t clicks0 = clicks();
  // The first answer emptied the popup slot, so this call must return before it plays a click.
  screen->pop_entetArenaLeagueCallback(nullptr);
  EXPECT_EQ(clicks(), clicks0);
  BattleScene* next = nullptr;
  // The running screen is fetched anew on each pass and may be null during the change, hence the
  // test before its lobby is read. After 300 frames the loop gives up and the checks below report
  // it.
  for (int i = 0; i < 300 && !(next = runningScreen(), next && next->arenaLobby); ++i) frames(1);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->arenaLobby, nullptr);
}

// Without the lobby (a stage battle screen answering the server list), an account asks only for the
// top 20; without an account the nickname dialog opens.
TEST_F(ArenaLobbyModeTest, TheAccountCheckWithoutALobbyAsksOnlyForTheTopRanks) {
  BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle);
  ASSERT_NE(screen, nullptr);
  userData->server_addr = "http://127.0.0.1:9/";
  userData->arenaAccount = "acct-1";
  size_t before = http.sent().size();
  screen->check_serverLogin();
  std::vector<std::string> tags = sentTags();
  // Only tags from index `before` onwards are compared, so one extra request would fail the test
  // as surely as a missing one.
  EXPECT_EQ(std::vector<std::string>(tags.begin() + before, tags.end()),
            std::vector<std::string>{gameserver::kBestRanksTag});
  EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);

  userData->arenaAccount = UserData::kNoAccount;
  // The screen is used a second time, so the mark is taken again; otherwise the first check's
  // request would be counted too.
  before = http.sent().size();
  screen->check_serverLogin();
  tags = sentTags();
  EXPECT_EQ(std::vector<std::string>(tags.begin() + before, tags.end()),
            std::vector<std::string>{gameserver::kBestRanksTag});
  ASSERT_NE(screen->dialogs.mainPopup.get(), nullptr);
  // The edit box tells the nickname dialog from a plain message.
  EXPECT_NE(screen->dialogs.mainPopup.get()->editBox, nullptr) << "the nickname dialog";
}

// A league the five do not hold is named as the nearest one in the league change notice.
TEST_F(ArenaLobbyModeTest, TheLeagueNoticeNamesALeagueOutsideTheFiveAsTheNearest) {
  BattleScene* screen = openMainScreen(BattleScene::kModeArenaLobby);
  ASSERT_NE(screen, nullptr);
  userData->arenaAccount = "acct-2";
  userData->server_addr = "http://127.0.0.1:9/";
  // 99 lies above the highest league and becomes Diamond, -3 lies below the lowest and becomes
  // Bronze, and 2 is a valid league that keeps its own name, Gold.
  for (const auto& [league, name] : {std::pair<int, const char*>{99, "Diamond"}, {-3, "Bronze"}, {2, "Gold"}}) {
    // Set again on every pass, because showing the notice clears it.
    userData->leagueChanged = true;
    userData->arenaLeague = league;
    userData->away_battle_count = 0;
    screen->updataMyRankingInfo();
    EXPECT_EQ(message(screen->dialogs.mainPopup.get()), std::string("You are now in the ") + name + " league.") << league;
    EXPECT_FALSE(userData->leagueChanged);
  }
}

}  // namespace
}  // namespace scene_test
