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
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "popups/PopupFrameSettings.h"

class QuestInfo;

class PopupLayer : public engine::Layer {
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
  static PopupLayer* showSubEventEnterPop(int32_t battleType, const ButtonAction& cancel, const ButtonAction& enter);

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
  bool initSubEventEnterPop(int32_t battleType, const ButtonAction& cancel, const ButtonAction& enter);
  bool initQuestInfoPop(const QuestInfo* quest, const ButtonAction& close);
  bool initAddQuestListPop(const std::vector<QuestInfo*>& quests, const ButtonAction& ok);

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

 private:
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
  engine::FiniteTimeAction* slideIn(bool setsReady);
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

  bool closing_ = false;
};
