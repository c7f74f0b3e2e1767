// The arena lobby's login from the main screen, end to end against the test game server: a new
// player's nickname, account and uploads; an existing player's record with the away results and the
// league change; every notice that ends the login; leaving the lobby; and a ranked battle that the
// server finds an opponent for, through the loading scene into the arena battle.
#include <functional>

#include "arena/ArenaScene.h"
#include "arena/RankerInfoLayer.h"
#include "arena_lobby_fixture.h"
#include "battle/BattleBoard.h"
#include "engine/net/HttpClient.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/BattleTypes.h"
#include "scene/arena/ArenaJoinButton.h"

namespace scene_test {
namespace {

using arena_peer::PeerPlayer;
using arena_peer::PeerWorld;

class ArenaLoginTest : public ArenaLobbyTest {
 protected:
  static std::string message(const PopupLayer* dialog) {
    return dialog && dialog->messageLabel ? dialog->messageLabel->getString() : std::string();
  }
  // The main dialog once it shows the text.
  PopupLayer* dialogShowing(BattleScene* screen, const std::string& text) {
    PopupLayer* found = nullptr;
    waitFor(
        [&] {
          found = screen->dialogs.mainPopup.get();
          return message(found) == text;
        },
        "the dialog");
    return found;
  }
  // A label of the screen's own children with the text (the timed messages stand there).
  static bool showsLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return true;
    for (engine::Node* child : node->getChildren()) {
      if (showsLabel(child, text)) return true;
    }
    return false;
  }
  PeerPlayer* peerPlayer(PeerWorld& w) { return w.byAccount(userData->arenaAccount); }
  // The stage battle screen the arena was left for (compared by mode: the new screen may take the
  // old one's address).
  BattleScene* waitForStageBattle() {
    BattleScene* next = nullptr;
    waitFor(
        [&] {
          next = runningScreen();
          return next && next->sceneMode == BattleScene::kModeStageBattle && !next->arenaLobby;
        },
        "the stage battle screen");
    return next;
  }
};

TEST_F(ArenaLoginTest, ANewPlayerTypesANicknameGetsAnAccountAndUploads) {
  BattleScene* screen = openLobby();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->arenaLobby, nullptr);
  ASSERT_NE(screen->arenaInfoBar, nullptr);
  deliverTo(2);  // the server list, then the top 20 beside the nickname dialog
  EXPECT_EQ(userData->server_addr, peer.baseUrl());
  EXPECT_EQ(userData->arenaRankList.size(), 20u);
  PopupLayer* dialog = screen->dialogs.mainPopup.get();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->editBox, nullptr) << "the nickname dialog waits for a name";
  EXPECT_EQ(dialog->getLocalZOrder(), 5000);

  // 22 letters: the field stops at 16, and the server is asked for those.
  engine::testing::enterText(dialog->editBox, "Sir Lancelot the Brave");
  EXPECT_EQ(dialog->editBox->getText(), "Sir Lancelot the");
  EXPECT_EQ(dialog->inputText, "Sir Lancelot the");
  press(dialog, 1);
  // The account's answer may already be in (the peer is quick): then its welcome holds the slot.
  const PopupLayer* after = screen->dialogs.mainPopup.get();
  EXPECT_TRUE(after == nullptr || after->editBox == nullptr) << "the nickname dialog closes at OK";
  deliverTo(3);
  EXPECT_EQ(userData->arenaNickname, "Sir Lancelot the");
  ASSERT_FALSE(userData->arenaAccount.empty());
  PopupLayer* welcome = screen->dialogs.mainPopup.get();
  EXPECT_EQ(message(welcome), "Welcome to the arena, Sir Lancelot the!");
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->getLocalZOrder(), 1000);
  ASSERT_NE(screen->arenaLobby->ownInfoPanel, nullptr);
  ASSERT_NE(screen->arenaLobby->ownInfoPanel->nicknameLabel, nullptr);
  EXPECT_EQ(screen->arenaLobby->ownInfoPanel->nicknameLabel->getString(), "Sir Lancelot the");

  deliverTo(5);  // the upload and the league values
  EXPECT_EQ(userData->league_enterCost, 100);
  const bool uploaded = peer.withWorld([&](PeerWorld& w) {
    const PeerPlayer* p = peerPlayer(w);
    return p && p->uploaded && p->saveData == UserData::vectorToString(userData->getArenaSaveData()) &&
           p->rankData == UserData::vectorToString(userData->getArenaRankData());
  });
  EXPECT_TRUE(uploaded);
  const auto saved = savedState();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->arenaAccount, userData->arenaAccount) << "the account is saved with its reply";
  EXPECT_EQ(saved->arenaNickname, "Sir Lancelot the");

  // Back in the lobby later, the account's own record is read and shown.
  press(welcome, 0);
  screen = openLobby();
  ASSERT_NE(screen, nullptr);
  deliverTo(5);  // server list; own record, upload, top 20; away reset
  EXPECT_EQ(userData->rank_total, 1001);
  EXPECT_EQ(userData->ranking, 1001);
  EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr) << "nothing happened while away";
}

