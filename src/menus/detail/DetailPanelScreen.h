#pragma once
// What the unit detail panel and its pages ask of the main screen that shows them, besides its
// dialogs, its tutorial, the board and player state, the item boxes and what the records page asks:
// the open tab list, the arena opponent's units, the panel's closing, the global skills, the skill
// purchase's question, the release and rebirth answers, and the class change. The main screen
// implements it and hands itself to the panel and its class page (UnitDetailLayer::hostScene,
// ClassChangeLayer::hostScene).
#include <vector>

#include "menus/InventoryScreen.h"
#include "menus/MenuDialogs.h"
#include "menus/MenuGuide.h"
#include "menus/records/RecordsScreen.h"

class TapMenuList;
class TapMenuObj;
class Unit;
struct SkillInfo;

namespace engine {
class Ref;
}

class DetailPanelScreen : public virtual MenuDialogs,
                          public virtual MenuGuide,
                          public virtual InventoryScreen,
                          public virtual RecordsScreen {
 public:
  // The open tab list, null when none is open.
  virtual TapMenuList* openList() const = 0;
  // The units of the arena opponent the lobby shows (the read-only panel steps through them); null
  // while there is none.
  virtual const std::vector<Unit*>* opponentUnitList() const = 0;
  // Slides the panel up (true) or down.
  virtual void showUnitDetailLayer(bool open) = 0;
  // The tab view's close button enabled again, as the panel closes.
  virtual void enableTabViewClose() = 0;
  // The global-skill button of a skill, null when the bar has none.
  virtual SkillInfo* getGlobalSkillInfo(int skillId) = 0;
  // The skill learning dialog for a skills page row, in the main slot.
  virtual void showLearnSkillPop(int skillId) = 0;
  // The answers of the release and rebirth questions, for the panel's unit.
  virtual void pop_rebirthCallback(engine::Ref* sender) = 0;
  virtual void pop_dischargeCallback(engine::Ref* sender) = 0;
  // Changes the unit's class and grade (game::changeClass) and has the screen follow it: the row,
  // the panel and the face card move over to the new fighter. The new fighter, or null when refused
  // or when the board could not build it.
  virtual Unit* changeUnitClass(Unit* unit, TapMenuObj* row, int classId, int grade, double cost) = 0;
};
