#pragma once
// What the player state asks of the main screen. The main screen implements it and registers
// itself with UserData::setBattleScene while it exists, so the model builds and is tested apart
// from it; without a main screen the calls are simply not made.
class BattleSceneServices {
 public:
  virtual ~BattleSceneServices() = default;

  // Restarts the day countdown from the corrected clock and, while a new day is pending,
  // rebuilds the screen's quests.
  virtual void setRemainTime() = 0;
  // Advances every live quest of the goal code by the amount (nothing in an arena battle).
  virtual void updateQuestGoalValue(int goal, double amount) = 0;
  // Items were added to the stored inventory: the item lists that show it rebuild (before the player
  // state is saved, as a grid on screen rewrites the stored order from its icons). Nothing by default.
  virtual void setInventoryChanged() {}
};
