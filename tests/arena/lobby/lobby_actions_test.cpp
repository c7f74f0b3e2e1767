// The lobby's buttons, row taps and dialog buttons, driven by taps, against the test game server:
// each request goes once with its body, the replies refill the lists, and replies given up (a new
// channel, a new tap, a list closed) are dropped when they come.
#include "engine/ui/EditBox.h"
#include "engine/testing/EditBoxHelpers.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

using engine::testing::tap;

// Bodies are compared as exact text, spaces included. Only this start is shared: the comment and
// report bodies go on with a space after the comma, the history body without one.
constexpr const char* kAccountBody = "{\"account\":\"";
// Longer than the 100 characters a comment may hold. It lives at namespace scope so that the
// pointer the case table takes from it stays valid.
const std::string kLongComment(150, 'c');

// Each test starts logged in, with channel 4 shown and its top 20 already requested once, so
// request counts start from there and not from zero. Tests that need a late reply hold it at the
// server, act again, let the newer reply arrive and only then release the old one.
class LobbyActionsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    login();
  }

  // Opens the channel picker, marks the channel's row and confirms.
  void pickChannel(int channel) {
    tick(0.6f);  // a dialog still closing swallows the tap
    tap(lobby->channelButton);
    settle();
    PopupLayer* picker = host->mainDialog();
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on and
    // fails at its own checks.
    ASSERT_NE(picker, nullptr);
    // The channel number is also the index of its option in the picker. The label's parent is what
    // takes the tap; button 1 then confirms, where button 0 would cancel.
    tap(picker->optionLabels.at(channel)->getParent());
    tap(dialogButton(picker, 1));
  }
  // Taps the info bar of the ranking row and waits for the opponent's details.
  void openOpponentOfRow(size_t row) {
    // Checked before the row is taken, so that a short list fails here with a message instead of
    // in at().
    ASSERT_LT(row, lobby->rankerList->rows.size());
    tap(lobby->rankerList->rows.at(row)->infoBarButton);
    deliver(1);
  }
  // The info bar carries its player's nickname as its name. The copy stays usable after the rows
  // are rebuilt.
  std::string rowNickname(size_t row) const { return lobby->rankerList->rows.at(row)->infoBarButton->getName(); }
  std::string account() const { return user->arenaAccount; }
};

TEST_F(LobbyActionsTest, PickingAChannelAsksForItsFirstPageAndShowsOnlyThatChannel) {
  struct Case {
    int channel;
    const char* body;
    size_t rows;
    int firstRank;
  } cases[] = {
      {0, "{\"first_rank\":\"501\",\"count\":\"50\"}", 50, 501},
      {3, "{\"first_rank\":\"21\",\"count\":\"50\"}", 50, 21},
      {4, "{\"first_rank\":\"1\",\"count\":\"20\"}", 20, 1},
      {4, "{\"first_rank\":\"1\",\"count\":\"20\"}", 20, 1},  // the channel shown is asked for again
  };
  // The login has already sent a request, so each pick is measured against the count before it.
  size_t sent = bodies("rank_list").size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // Moves the list off its top so that the 0 expected below can only come from the pick;
    // clearing the rows alone leaves the position as it was.
    lobby->rankerList->setPositionY(300);
    pickChannel(c.channel);
    EXPECT_EQ(lobby->shownChannel, c.channel);
    // The name is joined from two texts chosen by channel: channel 3 uses 10124 and 10154.
    EXPECT_EQ(lobby->channelLabel->getString(), text(10121 + c.channel) + text(10151 + c.channel));
    EXPECT_EQ(host->mainDialog(), nullptr);
    // These checks stand before the reply is delivered: the old channel's rows must already be
    // gone while the new page is under way.
    EXPECT_TRUE(host->loadingShown);
    EXPECT_TRUE(lobby->rankerList->rows.empty()) << "emptied at once";
    EXPECT_EQ(lobby->rankerList->getPositionY(), 0);
    deliver(1);
    const std::vector<std::string> sentBodies = bodies("rank_list");
    ASSERT_EQ(sentBodies.size(), sent + 1) << "one request per pick";
    EXPECT_EQ(sentBodies.back(), c.body);
    sent = sentBodies.size();
    EXPECT_FALSE(host->loadingShown);
    ASSERT_EQ(lobby->rankerList->rows.size(), c.rows);
    EXPECT_EQ(user->arenaRankList.front().ranking, c.firstRank);
    EXPECT_EQ(lobby->rankerList->channelFirstRank, c.firstRank);
  }
}