TEST_F(ArenaLoginTest, AwayResultsAreShownAndCreditedAndTheLeagueNoticeWaitsForTheNextLogin) {
  becomeGeneratedPlayer("Knight0005");
  peer.withWorld([](PeerWorld& w) {
    PeerPlayer* p = w.byNickname("Knight0005");
    p->awayBattles = 3;
    p->awayWin = 2;
    p->awayDefeat = 1;
    p->awayGainPoint = 12;
    p->awayReward = 45;
    p->awayReports = 5;
    return 0;
  });
  userData->arenaLeague = 0;  // the server has the player in the top league
  const double crystals = userData->getCrystal();

  BattleScene* screen = openLobby();
  ASSERT_NE(screen, nullptr);
  PopupLayer* away = dialogShowing(
      screen, "While you were away, 3 battles were fought: 2 won, 1 lost.\nPoints 12, crystals won 45");
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(away->getLocalZOrder(), 5000);
  EXPECT_EQ(userData->getCrystal(), crystals + 45);
  EXPECT_EQ(userData->away_gain_winReward, 0);
  EXPECT_EQ(userData->away_battle_count, 0);
  EXPECT_TRUE(userData->leagueChanged) << "the league notice waits";
  const auto saved = savedState();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->getCrystal(), crystals + 45) << "credited and saved before the notice is closed";
  deliverTo(5);  // my_away_info_modify reached the server
  EXPECT_EQ(peer.withWorld([](PeerWorld& w) { return w.byNickname("Knight0005")->awayBattles; }), 0);
  EXPECT_EQ(screen->arenaLobby->ownInfoPanel->nicknameLabel->getString(), "Knight0005");
  // Reports while away light the comment button's badge alone.
  ASSERT_NE(screen->arenaLobby->badges[1], nullptr);
  EXPECT_TRUE(screen->arenaLobby->badges[1]->isVisible());
  EXPECT_EQ(screen->arenaLobby->badgeLabels[1]->getString(), "5");
  EXPECT_FALSE(screen->arenaLobby->badges[0]->isVisible());
  EXPECT_EQ(userData->arenaLeague, 4);

  press(away, 0);
  EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);
  screen = openLobby();
  ASSERT_NE(screen, nullptr);
  PopupLayer* league = dialogShowing(screen, "You are now in the Diamond league.");
  ASSERT_NE(league, nullptr);
  EXPECT_EQ(league->selectedValue, 4) << "the badge of the new league";
  EXPECT_EQ(league->getLocalZOrder(), 5000);
  EXPECT_FALSE(userData->leagueChanged);
  EXPECT_EQ(userData->getCrystal(), crystals + 45) << "no reward twice";
}

