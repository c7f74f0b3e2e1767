#pragma once
// The main screen: the one game screen after the title. It is built once for the SceneMode the
// player state holds and the BattleType the data manager holds (world map, stage battle, and later
// the arena lobby and the arena battle), hosts the battle board, the tab lists, the dialogs and every
// touch and key of the game screen, and is left only through the mode change (modeChange), which
// comes back through the loading scene with a new main screen.
//
// The class is split over src/scene/<concern>/ by the sections below; each section's comment names
// the folder that holds its bodies.
#include <array>
#include <string>
#include <vector>

#include "arena/ArenaLobbyHost.h"
#include "arena/ArenaUnitPanelHost.h"
#include "arena/server/ArenaReplyScreen.h"
#include "scene/arena/ArenaJoinBar.h"
#include "scene/arena/ArenaJoinButton.h"
#include "battle/BoardSceneServices.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "frontend/MapScreen.h"
#include "frontend/tutorial/TutorialOverlay.h"
#include "game/units/ItemReturn.h"
#include "menus/TabListScreen.h"
#include "menus/detail/DetailPanelScreen.h"
#include "model/player/BattleSceneServices.h"
#include "popups/CardOpeningOwner.h"
#include "scene/cards/FaceCardColumn.h"
#include "scene/furniture/CurrencyBar.h"
#include "scene/furniture/InfoBar.h"
#include "scene/furniture/SideColumn.h"
#include "scene/quests/LiveQuests.h"
#include "scene/routing/TouchState.h"
#include "scene/skills/GlobalSkillBar.h"
#include "scene/stage/EtherGauge.h"
#include "scene/stage/MiningTally.h"
#include "scene/stage/StageInfoBar.h"
#include "scene/tabs/DialogSlots.h"
#include "scene/tabs/InventoryMarks.h"
#include "scene/tabs/ItemInfoBoxes.h"
#include "scene/tabs/ItemSaleTools.h"
#include "scene/tabs/TabView.h"

class ArenaScene;
class BattleBoard;
class DataManager;
class GlobalSkillIcon;
class Item;
class PopupLayer;
class QuestInfo;
class ShopItemLayer;
class StateMapLayer;
class TapMenuList;
class TapMenuObj;
class Unit;
class UnitDetailLayer;
class UnitFaceInfo;

class UserData;
class WorldMapBlur;
class WorldMapLayer;
struct SkillInfo;
namespace game {
struct ClassChangeResult;
struct NewUnitResult;
}  // namespace game

