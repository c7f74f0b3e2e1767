#pragma once
// The one modal dialog of the game. Each kind is built by a static show... creator that hands the
// dialog out autoreleased (or null when it cannot be built); the owner centres it on half the design
// size, adds it at its slot's depth and later asks it to close (PopupSlot does both). The dialog only
// calls its owner's button actions; it changes no player state itself.
//
// What the kinds share: a dark full-screen blocker behind the panel that swallows touches, a panel
// that slides in from above (0.4 s to 10 points below its rest, 0.1 s back up) and out again, and the
// ready flag that back-key handlers consult. Once a close has begun no button of the dialog fires
// any more and a further close is ignored; a close during the slide-in stops it and leaves from where
// the panel is.
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/RefVector.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBox.h"
#include "popups/CardOpeningOwner.h"
#include "popups/PopupFrameSettings.h"

class QuestInfo;

namespace engine {
class Scale9Sprite;
}

class PopupLayer : public engine::Layer, public engine::EditBoxDelegate {
 public:
  using ButtonAction = engine::MenuItem::Callback;

  static constexpr const char* kSheet = "ui/battleScene.plist";
  static constexpr const char* kFont = "fonts/NotoSansCJKkr-Regular.otf";
  static constexpr const char* kBlockerFrame = "blackBG.png";
  // Where a panel waits above the screen, and the dip below its rest that every slide passes.
  static constexpr float kPanelAboveY = 1000.f;
  static constexpr float kPanelDipY = -10.f;
  static constexpr float kSlideDownSeconds = 0.4f;
  static constexpr float kSlideSettleSeconds = 0.1f;
  static constexpr float kCloseDipSeconds = 0.1f;
  static constexpr float kCloseLeaveSeconds = 0.4f;
  static constexpr float kBlockerFadeInSeconds = 0.4f;
  static constexpr float kBlockerFadeOutSeconds = 0.2f;
  // The toast comes in from the right: 650 points left in 0.2 s, 10 back in 0.05 s, and out the same way.
  static constexpr float kToastSlideSeconds = 0.2f;
  static constexpr float kToastSettleSeconds = 0.05f;
  static constexpr float kToastEnterBy = 650.f;
  static constexpr float kToastSettleBy = 10.f;

  // --- notices and confirmations ---
  // The timed message box: slides in, stays `seconds`, leaves by itself. No blocker.
  static PopupLayer* showPopLayer(const std::string& text, float seconds, const engine::Color3B& colour);
  // The toast: slides in from the right edge, stays `seconds`, slides back out. No blocker.
  static PopupLayer* showNotiPopLayer(const std::string& text, float seconds, const engine::Color3B& colour,
                                      bool high);
  // One button under a message; `dim` darkens the screen behind it.
  static PopupLayer* showPopLayer(const std::string& text, const std::string& caption, const ButtonAction& action,
                                  bool dim);
  // Cancel side on the left, confirm side on the right.
  static PopupLayer* showPopLayer(const std::string& text, const std::string& leftCaption,
                                  const std::string& rightCaption, const ButtonAction& leftAction,
                                  const ButtonAction& rightAction, bool dim, bool animate);
  // The screen dimmed under a caption while something is awaited; closed by removeBlankPopLayer.
  static PopupLayer* showBlankPop(const std::string& caption);

  // --- the deep-dark dungeon ---
  // The one-time explanation with its OK button.
  static PopupLayer* showDeepDarkExpPop(const ButtonAction& ok);
  // Resume from the last full ten floors, restart from floor 1, or close.
  static PopupLayer* showtDeepDarkEnterPop(const ButtonAction& close, const ButtonAction& resume,
                                           const ButtonAction& restart);

  // --- the day change's notices ---
  // The free boxes a day change granted, with its OK button.
  static PopupLayer* showAddBoxCountPop(int boxes, const ButtonAction& ok);
  // The quests a day change added, in list order (the first four), with its OK button.
  static PopupLayer* showAddQuestListPop(std::vector<QuestInfo*> quests, const ButtonAction& ok);