// Each notice that ends the login leaves the arena by its button: saved, back to the stage battle.
TEST_F(ArenaLoginTest, EveryLoginErrorEndsInItsNoticeWhoseButtonLeavesTheArena) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int text;
    int depth;
  };
  const Case cases[] = {
      {"server closed", [this] { peer.withWorld([](PeerWorld& w) { w.setServerClosed(true); return 0; }); },
       10181, 5000},
      {"no such account",
       [this] { userData->arenaAccount = "account-the-server-forgot"; }, 10178, 1000},
      {"banned",
       [this] {
         becomeGeneratedPlayer("Knight0007");
         peer.withWorld([](PeerWorld& w) { return w.byNickname("Knight0007")->banned = true; });
       },
       10180, 1000},
      {"another error",
       [this] {
         becomeGeneratedPlayer("Knight0008");
         peer.setFault("my_info_get", arena_peer::Fault::MissingMembers);
       },
       10179, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    peer.clearFaults();
    peer.withWorld([](PeerWorld& w) { w.setServerClosed(false); return 0; });
    userData->arenaAccount = UserData::kNoAccount;
    c.arrange();
    BattleScene* screen = openLobby();
    ASSERT_NE(screen, nullptr);
    PopupLayer* notice = dialogShowing(screen, text(c.text));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), c.depth);
    if (c.text == 10178) {
      EXPECT_EQ(userData->arenaAccount, UserData::kNoAccount);
    }
    userData->addOrbs(7);
    press(notice, 0);
    EXPECT_EQ(userData->SceneMode, BattleScene::kModeStageBattle);
    EXPECT_EQ(dataManager->BattleType, 0);
    const auto saved = savedState();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getOrbs(), userData->getOrbs()) << "saved on the way out";
    EXPECT_NE(waitForStageBattle(), nullptr);
  }
}

TEST_F(ArenaLoginTest, ATakenOrRefusedNicknameAsksAgain) {
  struct Case {
    const char* what;
    const char* typed;
    bool refuse;
    int text;
  } cases[] = {{"taken", "Knight0005", false, 10182}, {"refused", "Fresh Name", true, 10183}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    peer.clearFaults();
    if (c.refuse) peer.setFault("account_create", arena_peer::Fault::MissingMembers);
    BattleScene* screen = openLobby();
    ASSERT_NE(screen, nullptr);
    waitFor([&] { return screen->dialogs.mainPopup.get() && screen->dialogs.mainPopup.get()->editBox; }, "the nickname dialog");
    PopupLayer* first = screen->dialogs.mainPopup.get();
    engine::testing::enterText(first->editBox, c.typed);
    press(first, 1);
    waitFor([&] { return showsLabel(screen, text(c.text)); }, "the timed message");
    PopupLayer* again = screen->dialogs.mainPopup.get();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_NE(again->editBox, nullptr) << "the nickname dialog again";
    EXPECT_EQ(again->inputText, "");
    EXPECT_EQ(userData->arenaAccount, UserData::kNoAccount);
  }
}

TEST_F(ArenaLoginTest, AnEmptyNicknameLeavesTheArenaAndCancelDoesToo) {
  for (const size_t button : {size_t{1}, size_t{0}}) {
    SCOPED_TRACE(button);
    BattleScene* screen = openLobby();
    ASSERT_NE(screen, nullptr);
    deliverTo(2);  // the server list and the top 20
    ASSERT_NE(screen->dialogs.mainPopup.get(), nullptr);
    const size_t sent = peer.receivedCount();
    press(screen->dialogs.mainPopup.get(), button);
    EXPECT_EQ(userData->SceneMode, BattleScene::kModeStageBattle);
    EXPECT_NE(waitForStageBattle(), nullptr);
    EXPECT_EQ(peer.receivedCount(), sent) << "no account was asked for";
  }
}

