#pragma once
// What the battle board asks of the main screen: experience and quest progress, the global-skill
// bars, banners, labels, face cards and a few of the screen's flags. The main screen implements it
// and hands itself to the board right after the board's init (BattleBoard::battleScene), so the
// board builds and is tested apart from it; without a main screen the calls are simply not made.
#include <string>

#include "engine/base/Geometry.h"

class Unit;

class BoardSceneServices {
 public:
  virtual ~BoardSceneServices() = default;

  // --- flags and labels of the screen ---
  // Set while a tab list or the option panel is open or the tutorial runs; the board leaves the
  // stage-clear, special-win, time-over and defeat states waiting while it is set.
  virtual bool isBattleEndHold() const = 0;
  virtual void setWaveLabel(const std::string& text) = 0;
  virtual void setEnemyCountLabel(const std::string& text) = 0;
  virtual void setBattleTimeLabel(const std::string& text) = 0;
  // The arena join points of the two sides (0 to 20); the board lets them grow each battle second.
  virtual float getOwnJoinPoints() const = 0;
  virtual void setOwnJoinPoints(float points) = 0;
  virtual float getEnemyJoinPoints() const = 0;
  virtual void setEnemyJoinPoints(float points) = 0;
  // Adds to the mined orbs (crystals false) or crystals total of a mine battle and shows it, when
  // the screen has that label.
  virtual void addMiningSumUi(bool crystals, double amount) = 0;
  // A reward box put an item into the inventory: the items tab and the detail panel rebuild their
  // lists when next shown.
  virtual void setInventoryChanged() = 0;
  // While the tab contents are shown or the option panel pauses the game, a touch on the reward
  // airship does nothing.
  virtual bool isTabContentsShown() const = 0;
  virtual bool isOptionPaused() const = 0;

  // --- experience and quests ---
  virtual void giveExpForUnit(Unit* unit, double exp) = 0;
  virtual void giveExpForGlobalSkillHaveUnits(int skillId, double exp) = 0;
  virtual void giveExpForAllUnits(double exp) = 0;
  // Advances every live quest of the goal code (nothing in an arena battle).
  virtual void updateQuestGoalValue(int goal, double amount) = 0;
  // A positive count adds to a tab's badge (1 items, 2 quests), a negative one clears it.
  virtual void updateAlarmIcon(int tab, int count) = 0;

  // --- global skills ---
  // Rebuild the own (enemy) global-skill buttons, writing the board's globalSkills rows (power and
  // owner counts).
  virtual void reloadGlobalSkillIconList() = 0;
  virtual void reloadGlobalSkillIconList_enemy() = 0;
  virtual void saveAllGlobalSkillCastTime() = 0;
  virtual void resetAllGlobalSkillCastTime() = 0;

  // --- banners, ether ball and cards ---
  virtual void showBattleMessage(const std::string& title, const std::string& subtitle) = 0;
  virtual void showBattleMessageOnce(const std::string& title, const std::string& subtitle) = 0;
  virtual void showBattleStartBar() = 0;
  // Shows the touch-to-continue caption and sets the board's battleState to 9.
  virtual void showTouchWaitLabel() = 0;
  // Sends `amount` ether from a point of the screen (a board point plus boardPosition) to the
  // ether gauge, which adds it to the board's ether.etherPool on arrival.
  virtual void drawEtherBall(engine::Vec2 from, int amount) = 0;
  virtual void updateUnitFaceInfo() = 0;
  virtual void updateUnitConditionInfo(Unit* unit) = 0;
};
