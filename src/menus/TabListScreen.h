#pragma once
// What the tab lists, their rows and the item grid ask of the main screen that shows them, besides
// its dialogs, its tutorial, the board and player state and the item boxes: the mode and the open
// tab, the live quests, the free box offer, and what the unit rows' buttons open. The main screen
// implements it and hands itself to every list it builds (TapMenuList::scene), which hands it on to
// its rows.
#include <vector>

#include "menus/InventoryScreen.h"
#include "menus/MenuDialogs.h"
#include "menus/MenuGuide.h"
#include "menus/MenuPlayState.h"

class QuestInfo;
class ShopItemLayer;
class TapMenuObj;

namespace engine {
class Ref;
}

class TabListScreen : public virtual MenuDialogs,
                      public virtual MenuGuide,
                      public virtual MenuPlayState,
                      public virtual InventoryScreen {
 public:
  // True in the stage-battle mode (false on the world map, in the arena lobby and its battle).
  virtual bool inStageBattle() const = 0;
  // The open tab (0 units, 1 items, 2 quests, 3 shop), -1 when none is.
  virtual int openTab() const = 0;
  // The live quests the quests tab lists, in their order; the screen owns them.
  virtual const std::vector<QuestInfo*>& shownQuests() const = 0;
  // The quest whose dialog is open (a dungeon quest's question).
  virtual void selectQuest(QuestInfo* quest) = 0;
  // The shop's first box, whose badge counts the free boxes; null when the shop has none.
  virtual void setFreeBoxOffer(ShopItemLayer* offer) = 0;
  // The detail panel for the row's unit, slid up.
  virtual void openUnitDetail(TapMenuObj* row) = 0;
  // The add-unit dialog of the open-slot row.
  virtual void showAddSlotUnitPop() = 0;
  // The dungeon question's entering answer.
  virtual void pop_enterDungeonCallback(engine::Ref* sender) = 0;
  // A shop box's buy button: the box dialog for that box level in the main slot.
  virtual void showOpenBoxEvent(int level) = 0;
};