TEST_F(ArenaLoginTest, TheInfoBarsExitLeavesForTheStageBattleWithoutSaving) {
  becomeGeneratedPlayer("Knight0012");
  BattleScene* screen = openLobby();
  ASSERT_NE(screen, nullptr);
  deliverTo(5);
  ASSERT_EQ(screen->dialogs.mainPopup.get(), nullptr);
  const auto before = FileOperation::readSlot(1);
  ASSERT_NE(screen->stageBar.exitButton, nullptr);
  engine::testing::tap(screen->stageBar.exitButton);
  frames(1);
  PopupLayer* question = screen->dialogs.mainPopup.get();
  ASSERT_EQ(message(question), text(10188));
  press(question, 1);
  EXPECT_NE(waitForStageBattle(), nullptr);
  EXPECT_EQ(dataManager->BattleType, 0);
  EXPECT_EQ(FileOperation::readSlot(1), before) << "the lobby is left unsaved";
}

// A hostile server on every reply of the login, with the real lobby open: the chain stops or goes on,
// but nothing crashes, no currency is lost, the reward is never negative and the lobby stays up.
TEST_F(ArenaLoginTest, EveryFaultOnEveryLoginReplyLeavesTheLobbyUpAndNoCurrencyLost) {
  using arena_peer::Fault;
  const Fault faults[] = {Fault::Drop,          Fault::Http500,         Fault::NonJson,
                          Fault::TrailingData,  Fault::TopLevelArray,   Fault::MissingMembers,
                          Fault::NonStringMembers, Fault::HugeNumbers,  Fault::NegativeNumbers,
                          Fault::BadServerAddress};
  becomeGeneratedPlayer("Knight0020");
  for (const Fault fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault));
    peer.clearFaults();
    peer.withWorld([](PeerWorld& w) {
      PeerPlayer* p = w.byNickname("Knight0020");
      p->awayBattles = 2;
      p->awayReward = 20;
      return 0;
    });
    peer.setFault("*", fault);
    if (userData->arenaAccount == UserData::kNoAccount) becomeGeneratedPlayer("Knight0020");
    const double crystals = userData->getCrystal();
    const double orbs = userData->getOrbs();
    const size_t asked = peer.receivedCount();
    // What the client still counts in flight now never ends (the new game's server-time question,
    // dropped with the test transport), so the chain has ended when the count is back to this.
    const size_t idle = engine::HttpClient::getInstance()->inFlight();
    BattleScene* screen = openLobby();
    ASSERT_NE(screen, nullptr);
    // Each reply sends its follow-up from its own callback, so once the client has none of the
    // lobby's requests in flight the chain has ended.
    waitFor([&] { return delivered() > 0 && engine::HttpClient::getInstance()->inFlight() == idle; }, "the last reply");
    EXPECT_EQ(delivered(), peer.receivedCount() - asked) << "every request the server took was answered";
    EXPECT_EQ(runningScreen(), screen) << "the lobby is still up";
    EXPECT_NE(screen->arenaLobby, nullptr);
    EXPECT_GE(userData->getCrystal(), crystals);
    EXPECT_EQ(userData->getOrbs(), orbs);
    EXPECT_FALSE(static_cast<bool>(screen->dialogs.blackCaption));
  }
}

// ---------- the ranked battle ----------

class ArenaRankedTest : public ArenaLoginTest {
 protected:
  // A logged-in player in the lobby with orbs for the entry.
  BattleScene* loggedInLobby() {
    becomeGeneratedPlayer("Knight0300");
    userData->addOrbs(1000);
    BattleScene* screen = openLobby();
    if (!screen) return nullptr;
    deliverTo(5);
    EXPECT_EQ(screen->dialogs.mainPopup.get(), nullptr);
    EXPECT_GT(userData->league_enterCost, 0);
    return screen;
  }
  BattleScene* waitForArenaBattle() {
    BattleScene* next = nullptr;
    waitFor(
        [&] {
          next = runningScreen();
          return next && dataManager->BattleType == kBattleArena && next->arenaBar.joinBar;
        },
        "the arena battle");
    return next;
  }
};