TEST_F(LobbyActionsTest, CancellingThePickerChangesNothing) {
  const size_t rows = lobby->rankerList->rows.size();
  tap(lobby->channelButton);
  settle();
  tap(dialogButton(host->mainDialog(), 0));
  // Gives the dialog time to finish closing; only then does the main screen report none.
  tick(1.f);
  EXPECT_EQ(host->mainDialog(), nullptr);
  EXPECT_EQ(lobby->shownChannel, 4);
  EXPECT_EQ(lobby->rankerList->rows.size(), rows);
  EXPECT_EQ(bodies("rank_list").size(), 1u) << "only the login's top 20";
}

TEST_F(LobbyActionsTest, APageOfTheChannelLeftBehindIsDropped) {
  // Channel 0's first page is held at the server while the player moves on to channel 3.
  peer.holdNext("rank_list");
  pickChannel(0);
  waitHeld(1);
  pickChannel(3);
  deliver(1);
  peer.release();
  deliver(1);
  // A late page that was appended would make 100 entries, and one that replaced the list would
  // bring ranks from 501 on. Channel 3's own first page holds ranks 21 to 70.
  ASSERT_EQ(user->arenaRankList.size(), 50u);
  for (const ArenaSimpleUserInfo& entry : user->arenaRankList) {
    EXPECT_GE(entry.ranking, 21);
    EXPECT_LE(entry.ranking, 100);
  }
  EXPECT_EQ(lobby->rankerList->rows.size(), 50u);
  // The list asks for its next page again: the dropped page left nothing pending.
  EXPECT_FALSE(lobby->rankerList->pagePending);
}

TEST_F(LobbyActionsTest, ARowTapShowsThatPlayersDetailsOnPageFour) {
  // Read before the tap, so the request, the stored opponent and the panel are all held to what
  // the row showed.
  const std::string nickname = rowNickname(2);
  openOpponentOfRow(2);
  EXPECT_EQ(bodies("player_info_get").back(), "{\"nickname\":\"" + nickname + "\"}");
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabOpponentUnits);
  EXPECT_EQ(lobby->returnArenaTab, ArenaScene::kTabLobby);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, nickname);
  EXPECT_EQ(lobby->opponentInfoPanel->nicknameLabel->getString(), nickname);
  EXPECT_EQ(lobby->opponentPanel->getPositionX(), 320);
  EXPECT_EQ(lobby->userDetailsList->opponentUnits.size(), user->arenaOpponent->units.size());
}

TEST_F(LobbyActionsTest, OnlyTheLastRowTappedOpensItsPlayer) {
  const std::string first = rowNickname(0);
  const std::string second = rowNickname(5);
  // The first row's reply is held while the second row's is delivered, so the older reply comes
  // last. If the last arrival won, the first player would be shown.
  peer.holdNext("player_info_get");
  tap(lobby->rankerList->rows.at(0)->infoBarButton);
  waitHeld(1);
  tap(lobby->rankerList->rows.at(5)->infoBarButton);
  deliver(1);
  peer.release();
  deliver(1);
  ASSERT_NE(user->arenaOpponent, nullptr);
  EXPECT_EQ(user->arenaOpponent->nickname, second);
  EXPECT_EQ(lobby->opponentInfoPanel->nicknameLabel->getString(), second);
  // Two rows with the same name would let the checks above pass whichever reply was used.
  EXPECT_NE(first, second);
}