  // --- quests ---
  // One quest explained: its kind icon, level and title, description, and a close button. Like the
  // added-quests dialog it copies what it shows and keeps no pointer to the quest.
  static PopupLayer* showQuestInfoPop(const QuestInfo* quest, const ButtonAction& close);

  // --- special battle entries ---
  // A weekday quest's battle: the quest's kind icon and title, the mine or boss of the target class,
  // cancel and enter.
  static PopupLayer* showSubQuestEnterPop(int32_t questKind, const std::string& title, int32_t targetClass,
                                          const ButtonAction& cancel, const ButtonAction& enter);
  // A piece event (battle type 3 mining, 5 twin dragons): its pieces as n/20 on the enter button,
  // which carries the battle type as its tag and works only at 20 pieces.
  // The release (kind 1) or rebirth (kind 2) question for a unit of the class, with the amount the
  // player would receive; the two effects the owner plays on it when the player confirms.
  static PopupLayer* showDiscahrgeUnitPop(int32_t kind, int32_t classId, int32_t amount, const ButtonAction& cancel,
                                          const ButtonAction& ok);
  void disappearUnit();
  void rebirthUnit();
  // The merge of ten class cards of a grade into one of the next; selectedValue is the grade and
  // upgradeCost the orb price of the fixed table (0 outside grades 0-4).
  // The add-unit dialog: the class page its opener built (ClassChangeLayer::createNewUnitPage, kept
  // as classPage) and a close button.
  static PopupLayer* showAddNewClassPop(engine::Node* page, const ButtonAction& close);
  // The class card of a class and grade fading in behind the panel (replacing one shown), and its
  // fade-out.
  void addNewClassCard(int32_t classId, int32_t grade);
  void removeClassCard();
  static PopupLayer* showCardUpgradePop(int32_t grade, const ButtonAction& cancel, const ButtonAction& ok);
  static double cardUpgradeCost(int32_t grade);
  // The class change question of the detail panel: the unit's class and grade beside the new ones,
  // the sentence naming both classes and the OK button with the orb cost. Only the pressed button is
  // handed back; the owner pays and changes the unit.
  static PopupLayer* showClassChangePop(int32_t currentClass, int32_t currentGrade, int32_t newClass,
                                        int32_t newGrade, double cost, const ButtonAction& cancel,
                                        const ButtonAction& ok);
  static PopupLayer* showSubEventEnterPop(int32_t battleType, const ButtonAction& cancel, const ButtonAction& enter);