TEST_F(ArenaRankedTest, AFoundOpponentStartsTheArenaBattleWhoseResultIsCreditedAndSaved) {
  BattleScene* lobby = loggedInLobby();
  ASSERT_NE(lobby, nullptr);
  const double orbs = userData->getOrbs();
  const int cost = userData->league_enterCost;
  const int wins = userData->win, defeats = userData->defeat;
  lobby->arenaLobby->enterArenaCallback(nullptr);
  EXPECT_EQ(userData->getOrbs(), orbs - cost);
  EXPECT_TRUE(static_cast<bool>(lobby->dialogs.blackCaption)) << "the waiting caption";

  BattleScene* battle = waitForArenaBattle();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(userData->ArenaMatchType, 2);
  ASSERT_NE(userData->arenaOpponent, nullptr);
  EXPECT_FALSE(userData->arenaOpponent->nickname.empty());
  EXPECT_EQ(battle->arenaBar.enemyJoinButtons.size(), userData->arenaOpponent->units.size());
  EXPECT_EQ(battle->arenaBar.ownJoinButtons.size(), userData->unitList.size());
  EXPECT_EQ(userData->getOrbs(), orbs - cost) << "the entry is paid once";

  // The clock run short: the time-out decides, and the result goes to the server.
  const double crystals = userData->getCrystal();
  battle->board->wave.timeLeft = 2;
  waitFor([&] { return battle->arenaBar.arenaResultPanel != nullptr; }, "the result panel");
  EXPECT_EQ(userData->win + userData->defeat, wins + defeats + 1);
  EXPECT_GE(userData->gain_reward, 0);
  EXPECT_EQ(userData->getCrystal(), crystals + userData->gain_reward);
  const auto saved = savedState();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->getCrystal(), userData->getCrystal()) << "the reward is saved with its reply";
  tick(4.f);
  EXPECT_EQ(battle->board->battleState, 9);
}

TEST_F(ArenaRankedTest, NoOpponentGivesTheEntryBackAndItsNoticeReturnsToTheLobby) {
  BattleScene* lobby = loggedInLobby();
  ASSERT_NE(lobby, nullptr);
  peer.withWorld([](PeerWorld& w) {
    w.setNoOpponent(true);
    return 0;
  });
  const double orbs = userData->getOrbs();
  lobby->arenaLobby->enterArenaCallback(nullptr);
  PopupLayer* notice = dialogShowing(lobby, text(10184));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getLocalZOrder(), 1000);
  EXPECT_FALSE(static_cast<bool>(lobby->dialogs.blackCaption)) << "the caption went first";
  EXPECT_EQ(userData->getOrbs(), orbs) << "the entry came back";
  const auto saved = savedState();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->getOrbs(), orbs);
  press(notice, 0);
  EXPECT_EQ(lobby->dialogs.mainPopup.get(), nullptr);
  EXPECT_EQ(runningScreen(), lobby) << "still in the lobby";
  EXPECT_EQ(lobby->arenaLobby->currentArenaTab, ArenaScene::kTabLobby);
}

// The server took the entry but named no line-up: nothing to fight, so the entry comes back.
TEST_F(ArenaRankedTest, AnAcceptedBattleWithoutAnOpponentLineupGivesTheEntryBack) {
  BattleScene* lobby = loggedInLobby();
  ASSERT_NE(lobby, nullptr);
  const double orbs = userData->getOrbs();
  userData->addOrbs(-userData->league_enterCost);
  userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  lobby->reloadImageAndStart();
  EXPECT_EQ(message(lobby->dialogs.mainPopup.get()), text(10184));
  EXPECT_EQ(userData->getOrbs(), orbs);
  EXPECT_EQ(userData->SceneMode, BattleScene::kModeArenaLobby);
}

}  // namespace
}  // namespace scene_test