TEST_F(LobbyActionsTest, RowTapsAndOpponentButtonsDoNothingWhileAPanelCoversTheLobby) {
  openOpponentOfRow(1);
  // Set by hand, with the opponent's details already open so that the opponent buttons have
  // someone to act on.
  lobby->coveredByPanel = true;
  const size_t sent = peer.receivedCount();
  const size_t sounds = audio().playedEffects().size();
  // The callbacks are called directly, so it is their own check of coveredByPanel that is tested,
  // not whether a touch reaches the buttons.
  lobby->showDetailsUserInfoCallback(lobby->rankerList->rows.at(0)->infoBarButton);
  for (engine::MenuItemSprite* button : lobby->opponentButtons) lobby->targetTapCallback(button);
  frames(2);
  EXPECT_EQ(host->mainDialog(), nullptr);
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabOpponentUnits);
  EXPECT_EQ(peer.receivedCount(), sent);
  EXPECT_EQ(audio().playedEffects().size(), sounds) << "not even the click";
}

TEST_F(LobbyActionsTest, TheOpponentsCommentsButtonShowsPageThreeWithTheirComments) {
  openOpponentOfRow(0);
  const std::string opponent = user->arenaOpponent->nickname;
  tap(lobby->opponentButtons[1]);
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabOpponentComments);
  EXPECT_FALSE(lobby->commentList->ownComments);
  // The way back still leads to the lobby, although the comments were opened from the opponent's
  // page.
  EXPECT_EQ(lobby->returnArenaTab, ArenaScene::kTabLobby);
  deliver(1);
  EXPECT_EQ(bodies("comment_list").back(),
            "{\"nickname\":\"" + urlEncode(opponent) + "\",\"history_first\":\"1\",\"history_count\":\"50\"}");
  EXPECT_TRUE(host->called("comments " + std::to_string(user->arenaCommentList.size())));
}

TEST_F(LobbyActionsTest, ACommentIsSentOnceWithWhatWasTyped) {
  openOpponentOfRow(0);
  const std::string opponent = user->arenaOpponent->nickname;
  struct Case {
    const char* typed;  // null: OK without typing
    // An empty text is sent as an empty comment, unlike an empty greeting, which keeps the old
    // one. The case with & and quotes shows that the typed text is encoded and so cannot end the
    // quoted value in the body early.
    std::string sent;
  } cases[] = {{nullptr, "Hello"},
               {"", ""},
               {"Nice line-up & \"well\" played", "Nice line-up & \"well\" played"},
               // A comment holds at most 100 characters.
               {kLongComment.c_str(), kLongComment.substr(0, 100)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    tap(lobby->opponentButtons[2]);
    settle();
    PopupLayer* dialog = host->mainDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog offers "Hello" each time it opens, whatever the case before it sent.
    EXPECT_EQ(dialog->inputText, "Hello");
    if (c.typed) engine::testing::enterText(dialog->editBox, c.typed);
    engine::MenuItemSprite* ok = dialogButton(dialog, 1);
    tap(ok);
    tap(ok);  // the dialog is closing: its button is dead
    deliver(1);
    // Lets the dialog finish closing, since one still closing would swallow the next case's tap.
    frames(30);
    const std::vector<std::string> sent = bodies("comment_modify");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), std::string(kAccountBody) + account() + "\", \"opponent_nickname\":\"" +
                               urlEncode(opponent) + "\", \"comment\":\"" + urlEncode(c.sent) + "\"}");
    EXPECT_TRUE(host->called("notice 10189"));
  }
  // Four cases with two taps on OK each: eight taps, but four requests.
  EXPECT_EQ(bodies("comment_modify").size(), 4u) << "one request per OK";
}

TEST_F(LobbyActionsTest, AReportIsSentOnceAfterItsConfirmation) {
  openOpponentOfRow(3);
  const std::string opponent = user->arenaOpponent->nickname;
  tap(lobby->opponentButtons[3]);
  settle();
  PopupLayer* question = host->mainDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->messageLabel->getString(), text(10162));
  engine::MenuItemSprite* ok = dialogButton(question, 1);
  tap(ok);
  tap(ok);
  deliver(1);
  tick(1.f);
  // The second tap on OK must not send a second report; the server would refuse it and the player
  // would see the wrong notice.
  ASSERT_EQ(bodies("report_modify").size(), 1u);
  EXPECT_EQ(bodies("report_modify")[0],
            std::string(kAccountBody) + account() + "\", \"opponent_nickname\":\"" + urlEncode(opponent) + "\"}");
  EXPECT_TRUE(host->called("notice 10163"));
  // The second report of the same player is refused by the server.
  tap(lobby->opponentButtons[3]);
  settle();
  tap(dialogButton(host->mainDialog(), 1));
  deliver(1);
  EXPECT_TRUE(host->called("notice 10164"));
}

