#pragma once
// The dialog slots and messages of the screen the menus are shown on: the tab lists, their rows and
// the detail panel open their questions and notices there. The main screen implements it.
#include <string>

#include "engine/base/Color.h"

class PopupLayer;

namespace engine {
class Node;
class Ref;
}  // namespace engine

class MenuDialogs {
 public:
  static constexpr const char* kClickSound = "sound/se_click1.wav";

  virtual ~MenuDialogs() = default;

  // --- the main slot (depth 5000) ---
  // The dialog the slot holds, null when it is empty.
  virtual PopupLayer* mainDialog() const = 0;
  // Closes the dialog of the slot, if any, and empties the slot.
  virtual void removePop() = 0;
  // Closes the slot's dialog, then stores this one there; a null dialog leaves the slot empty.
  virtual void showMainPopup(PopupLayer* dialog) = 0;
  // The cancel answer of a dialog in the main slot: its button disabled, the click, the slot emptied.
  virtual void pop_cancelCallback(engine::Ref* sender) = 0;
  // --- the sub slot, over the detail panel ---
  virtual PopupLayer* subDialog() const = 0;
  virtual void removeSubPop() = 0;
  virtual void showSubPopup(PopupLayer* dialog) = 0;
  // The node a dialog names as its owner (PopupLayer::ownerScene).
  virtual engine::Node* dialogOwner() = 0;
  // --- messages ---
  // The timed message box, centred, kept by nobody.
  virtual void showSimplePop(const std::string& text, float seconds, const engine::Color3B& colour) = 0;
  // The timed notice, placed over the screen at the notices' depth.
  virtual void showNotiPop(const std::string& text, float seconds, const engine::Color3B& colour) = 0;
  // The click, when sound effects are on.
  virtual void playClick() = 0;
};