  // --- text entry: one line of text in an edit box preset with the initial text; the owner's OK
  // reads inputText and applies its own limits ---
  // A unit's name, with the random-name button; the panel rests 120 points up when raised, else 60
  // points down.
  static PopupLayer* showEditNamePop(std::string text, const ButtonAction& cancel, const ButtonAction& ok,
                                     bool raised);
  // An arena comment, with a preview of it in the upper screen (refreshed when editing ends).
  static PopupLayer* showEditCommentPop(std::string text, const ButtonAction& cancel, const ButtonAction& ok);
  static PopupLayer* showEditGreetingPop(std::string text, const ButtonAction& cancel, const ButtonAction& ok);
  static PopupLayer* showArenaNicknamePop(std::string text, const ButtonAction& cancel, const ButtonAction& ok);
  // --- skill learning: one skill offered for crystals (left) or orbs (right); a tap anywhere else
  // cancels. The dialog keeps the skill id in selectedValue and pays nothing itself ---
  static PopupLayer* showLearnSkillPop(int32_t skillId, const ButtonAction& byCrystals, const ButtonAction& byOrbs,
                                       const ButtonAction& cancel);
  // The random-name button: one of the 200 stock names (texts 40001-40200) replaces what was typed.
  void randomCallBack(engine::Ref* item);
  // The comment preview follows inputText; nothing without a preview.
  void setCommentBoxString();
  // The number of lines a label shows after wrapping at its width.
  static int shownLineCount(engine::Label* label);
  void editBoxEditingDidBegin(engine::EditBox* box) override;
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* box) override;
  void editBoxEditingDidEndWithAction(engine::EditBox* box, EditBoxEndAction action) override;

  // The layer's own initialiser; every field starts empty.
  bool init() override;
  bool init(const std::string& text, float seconds, const engine::Color3B& colour);
  bool initNoti(const std::string& text, float seconds, const engine::Color3B& colour, bool high);
  bool init(const std::string& text, const std::string& caption, const ButtonAction& action, bool dim);
  bool init(const std::string& text, const std::string& leftCaption, const std::string& rightCaption,
            const ButtonAction& leftAction, const ButtonAction& rightAction, bool dim, bool animate);
  bool initBlankPop(const std::string& caption);
  bool initDeepDarkExpPop(const ButtonAction& ok);
  bool initDeepDarkEnterPop(const ButtonAction& close, const ButtonAction& resume, const ButtonAction& restart);
  bool initSubQuestEnterPop(int32_t questKind, const std::string& title, int32_t targetClass,
                            const ButtonAction& cancel, const ButtonAction& enter);
  bool initDiscahrgeUnitPop(int32_t kind, int32_t classId, int32_t amount, const ButtonAction& cancel,
                            const ButtonAction& ok);
  bool initAddNewClassPop(engine::Node* page, const ButtonAction& close);
  bool initCardUpgradePop(int32_t grade, const ButtonAction& cancel, const ButtonAction& ok);
  bool initClassChangePop(int32_t currentClass, int32_t currentGrade, int32_t newClass, int32_t newGrade, double cost,
                          const ButtonAction& cancel, const ButtonAction& ok);
  bool initSubEventEnterPop(int32_t battleType, const ButtonAction& cancel, const ButtonAction& enter);
  bool initQuestInfoPop(const QuestInfo* quest, const ButtonAction& close);
  bool initAddQuestListPop(const std::vector<QuestInfo*>& quests, const ButtonAction& ok);
  bool initLearnSkillPop(int32_t skillId, const ButtonAction& byCrystals, const ButtonAction& byOrbs,
                         const ButtonAction& cancel);
  bool initEditNamePop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok, bool raised);
  bool initEditCommentPop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok);
  bool initEditGreetingPop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok);
  bool initArenaNicknamePop(const std::string& text, const ButtonAction& cancel, const ButtonAction& ok);

  // --- option lists: a column of rows, the marked one yellow, with cancel and OK below. A row tap
  // only marks (selectedValue); the owner's OK reads it, applies it and closes; cancel only closes ---
  // The language rows (texts 60001-60003), marking the current language.
  static PopupLayer* showChangeLocal(const ButtonAction& cancel, const ButtonAction& ok);
  // The five ranking channels, channel 0 lowest, marking `channel` (a value outside 0-4 marks none).
  static PopupLayer* showChangeLeagueChannel(int32_t channel, const ButtonAction& cancel, const ButtonAction& ok);
  bool initChangeLocal(const ButtonAction& cancel, const ButtonAction& ok);
  bool initChangeLeagueChannel(int32_t channel, const ButtonAction& cancel, const ButtonAction& ok);
  // The row handler of both: the tapped row's tag becomes selectedValue and the rows recolour.
  void changeLocalCallback(engine::Ref* sender);
  // The picker's rows, row i at position i, each tagged with i.
  engine::RefVector<engine::Label> optionLabels;
  // --- reward boxes and their card opening ---
  // The box dialog of a box level (0 free, 1 crystal, 2 premium): the closed box over two turning
  // magic circles, its price, cancel, open and the open-ten switch (kept in the setting "openBox10").
  // It pays nothing; the owner's open action charges, draws and grants, then calls
  // startOpenCardEvent on it.
  static PopupLayer* showOpenBoxPop(int32_t level, const ButtonAction& cancel, const ButtonAction& open);
  bool initOpenBoxPop(int32_t level, const ButtonAction& cancel, const ButtonAction& open);
  // The open-ten switch: flipped, stored at once, the price refreshed.
  void checkAllBoxOpenToggle(engine::Ref* item);
  // The price label from the level, the switch and the player's crystals.
  void checkAllBoxOpenProcess();
  // How many crystal boxes the open-ten switch opens: what the crystals pay for, at most ten.
  static int32_t affordableBoxes(int32_t level, double crystals);
  // Turns the box dialog into the card screen: the opened box, the burst, `count` face-down cards
  // dealt into a row, the next button with its counter and the close button.
  void startOpenCardEvent(int32_t count);
  // Turns over the front card (one tap every 0.25 s at most); after the last one the owner closes.
  void nextOpenCardCallback(engine::Ref* item);
  // The card screen's close: the owner closes its main slot.
  void closeCallback(engine::Ref* item);
  // The face of a drawn card: a class card, an item, gold, orbs or a blank.
  static engine::Sprite* getCardImage(const OpenBoxDataInfo& card);
  // Takes a short-lived sprite of the card screen off the panel.
  void removeSpr(engine::Node* node);

  // --- the exchange and the arena's notices ---
  // A message, a currency (0 gold, 1 orbs, 2 crystals) with "+ " and its amount, cancel on the left
  // and OK on the right. The OK action comes first. Ready for the back key once it has slid in.
  static PopupLayer* showExchangePop(int32_t currency, const std::string& message, double amount,
                                     const ButtonAction& ok, const ButtonAction& cancel);
  // A message with one OK button; the back key leaves it up.
  static PopupLayer* showArenaNotice(const std::string& message, const ButtonAction& ok);
  // The badge of a league (0-4) above a message, with one OK button; selectedValue is the league.
  static PopupLayer* showArenaChangeLeague(int32_t league, const std::string& message, const ButtonAction& ok);
  bool initExchangePop(int32_t currency, const std::string& message, double amount, const ButtonAction& ok,
                       const ButtonAction& cancel);
  bool initArenaNotice(const std::string& message, const ButtonAction& ok);
  bool initArenaChangeLeague(int32_t league, const std::string& message, const ButtonAction& ok);

  // --- closing ---
  // The blocker fades out in 0.2 s while the panel dips 10 points (0.1 s) and leaves upwards (0.4 s);
  // then the dialog detaches.
  void removePopLayer();
  // The same after the panel has stayed `delay` seconds with its buttons already dead; `action` runs
  // just before the dialog detaches.
  void removePopLayerToDelay(float delay, std::function<void()> action);
  // The dimmed background's close: the blocker fades out, then the dialog detaches.
  void removeBlankPopLayer();
  // The self-closes of the timed message box and of the toast, run by their own sequences.
  void removePopCallback(engine::Ref* item);
  void removeNotiPopCallback(engine::Ref* item);
  // True from the first close request on.
  bool isClosing() const { return closing_; }

  // Ends a particle system's emission and takes it off its parent at once; nothing for null.
  static void stopParticle(engine::Node* node);
  // The tap action of most blockers: nothing.
  void blankCallBack(engine::Ref* item);

  // Whether the main screen's world-map build shows the dungeon explanation now: once per
  // installation, when the last stage of state 14 has 100 or more waves cleared (as the world map
  // shows the dungeon then). The first true clears the setting "lastDungeonPop" before the dialog
  // opens, so it never comes again, even if the game ends while it is up.
  static bool claimDeepDarkExpTurn();
  // The resume floor the entry dialog offers: the first floor after the last full ten floors
  // reached, or 0 below floor 10.
  static int32_t dungeonResumeFloor(int32_t floorCount);

  // --- fields owners and tests read ---
  engine::Sprite* panel = nullptr;
  engine::Label* messageLabel = nullptr;
  engine::MenuItemSprite* blocker = nullptr;
  engine::Menu* panelMenu = nullptr;
  bool isReady = false;
  // The skill id of the skill learning dialog, the class of a unit dialog.
  int32_t selectedValue = 0;
  // Text entry.
  std::string inputText;
  engine::EditBox* editBox = nullptr;
  engine::Scale9Sprite* previewBox = nullptr;
  engine::Label* previewLabel = nullptr;
  // The screen that opened the dialog, where its owner needs it back.
  engine::Node* ownerScene = nullptr;
  // The node a unit dialog's effect animates (the preview unit's body), or null.
  engine::Node* featuredNode = nullptr;
  double upgradeCost = 0;
  engine::Node* classPage = nullptr;  // the add-unit dialog's class page
  engine::Sprite* classCardNode = nullptr;
  // The reward box dialog and its card screen.
  bool openTenBoxes = false;
  int32_t cardCount = 0;
  engine::RefVector<engine::Sprite> cardDeck;  // face-down cards still to turn, front first
  engine::MenuItemSprite* nextCardButton = nullptr;
  engine::RefVector<engine::MenuItem> dialogButtons;

 private:
  struct TextEntryLayout;
  bool initTextEntry(const TextEntryLayout& layout, const std::string& text, const ButtonAction& cancel,
                     const ButtonAction& ok);
  // The creators' convention: allocated without throwing, built by the kind's initialiser, handed
  // out autoreleased; null, and nothing left over, when either fails.
  template <class Initialiser>
  static PopupLayer* build(Initialiser&& initialiser) {
    auto* dialog = new (std::nothrow) PopupLayer();
    if (!dialog) return nullptr;
    if (!initialiser(*dialog)) {
      delete dialog;
      return nullptr;
    }
    dialog->autorelease();
    return dialog;
  }

  // Building steps shared by the kinds: the sheet, the blocker (fading to its dim level when `dim`),
  // and the panel sliding in. `third` is the action of a blocker whose tap runs one.
  bool buildFrame(PopupKind kind, bool dim, const ButtonAction& third = nullptr);
  void addBlocker(const PopupFrameSettings& settings, bool dim, const ButtonAction& third);
  bool addPanel(const PopupFrameSettings& settings);
  engine::FiniteTimeAction* slideIn(bool setsReady, float restY = 0);
  // A label in the dialog's font with the black shadow of the given offset and blur.
  static engine::Label* makeLabel(const std::string& text, float size, const engine::Size& dimensions,
                                  engine::TextHAlignment hAlign, const engine::Size& shadowOffset, int blur);
  // A button of two frames with a caption centred on it; null when a frame is missing.
  static engine::MenuItemSprite* makeButton(const char* normalFrame, const char* selectedFrame,
                                            const std::string& caption, const ButtonAction& action,
                                            const engine::Size& shadowOffset, int blur);

  // Marks the close; false when one has begun already. Every button goes dead, the blocker too
  // (it keeps swallowing touches until the dialog detaches).
  bool beginClose();
  void fadeOutBlocker(bool thenDetach);
  // The panel's way out: an optional wait, the dip, the climb, the caller's action, the detach.
  void leave(float delay, std::function<void()> action);
  // The entry dialogs' picture at (W / 2, 320) over its dark backing, and their icon and title.
  bool addEntryPicture(const char* picture);
  bool addEntryHeading(const char* icon, const std::string& title);
  void detach();
  static float designWidth();
  // The card screen's pieces.
  void addArenaNoticeButton(const ButtonAction& ok);
  void dealCards(int32_t count);
  void lockNextButton(float seconds);
  void startParticle(engine::Vec2 point, int depth);
  void showCardFace(const OpenBoxDataInfo& card, int32_t revealNumber);
  void setCounter(int32_t shown);

  struct OptionListLayout;
  bool initOptionList(const OptionListLayout& layout, const std::vector<std::string>& rows, const ButtonAction& cancel,
                      const ButtonAction& ok);
  void markOptionRows();

  bool closing_ = false;
};