TEST_F(LobbyActionsTest, AFriendlyBattleLeavesOnceWithoutARequestOrASave) {
  openOpponentOfRow(0);
  // Starts from a mode other than 1, so the 1 expected below must have been set by leaving for the
  // battle.
  user->SceneMode = 3;
  // Removes any save written before this point, so a file found at the end could only come from
  // the battle's start.
  std::filesystem::remove(dataDir() + "/kestor_saveData.sav");
  const size_t sent = peer.receivedCount();
  tap(lobby->opponentButtons[0]);
  settle();
  PopupLayer* question = host->mainDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->messageLabel->getString(), text(10165));
  engine::MenuItemSprite* ok = dialogButton(question, 1);
  tap(ok);
  tap(ok);
  frames(2);
  // Two taps on OK, but the scene is left once.
  EXPECT_EQ(host->count("modeChange"), 1);
  EXPECT_EQ(user->ArenaMatchType, 1);
  EXPECT_EQ(user->SceneMode, 1);
  EXPECT_EQ(dataManager->BattleType, 6);
  EXPECT_EQ(peer.receivedCount(), sent);
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/kestor_saveData.sav"));
}

TEST_F(LobbyActionsTest, ACancelledQuestionSendsNothing) {
  openOpponentOfRow(0);
  const size_t sent = peer.receivedCount();
  // Buttons 0 and 3 are the two that ask a plain question first; button 1 opens a page and button
  // 2 a text dialog.
  for (int button : {0, 3}) {
    tap(lobby->opponentButtons[button]);
    settle();
    tap(dialogButton(host->mainDialog(), 0));
    // The first question must be gone before the next button is tapped.
    tick(1.f);
    EXPECT_EQ(host->mainDialog(), nullptr);
  }
  EXPECT_EQ(peer.receivedCount(), sent);
  EXPECT_FALSE(host->called("modeChange"));
}

TEST_F(LobbyActionsTest, TheHistoryButtonHidesItsBadgeAndShowsTheLatestFiftyOnce) {
  lobby->updateAlarmIcon(0, 3);
  // Two taps before any reply: the first reply is given up, so the rows are not doubled.
  peer.holdNext("battle_history_list");
  tap(lobby->lobbyButtons[0]);
  waitHeld(1);
  EXPECT_FALSE(lobby->badges[0]->isVisible());
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabHistory);
  // The second request is made through the callback, because the lobby has already turned to the
  // history page.
  lobby->battleHistoryCallback(lobby->lobbyButtons[0]);
  deliver(1);
  peer.release();
  deliver(1);
  const std::vector<std::string> sent = bodies("battle_history_list");
  // Both requests go out; giving up the first concerns its reply only. That is why the main screen
  // is told of the history once, and the rows match the stored list.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], std::string(kAccountBody) + account() + "\",\"history_first\":\"1\",\"history_count\":\"50\"}");
  EXPECT_EQ(host->count("history"), 1);
  EXPECT_EQ(lobby->historyList->rows.size(), user->arenaHistoryList.size());
}

