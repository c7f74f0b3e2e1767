#pragma once
// The board and the player state the menus show, and what the screen refreshes after a menu changed
// them: the quest goals and the tab badges, the global-skill bar, the face cards. The main screen
// implements it.
class BattleBoard;
class UserData;

class MenuPlayState {
 public:
  virtual ~MenuPlayState() = default;

  // The screen's battle board, null while it has none.
  virtual BattleBoard* shownBoard() const = 0;
  // The player state the screen shows.
  virtual UserData* playerState() const = 0;
  // Advances every live quest of the goal code (nothing in an arena battle).
  virtual void updateQuestGoalValue(int goal, double amount) = 0;
  // A positive count adds to a tab's badge (1 items, 2 quests), a negative one clears it.
  virtual void updateAlarmIcon(int tab, int count) = 0;
  // The global-skill bar rebuilt from the joined units' skills.
  virtual void reloadGlobalSkillIconList() = 0;
  // The face cards follow the board's units.
  virtual void updateUnitFaceInfo() = 0;
};
