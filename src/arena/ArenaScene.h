#pragma once
// The arena lobby: the layer the main screen puts over its battle view in the arena-lobby mode. It
// shows one of five pages (ArenaTab: 0 ranking and own record, 1 battle history, 2 own comments,
// 3 opponent comments, 4 opponent units), owns the four list layers and the two record panels,
// keeps the league panel and the two badges, relabels itself after a language change and hands the
// main screen's touches to the list of the shown page. Hidden elements are parked at x = -2000.
//
// Its button callbacks (ArenaSceneActions.cpp) open dialogs in the main screen's main slot, switch
// pages and send the game-server requests; the replies come back through the main screen.
//
// Its static decoders (ArenaSceneDecoders.cpp) fill the arena records from the game server's replies;
// they touch no lobby state and run with no lobby on screen.
#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/io/Json.h"
#include "engine/scene/Layer.h"
#include "model/player/ArenaUserInfo.h"

class ArenaListLayer;
class ArenaLobbyHost;
class CommentListLayer;
class DataManager;
class HistoryListLayer;
class RankerInfoLayer;
class PopupLayer;
class RankerListLayer;
class UserData;
class UserDetailsLayer;

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class ArenaScene : public engine::Layer {
 public:
  // The pages.
  static constexpr int kTabLobby = 0;
  static constexpr int kTabHistory = 1;
  static constexpr int kTabOwnComments = 2;
  static constexpr int kTabOpponentComments = 3;
  static constexpr int kTabOpponentUnits = 4;
  // The channel shown at creation: the top 20.
  static constexpr int kFirstChannel = 4;
  static constexpr int kChannelCount = 5;
  // Leagues are numbered as the channels.
  static constexpr int kLeagueCount = 5;
  // Where hidden elements wait.
  static constexpr float kParkedX = -2000.f;
  static constexpr const char* kClickSound = "sound/se_click1.wav";
  // The timed message box of the lobby: half a second in sky blue.
  static constexpr float kNoticeSeconds = 0.5f;

  // One ranking channel: its first rank, how many ranks it holds and how many a page asks for.
  struct Channel {
    int firstRank;
    int rankCount;
    int pageSize;
  };
  static constexpr std::array<Channel, kChannelCount> kChannels{{
      {501, 500, 50},
      {201, 300, 50},
      {101, 100, 50},
      {21, 80, 50},
      {1, 20, 20},
  }};

  ~ArenaScene() override;
  using engine::Layer::init;
  bool init() override;

  // ======================= pages, panels and labels (ArenaScene.cpp, ArenaScenePages.cpp) ===========
  // A page switch; a back step ignores `tab`.
  void changeMainMenuScene(bool back, int tab);
  // Badge 0 (history button) or 1 (comments button): a negative count hides it, else it shows the
  // count, at most 99.
  void updateAlarmIcon(int index, int count);
  // The league panel from the player state's league values; enables the ranked button.
  void updateLeagueRewardInfo();
  // The own record's flag from the player state's country code (a code without a flag picture
  // shows the default flag); nothing for an empty code.
  void changeLocaleSpr();
  // Every caption of the lobby in the current language (not the lists, panels, badges or the cost).
  void changeLocalString();
  // The opponent's record as a ranking entry for the opponent's record panel (the entry's win flag
  // and second line stay).
  static void updateArenaSimpleUserInfo(ArenaSimpleUserInfo& entry, const ArenaEnemyUnitInfo* opponent);
  // One of the six fires behind the lobby: the 64-cell fire sheet looping at the point and scale.
  void process_fireObject(engine::Vec2 position, float scale);

  // The touches the main screen hands the lobby go to the list of the shown page; all return true.
  bool touchBeganCheck(engine::Vec2 location);
  // `delta` is the movement since the last move.
  bool touchMoveCheck(engine::Vec2 delta, engine::Vec2 location);
  bool touchEndCheck(engine::Vec2 location);
  // The lobby panel's backdrop: takes the tap and does nothing.
  void blankCallback(engine::Ref* sender);

  // The channel's name: text 10121 + channel followed by text 10151 + channel.
  std::string channelCaption(int channel) const;

  // ======================= the actions (ArenaSceneActions.cpp) =======================
  void changeLeagueCallback(engine::Ref* sender);
  void pop_changeLeagueIndexCallback(engine::Ref* sender);
  // A ranking, history or comment row's info bar: its name is the row player's nickname.
  void showDetailsUserInfoCallback(engine::Ref* sender);
  // The four opponent buttons by tag: 0 friendly battle, 1 comments, 2 write a comment, 3 report.
  void targetTapCallback(engine::Ref* sender);
  void pop_enterFriendlyBattleCallback(engine::Ref* sender);
  void enterArenaCallback(engine::Ref* sender);
  void battleHistoryCallback(engine::Ref* sender);
  void viewCommentCallback(engine::Ref* sender);
  void pop_enterCommentCallback(engine::Ref* sender);
  void pop_reportCallback(engine::Ref* sender);
  void writeGreetingCallback(engine::Ref* sender);
  void pop_enterGreetingCallback(engine::Ref* sender);
  void pop_closeCallback(engine::Ref* sender);

  // The nickname every opponent action is about: the one the opponent's record panel shows.
  std::string opponentNickname() const;

  // ======================= decoders of the game server's records (ArenaSceneDecoders.cpp) ==========
  // One element of "rank_list": [ranking, nickname, win, defeat, point, comments, reports, rank_data].
  static void updateArenaSimpleUserInfo(ArenaSimpleUserInfo& entry, const engine::json::Value& element);
  // One element of the battle "history_list": [nickname, second line, won, point change, -, ranking,
  // rank_data].
  static void updateArenaHistoryUserInfo(ArenaSimpleUserInfo& entry, const engine::json::Value& element);
  // One element of the comment "history_list": [writer, second line, comment, rank_data].
  static void updateArenaCommentUserInfo(ArenaCommentUserInfo& entry, const engine::json::Value& element);
  // The opponent of a player_info_get or battle_start reply, with its line-up from "save_data";
  // nothing for a null opponent.
  static void updateArenaEnemyUserInfo(ArenaEnemyUnitInfo* opponent, const engine::json::Value& reply);

  // ======================= members =======================
  // Scene-graph children are held by the graph; the lobby keeps them to move and relabel them.
  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  // Set while a panel of the main screen covers the lobby: opponent buttons and row taps do nothing.
  bool coveredByPanel = false;
  engine::Sprite* background = nullptr;
  engine::Sprite* gradient = nullptr;
  engine::MenuItemSprite* channelButton = nullptr;
  engine::MenuItemSprite* rankedButton = nullptr;
  engine::Label* channelLabel = nullptr;
  engine::Label* entryCostLabel = nullptr;
  engine::Label* rankedCaption = nullptr;
  engine::Label* historyCaption = nullptr;
  engine::Label* commentsCaption = nullptr;
  engine::Label* greetingCaption = nullptr;
  engine::Label* historyTitle = nullptr;
  engine::Label* commentTitle = nullptr;
  engine::Layer* lobbyPanel = nullptr;
  engine::Layer* opponentPanel = nullptr;
  RankerInfoLayer* ownInfoPanel = nullptr;
  RankerInfoLayer* opponentInfoPanel = nullptr;
  engine::Sprite* leagueIcon = nullptr;
  engine::Label* leagueNameLabel = nullptr;
  std::array<engine::Label*, 2> rewardRowTitles{};
  // Captions of the four opponent buttons in tag order, retained.
  engine::RefVector<engine::Label> opponentButtonCaptions;
  std::array<engine::Sprite*, 2> badges{};
  std::array<engine::Label*, 2> badgeLabels{};
  // Row 0 direct battles, row 1 battles while away; columns: win points, win crystals, loss points.
  std::array<std::array<engine::Label*, 3>, 2> rewardLabels{};
  int32_t entryCost = 0;
  int32_t shownLeague = 0;
  int32_t shownChannel = kFirstChannel;
  int32_t currentArenaTab = kTabLobby;
  // Where a back step from page 4 (and from page 0) returns to; always below 4.
  int32_t returnArenaTab = kTabLobby;
  ArenaLobbyHost* mainScreen = nullptr;
  RankerListLayer* rankerList = nullptr;
  HistoryListLayer* historyList = nullptr;
  CommentListLayer* commentList = nullptr;
  UserDetailsLayer* userDetailsList = nullptr;
  // The four opponent buttons, in tag order.
  std::array<engine::MenuItemSprite*, 4> opponentButtons{};
  // The history, comments and greeting buttons.
  std::array<engine::MenuItemSprite*, 3> lobbyButtons{};
  engine::Menu* channelMenu = nullptr;

 private:
  void buildChannelButton();
  void buildOpponentPanel();
  void buildLobbyPanel();
  void buildRewardRows();
  void buildRankedButton(engine::Menu* menu);
  void buildLobbyButtons(engine::Menu* menu);
  void buildLists();
  // A record panel whose bar does not react (the own record and the opponent's).
  RankerInfoLayer* recordPanel();
  // The click, when sound effects are on.
  void playClick() const;
  // Opens the dialog in the main screen's main slot, replacing one there; false for a null dialog
  // or without a main screen.
  bool openDialog(PopupLayer* dialog);
  std::string text(int id) const;
  // The list layer of the shown page.
  ArenaListLayer* shownList() const;
  // Empties the comment list for the player's own comments or an opponent's.
  void clearComments(bool own);
  // The stored greeting on the own record panel.
  void showOwnGreeting();
};
