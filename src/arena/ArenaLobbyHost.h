#pragma once
// What the arena lobby asks of the main screen that shows it. The main screen implements it and
// hands itself to the lobby (ArenaScene::mainScreen) right after building it, so that the lobby is
// built and tested before the main screen's arena mode exists.
#include <string>

#include "engine/base/Color.h"

class PopupLayer;

class ArenaLobbyHost {
 public:
  virtual ~ArenaLobbyHost() = default;

  // --- the main dialog slot (depth 5000, centred on half the design size) ---
  // The dialog the slot holds, null when it is empty.
  virtual PopupLayer* mainDialog() const = 0;
  // Closes the dialog of the slot, if any, and empties the slot.
  virtual void removePop() = 0;
  // Closes the slot's dialog, then stores this one there; a null dialog leaves the slot empty.
  virtual void showMainPopup(PopupLayer* dialog) = 0;

  // --- messages ---
  // The timed message box, centred at depth 6000, kept by nobody.
  virtual void showSimplePop(const std::string& text, float seconds, const engine::Color3B& colour) = 0;
  // The dimmed waiting caption (depth 6000) in its own slot, replacing one shown.
  virtual void showBlackBG(const std::string& text) = 0;
  // The loading caption at (W/2, 20) until a list reply hides it.
  virtual void showLoadingLabel() = 0;

  // --- the screen around the lobby ---
  // True puts the tab buttons and the side buttons on screen and parks the close button; false the
  // reverse.
  virtual void showMainMenuView(bool shown) = 0;
  // The screen's "a tab list or the detail panel covers the view" flag.
  virtual void setTabMenuShown(bool shown) = 0;

  // --- the game server ---
  // "my_info_modify" with the account and the two snapshot texts; nothing without an account.
  virtual void sendMyArenaAccountInfo() = 0;

  // --- leaving ---
  // Every listener removed, then the 0.5 s fade to a new loading scene. The caller has set
  // SceneMode, BattleType and ArenaMatchType.
  virtual void modeChange() = 0;
};