namespace engine {
class Event;
class EventListener;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class MenuItemToggle;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class ItemInfoLayer;
class OptionLayer;
class BattleRecordLayer;

class BattleScene : public engine::Layer,
                    public BoardSceneServices,
                    public BattleSceneServices,
                    public MapScreen,
                    public ArenaReplyScreen,
                    public ArenaLobbyHost,
                    public ArenaUnitPanelHost,
                    public CardOpeningOwner,
                    public TutorialScreen,
                    public TabListScreen,
                    public DetailPanelScreen {
 public:
  // The modes of the screen (the player state's SceneMode); 0 and anything unknown build the world map.
  static constexpr int kModeWorldMapNew = 0;
  static constexpr int kModeStageBattle = 1;
  static constexpr int kModeWorldMap = 2;
  static constexpr int kModeArenaLobby = 3;
  static constexpr int kBackKey = 6;
  // A single touch becomes a drag once it is this far from where it began.
  static constexpr float kDragDistance = 120.f;
  static constexpr float kModeChangeFade = 0.5f;
  static constexpr int kTabCount = TabView::kTabCount;
  // Where parked elements wait, off the left edge.
  static constexpr float kParkedX = -2000.f;

  // ======================= creation and life (scene/life) =======================
  // A scene holding a new main screen for the stored mode; without a child when the screen fails.
  static engine::Scene* createScene();
  ~BattleScene() override;
  using engine::Layer::init;
  bool init() override;
  // Leaves the screen: every listener removed, then a 0.5 s fade to a new loading scene. The caller
  // sets SceneMode (and BattleType) and saves first where its road says so.
  void modeChange() override;
  // The roster's records onto the board: at most 8 start joined, placed in the world-map (0) and
  // stage-battle modes.
  void placeRoster();
  void buildLiveQuests();
  void buildTabLists();
  void buildStageBattleMode();
  void buildWorldMapMode();
  // The boss battle's card, or the twin dragons' two.
  void addBossCards();
  void playMusic(const std::string& file);
  // The click, when sound effects are on.
  void playClick() override;
  // True while the tutorial overlay guides the screen (a step of 35 or less and the overlay up).
  bool tutorialRunning() const override;
  // Whether the tutorial holds the battle's end whatever else is open: while its step is 35 or less,
  // unless its overlay could not be built (then nothing would ever release the hold).
  bool tutorialHoldsBattleEnd() const;

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  int sceneMode = 0;
  BattleBoard* board = nullptr;
  WorldMapLayer* worldMap = nullptr;
  WorldMapBlur* worldMapBlur = nullptr;
  engine::Sprite* worldMapMask = nullptr;
  StateMapLayer* stateMap = nullptr;
  engine::Node* tutorialLayer = nullptr;
  bool tutorialUnbuildable = false;  // showTutorialOverlay found no overlay to build
  TabView tabView;

  // ======================= furniture (scene/furniture) =======================
  void buildTopBar();
  void buildInfoBar();
  void buildGradeSelectPanel();
  void buildTimeBox();
  void buildBannerBar();
  void buildSideMenu();
  void buildBottomBar();
  void buildTouchBlocker();
  void buildDimmer();
  // The caption of a grade toggle (tags 0-9 the grades, 10 the accessories).
  static std::string gradeToggleCaption(int tag);
  // The caption text id of a bottom tab.
  static int tabCaptionText(int tab);
  void blankCallback(engine::Ref* sender);
  // The host's achievement and leaderboard lists, or its sign-in first.
  void googlePlayAchieve(engine::Ref* sender);
  void googlePlayLeaderboard(engine::Ref* sender);

  CurrencyBar currencyBar;
  InfoBar infoPanels;
  ItemSaleTools itemSale;
  engine::Sprite* timeBox = nullptr;
  engine::Label* battleTimeLabel = nullptr;
  engine::Label* loadingLabel = nullptr;
  engine::Sprite* bannerBar = nullptr;
  SideColumn sideColumn;
  engine::Sprite* bottomBar = nullptr;
  engine::MenuItemSprite* touchBlocker = nullptr;
  engine::MenuItemSprite* topTouchBlocker = nullptr;

  // ======================= per-frame update (scene/update) =======================
  void update(float dt) override;
  void updateTabRows();
  void updateStageBattle(float dt);
  // The ether pool cut to the capacity, then the shown ether one catch-up step closer.
  void clampAndCatchUpEther();
  void updateEtherGauge();
  void updateBoxCollector();
  void updateEventPanels();
  void updateCurrencyLabels();
  // The step the shown ether takes toward a pool `gap` above it: 1, 8, 24 or 100, never past it.
  static int etherCatchUpStep(int gap);

  EtherGauge etherBar;

  // ======================= one-second update and day change (scene/update) =======================
  void oneSecondUpdate(float dt);
  void changeDay();
  void restUnits();
  void newQuestReload();
  void checkEventPopUpdate(float dt);
  void pop_cancelAndNextPopCallback(engine::Ref* sender);
  void showNewQuestList();
  // "%d:%02d:%02d" of a second count.
  static std::string countdownText(int seconds);

  int dayCountdown = 86400;

  // ======================= touch and back-key routing (scene/routing) =======================
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onKeyReleased(int keyCode, engine::Event* event);
  void registerListeners();
  // Pauses or resumes the game as the pause switch does: the director and every screen touch.
  void setGamePaused(bool paused);
  // The pause switch of the side column: its "play" face means paused.
  void pauseCallback();
  void showLeaveConfirmation();
  // Back to the title: saved, the screen forgotten by the player state, a normal stage next time.
  void pop_goToTitleCallback(engine::Ref* sender);

  // The screen's own listeners (fixed priority, so not tied to the node): taken off at its end.
  TouchState touchRoute;

  // ======================= tab view, dialog slots and messages (scene/tabs) =======================
  void removePop() override;
  void removeSubPop() override;
  // Fills the main slot at the slot's depth (5000) or at the given one.
  void showMainPopup(PopupLayer* dialog) override;
  void showMainPopup(PopupLayer* dialog, int depth);
  void showSubPopup(PopupLayer* dialog) override;
  void showSimplePop(const std::string& text, float seconds, const engine::Color3B& colour) override;
  void showNotiPop(const std::string& text, float seconds, const engine::Color3B& colour) override;
  void showBlackBG(const std::string& text) override;
  void removeBlackBG() override;
  void pop_cancelCallback(engine::Ref* sender) override;
  void pop_cancelAndQuitCallback(engine::Ref* sender);
  void pop_gotoWorldMapCallback(engine::Ref* sender);
  void pop_gotoBattleMapCallback(engine::Ref* sender);
  void removeSpr(engine::Node* node);
  void stopParticle(engine::Node* node);
  void menuTapCallback(engine::Ref* sender);
  void closeTapMenuCallback(engine::Ref* sender);
  void showTapMenuContents(bool open, int tab);
  void showUnitDetailLayer(bool open) override;
  void changeLocalString();
  bool isDetailPanelOpen() const;

  DialogSlots dialogs;
  bool battleEndHold = false;
  InventoryMarks refreshMarks;

  // ======================= item sale (scene/tabs/ItemSale.cpp) =======================
  void itemSelectToggleCallback(engine::Ref* sender);
  void itemSelectAllCallback(engine::Ref* sender);
  void itemGradeSelectToggleCallback(engine::Ref* sender);
  void itemSortCallback(engine::Ref* sender);
  void itemSellCallback(engine::Ref* sender);
  void pop_sellItemCallback(engine::Ref* sender);
  // Lays out the grade panel, the grid and its scroll bound for itemSale.itemSellMode.
  void showItemGradeSelectMenu();
  // itemSale.saleTotal from the items list's selection, and its caption.
  void sumSellItemPrice() override;
  // The two item information boxes, parked; none in arena battles.
  void buildItemInfoBoxes();
  // Parks both boxes at (-2000, 0).
  void hideItemInfoBoxes() override;
  ItemInfoBoxes itemInfoBoxes;

  // ======================= the world map's host (scene/life) =======================
  bool isTabMenuShown() const override { return tabView.tabViewOpen; }
  StateMapLayer* getOpenStateMap() const override { return stateMap; }
  void addStateMap(StateMapLayer* map) override;
  void removeStateMap() override;
  void saveAllUnitsData() override;

  // ======================= the board's flags and the player state's calls (scene/life) ============
  bool isBattleEndHold() const override { return battleEndHold; }
  float getOwnJoinPoints() const override { return arenaBar.ownJoinPoints; }
  void setOwnJoinPoints(float points) override { arenaBar.ownJoinPoints = points; }
  float getEnemyJoinPoints() const override { return arenaBar.enemyJoinPoints; }
  void setEnemyJoinPoints(float points) override { arenaBar.enemyJoinPoints = points; }
  void setInventoryChanged() override;
  bool isTabContentsShown() const override { return tabView.tabViewOpen; }
  bool isOptionPaused() const override;
  void setRemainTime() override;


  // ======================= quest goals (scene/quests) =======================
  void updateQuestGoalValue(int goal, double amount) override;
  void updateAlarmIcon(int tab, int count) override;
  void questRewardCallback(engine::Ref* sender);
  void clearQuestList();
  void clearTutorialEvent() override;

  LiveQuests quests;
  ShopItemLayer* freeBoxOffer = nullptr;

  // ======================= what the unit rows open (scene/rows) =======================
  // The seams of the unit screens: the unit rows' detail and open-slot buttons call these, and the
  // unit screens give them their panel and dialog.
  // The detail panel for the row's unit, slid up.
  void openUnitDetail(TapMenuObj* row) override;
  // The add-unit dialog of the open-slot row.
  void showAddSlotUnitPop() override;
  // The unit detail panel, built once in every mode with tab lists and parked below the screen.
  void buildDetailPanel();
  // The units of the arena opponent the lobby shows (the read-only panel steps through them); null
  // while there is none.
  const std::vector<Unit*>* opponentUnitList() const override;
  // The skill learning dialog for a skills page row, in the main slot.
  void showLearnSkillPop(int skillId) override;

  UnitDetailLayer* detailPanel = nullptr;

  // ======================= global skills (scene/skills) =======================
  void addGlobalSkillUI();
  void reloadGlobalSkillIconList() override;
  void reloadGlobalSkillIconList_enemy() override;
  void saveAllGlobalSkillCastTime() override;
  void resetAllGlobalSkillCastTime() override;
  SkillInfo* getGlobalSkillInfo(int skillId) override;
  void showGlobalSkillExp(bool show, const std::string& name, const std::string& explanation);
  void showGlobalWarningMessage(const std::string& text);

  GlobalSkillBar globalSkillBar;

  // ======================= unit face cards (scene/cards) =======================
  void addUnitFaceInfoUI();
  void updateUnitFaceInfo() override;
  static bool sortUnitFaceInfoByPos(UnitFaceInfo* a, UnitFaceInfo* b);

  FaceCardColumn faceCards;

  // ======================= stage display and banners (scene/stage) =======================
  void addStageInfoUI();
  void getMapNameProcess();
  void addMiningSumUi();
  void addMiningSumUi(bool crystals, double amount) override;
  void setWaveLabel(const std::string& text) override;
  void setEnemyCountLabel(const std::string& text) override;
  void setBattleTimeLabel(const std::string& text) override;
  void showBattleStartBar() override;
  void showBattleMessage(const std::string& title, const std::string& subtitle) override;
  void showBattleMessageOnce(const std::string& title, const std::string& subtitle) override;
  void showTouchWaitLabel() override;
  void changeBattleSpeed(engine::Ref* sender);
  // Where banners come to rest: the banner bar's place.
  engine::Vec2 bannerPoint() const;

  StageInfoBar stageBar;
  MiningTally miningTally;

  // ======================= stage flow and entries (scene/stage) =======================
  void stageExitCallback(engine::Ref* sender);
  void enterSubEvent(engine::Ref* sender);
  void enterMiningEvent(engine::Ref* sender);
  void pop_enterSubEventPop(engine::Ref* sender);
  void pop_enterDungeonCallback(engine::Ref* sender) override;
  // The floor the deep-dark leave question names: the count itself up to 9, then the first floor
  // after the last full ten.
  static int dungeonLeaveFloor(int floorCount);
  void openEventEntry(int battleType);
  // The leave question's confirming answer: to the world map while the battle still runs.
  void confirmStageExit(engine::Ref* sender);
  // Saved, stage-battle mode, the player state's screen forgotten, then the mode change.
  void leaveForSpecialBattle();

  // ======================= pick-ups (scene/pickups) =======================
  void drawEtherBall(engine::Vec2 from, int amount) override;
  void drawEtherBomb(engine::Vec2 point, float depth);
  void drawResourceObj(engine::Vec2 point, int kind, float fadeTime);
  void allGetItemBoxCallback(engine::Ref* sender);

  // ======================= experience and conditions (scene/units) =======================
  void giveExpForUnit(Unit* unit, double exp) override;
  void giveExpForGlobalSkillHaveUnits(int skillId, double exp) override;
  void giveExpForAllUnits(double exp) override;
  void upRiseCallback(engine::Ref* sender);
  void updateUnitConditionInfo(Unit* unit) override;

  // ======================= the player's unit actions (scene/units) =======================
  static constexpr size_t kInventoryCapacity = game::kInventoryCapacity;
  // The open-slot row's dialogs: the class page, then the name, then the new unit.
  void pop_addUnitCallback(engine::Ref* sender);
  void pop_unitNameOKCallback(engine::Ref* sender);
  void pop_unitNameCancelCallback(engine::Ref* sender);
  // A new unit of the class and card grade (game::addNewUnit), shown; false (and nothing changed)
  // when refused or without a board.
  bool addNewUnit(int classId, int grade, const std::string& name, double price);
  // The new unit's row, its face card in a stage battle, and the notice.
  void showNewUnit(const game::NewUnitResult& added);
  // The skill purchase of the skills page.
  void pop_skillLearnFromCrystal(engine::Ref* sender);
  void pop_skillLearnFromOrbs(engine::Ref* sender);
  // Buys the skill for the detail panel's unit (game::learnSkill); false when refused (a short
  // currency says so).
  bool learnSkill(int skillId, bool withCrystals);
  void pop_rebirthCallback(engine::Ref* sender) override;
  void pop_dischargeCallback(engine::Ref* sender) override;
  // An item taken off a unit goes back to the inventory: through the detail panel's inventory page,
  // into its last picked-up cell with the page re-sorted (which rewrites the stored inventory), or,
  // without a page, to the end of the stored inventory.
  void returnItemToInventory(const Item* item);

  // ======================= class change of the panel's unit (scene/units/UnitClassChange.cpp) =====
  // Changes the unit's class and grade for `cost` orbs (game::changeClass) and has the screen follow
  // it. The new fighter, or null when refused (nothing changed) or when the board could not build it.
  Unit* changeUnitClass(Unit* unit, TapMenuObj* row, int classId, int grade, double cost) override;
  // The row (or, without one, the panel) and the face card move over to the new fighter; the
  // inventory shows a weapon that came off; the notice.
  void followClassChange(TapMenuObj* row, const game::ClassChangeResult& changed);

  // ======================= reward boxes (scene/boxes) =======================
  // Stores the level in openBoxType and clears the main slot for the box dialog.
  void showOpenBoxEvent(int level) override;
  // The box dialog's open button: only while the main slot holds a dialog.
  void pop_openBoxCallback(engine::Ref* sender);
  // One opening of the box level in openBoxType (game::openRewardBoxes), its cards kept in
  // drawnCards. False, with a message and nothing paid or saved, when not even one box can be paid.
  bool openRewardBoxes(bool openTen);
  // The reward boxes lying on the board, which count against the inventory cap of an opening.
  int boardRewardBoxes() const;
  // The card opening's view of the last opening.
  const std::vector<OpenBoxDataInfo>& openedBoxCards() const override { return drawnCards; }

  // ======================= the arena battle (scene/arena) =======================
  // Both sides' units benched on the board with a join button each, the buttons shuffled with the
  // C generator; opponent records the board refuses get no button.
  void placeArenaLineups();
  // Moves `used` to the back of the player's buttons and lays the first four out on the bar.
  void sortArenaUnitJoinList(ArenaJoinButton* used);
  void showGlowEffectArenaUnitJoinBar();
  // Per frame: the join gauge, the player's buttons and one join attempt of the opponent.
  void updateArenaJoin();
  void showBattleArenaResult() override;
  // The exit's question in an arena battle, and its confirming answer: the battle is lost.
  void openArenaGiveUp();
  void pop_gotoArenaLobbyCallback(engine::Ref* sender);

  ArenaJoinBar arenaBar;

  std::vector<OpenBoxDataInfo> drawnCards;

  // ======================= the tutorial overlay (scene/tutorial) =======================
  static constexpr int kTutorialDepth = 1000;
  // At step 0 without an overlay: the installed overlay (TutorialOverlay) built for this screen,
  // added at (0, 0) at kTutorialDepth and kept in tutorialLayer, and the battle's end held until it
  // ends. Nothing when no overlay is installed or it cannot be built.
  void showTutorialOverlay();
  // TutorialScreen: the units tab's list.
  TapMenuList* guidedUnitsList() const override;
  // Passes a guided action on to the overlay; nothing without one.
  void reportTutorialEvent(int eventId) override;
  // The overlay's quit question (the back key while the tutorial runs).
  void askToQuitTutorial();

  // ======================= the inventory page's host (scene/rows, scene/routing) ==================
  // A touch the system took back: an item dragged in the detail panel goes back where it came from.
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
  // Rebuilds the detail panel's inventory page from the stored inventory and clears refreshMarks.inventoryDirty.
  void reloadShownInventoryPage() override;

  // ======================= what the menus read and mark (scene/tabs/MenuScreens.cpp) ==============
  // TabListScreen, DetailPanelScreen and the interfaces they share: the menus' view of the members
  // above.
  PopupLayer* subDialog() const override;
  engine::Node* dialogOwner() override;
  BattleBoard* shownBoard() const override;
  UserData* playerState() const override;
  ItemInfoLayer* touchedItemInfo() const override;
  ItemInfoLayer* wornItemInfo() const override;
  void markItemTabDirty() override;
  void markInventoryDirty() override;
  bool inventoryNeedsReload() const override;
  int itemSaleMode() const override;
  bool inStageBattle() const override;
  int openTab() const override;
  const std::vector<QuestInfo*>& shownQuests() const override;
  void selectQuest(QuestInfo* quest) override;
  void setFreeBoxOffer(ShopItemLayer* offer) override;
  TapMenuList* openList() const override;
  void enableTabViewClose() override;
  UnitDetailLayer* shownDetailPanel() const override;

  // ======================= option and battle record panels (scene/options, scene/records) ==========
  // Both side panels, built in every mode at z 2000 and centred; the record panel opens only in
  // stage-battle mode.
  void buildSidePanels();
  // The record panel is slid in: it takes every touch first (scene/routing).
  bool recordPanelOpen() const;

  OptionLayer* optionLayer = nullptr;
  BattleRecordLayer* recordLayer = nullptr;

  // ======================= the arena lobby and its login (scene/arena) =======================
  // The lobby mode's build: its music, the info bar, the lobby itself; the server list is asked for
  // at the end of creation.
  void buildArenaLobbyMode();
  void addArenaInfoUI();
  // The arena entry button's question, and its confirming answer: saved, then the lobby mode.
  void entetArenaLeagueCallback(engine::Ref* sender);
  void pop_entetArenaLeagueCallback(engine::Ref* sender);
  // The info bar's exit: asks whether to leave for the stage battle screen.
  void arenaExitCallback(engine::Ref* sender);
  // Closes the main dialog and takes the lobby back to the page shown before.
  void pop_cancelAndHomeCallback(engine::Ref* sender);
  // The tab buttons and the side column shown (the lobby's main page) or put away.
  void showMainMenuView(bool show) override;
  bool hasArenaLobby() const override { return arenaLobby != nullptr; }
  bool hasOpponentInfoPanel() const override;
  // The login after the server list: the nickname dialog for a player without an account, else
  // the own record and the upload; the top ranks in every case.
  void check_serverLogin() override;
  void requestUserNickname();
  // The own nickname on the lobby's record panel, and the country flag.
  void showOwnArenaName();
  // The nickname dialog in the main slot (the country code is not asked again).
  void openNicknameDialog();
  void pop_nicknameCallback(engine::Ref* sender);
  // account_create with the name cut to its length; nothing when nothing is left of it.
  void sendNewUserNickname(const std::string& name);
  void showID_duplication() override;
  void showID_createError() override;
  void showAccountCreateSuccess() override;
  // my_info_modify with the player's arena snapshots; nothing without an account.
  void sendMyArenaAccountInfo() override;
  void updataMyRankingInfo() override;
  void updateLeagueRewardInfo() override;
  // The one-button notices that end the login: each leaves the arena.
  void showServerOutPop() override;
  void show_getMyInfoError(int textId) override;
  void showBattle_findError() override;
  // The lobby's list hooks: the list rebuilt when the lobby shows it, then the loading caption parked.
  void hiddenLoadingLabel() override;
  void reloadRankList(int count) override;
  void reloadMatchHistory() override;
  void reloadCommentHistory(int count) override;
  void reloadTargetUserDetailInfo() override;
  void addEnemyInfoData(const ArenaSimpleUserInfo& entry) override;
  void showArenaNotice(int textId) override;
  // The ranked battle the server found: to the arena battle through the loading scene, unsaved.
  void reloadImageAndStart() override;
  // What the lobby asks of its host beyond the dialog slots and messages above.
  PopupLayer* mainDialog() const override;
  void showLoadingLabel() override;
  void setTabMenuShown(bool shown) override;
  // An opponent's unit on the detail panel, read-only, over the lobby.
  bool showArenaUnitDetail(Unit* unit, int index) override;

  ArenaScene* arenaLobby = nullptr;
  engine::Sprite* arenaInfoBar = nullptr;
};
