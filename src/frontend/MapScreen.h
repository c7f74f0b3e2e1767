#pragma once
// What the world map and the state map ask of the main screen that shows them. The main screen
// implements it and hands itself to both maps, so that the maps are built and tested before it.
class PopupLayer;
class StateMapLayer;

class MapScreen {
 public:
  static constexpr int STATE_MAP_DEPTH = 100;

  virtual ~MapScreen() = default;

  // Set while a tab list or the unit detail panel covers the map.
  virtual bool isTabMenuShown() const = 0;
  // The open state map, null when none.
  virtual StateMapLayer* getOpenStateMap() const = 0;
  // Records the state map as the open one and adds it to the screen at STATE_MAP_DEPTH.
  virtual void addStateMap(StateMapLayer* stateMap) = 0;
  // Removes the open state map with cleanup and empties the slot.
  virtual void removeStateMap() = 0;
  // Closes the dialog of the main slot, if any, and empties the slot.
  virtual void removePop() = 0;
  // Stores the dialog in the main slot and adds it, centred, at the main slot's depth; a null
  // dialog leaves the slot empty.
  virtual void showMainPopup(PopupLayer* dialog) = 0;
  // Writes the board's own units back into the player state; nothing without a board.
  virtual void saveAllUnitsData() = 0;
};