TEST_F(LobbyActionsTest, AListClosedByABackStepIsNotRefilledByItsLateReply) {
  struct Case {
    const char* path;
    int button;
  } cases[] = {{"battle_history_list", 0}, {"comment_list", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Emptied for each path, so that anything found at the end was recorded by this case.
    host->calls.clear();
    peer.holdNext(c.path);
    tap(lobby->lobbyButtons[c.button]);
    waitHeld(1);
    // The step back comes while the reply is still held. The reply then finds its list closed and
    // must not reach the main screen.
    lobby->changeMainMenuScene(true, 0);
    ASSERT_EQ(lobby->currentArenaTab, ArenaScene::kTabLobby);
    peer.release();
    deliver(1);
    // The message is built only when the check fails, so front() is never asked of an empty list.
    EXPECT_TRUE(host->calls.empty()) << host->calls.front();
  }
}

TEST_F(LobbyActionsTest, TheCommentsButtonShowsTheCommentsOnThePlayer) {
  lobby->updateAlarmIcon(1, 4);
  tap(lobby->lobbyButtons[1]);
  EXPECT_FALSE(lobby->badges[1]->isVisible());
  EXPECT_EQ(lobby->currentArenaTab, ArenaScene::kTabOwnComments);
  EXPECT_TRUE(lobby->commentList->ownComments);
  deliver(1);
  EXPECT_EQ(bodies("comment_list").back(), "{\"nickname\":\"" + urlEncode(user->arenaNickname) +
                                               "\",\"history_first\":\"1\",\"history_count\":\"50\"}");
  // No one has commented on this player yet, and an empty list is still reported.
  EXPECT_TRUE(host->called("comments 0"));
}

TEST_F(LobbyActionsTest, TheGreetingIsCutToTwentyUnitsStoredShownUploadedAndSaved) {
  // The cases run in order on one player: the last expects the greeting the third stored. In the
  // third, 19 letters and a pair make 21 units; cutting at 20 would halve the pair, so 19 units
  // stay.
  struct Case {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
      // Twenty characters outside the Basic Multilingual Plane, two units each: ten stay.
      {[] {
         std::string s;
         for (int i = 0; i < 20; ++i) s += "\xf0\x9f\x98\x80";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 10; ++i) s += "\xf0\x9f\x98\x80";
         return s;
       }()},
      // A cut that would split a pair keeps the character out.
      {"abcdefghijklmnopqrs\xf0\x9f\x98\x80", "abcdefghijklmnopqrs"},
      // Nothing typed keeps the greeting, but still uploads and saves.
      {"", "abcdefghijklmnopqrs"},
  };
  size_t uploads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Removed for each case, so the file found afterwards proves that this case saved, the empty
    // one included.
    std::filesystem::remove(dataDir() + "/kestor_saveData.sav");
    // The dialog must open with the greeting now in force, which for later cases is the one the
    // case before stored.
    const std::string before = user->arenaGreeting;
    tap(lobby->lobbyButtons[2]);
    settle();
    PopupLayer* dialog = host->mainDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->inputText, before);
    engine::testing::enterText(dialog->editBox, c.typed);
    tap(dialogButton(dialog, 1));
    deliver(1);
    EXPECT_EQ(user->arenaGreeting, c.stored);
    EXPECT_EQ(lobby->ownInfoPanel->greetingLabel->getString(), c.stored);
    // The count rises by exactly one per case, so neither a missing nor a doubled upload passes.
    EXPECT_EQ(host->count("upload"), static_cast<int>(++uploads));
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/kestor_saveData.sav"));
    tick(1.f);
  }
  // The server holds the last greeting in the uploaded rank data.
  const std::string stored = user->arenaGreeting;
  const bool uploaded = peer.withWorld([&](arena_peer::PeerWorld& w) {
    const arena_peer::PeerPlayer* p = w.byAccount(user->arenaAccount);
    // An account the server does not know gives null and so false, which fails the test instead of
    // crashing it. The whole rank data is compared with what the player state would send now.
    return p && p->rankData == UserData::vectorToString(user->getArenaRankData());
  });
  EXPECT_TRUE(uploaded);
}

TEST_F(LobbyActionsTest, AGreetingCancelledChangesNothing) {
  // Set directly, so no upload or save comes from preparing the test. The typed "New" must be lost
  // when button 0 closes the dialog.
  user->arenaGreeting = "Old";
  tap(lobby->lobbyButtons[2]);
  settle();
  engine::testing::enterText(host->mainDialog()->editBox, "New");
  tap(dialogButton(host->mainDialog(), 0));
  tick(1.f);
  EXPECT_EQ(user->arenaGreeting, "Old");
  EXPECT_FALSE(host->called("upload"));
}

}  // namespace
}  // namespace lobby_test
