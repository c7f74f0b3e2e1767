#pragma once
// A player that needs no hands: once a simulated second it looks at the running screen and does
// what a patient player would, through the same operations the screens' buttons call — the title's
// start, the unit rows' level-ups, best equip for the fielded units, the item boxes on the ground,
// quest rewards, reward boxes (free ones, then what the crystals pay for), new units from the class
// cards it holds with the eight strongest fielded, and on the world map the state and the next
// stage to fight.
#include <cstddef>
#include <cstdint>
#include <string>

class BattleScene;

namespace bot {

struct StageClock;

class BotPlayer {
 public:
  explicit BotPlayer(StageClock& clock) : clock_(clock) {}

  // One look at the running scene; call once a simulated second.
  void act();

  // What the bot did, for the report.
  int64_t levelUps() const { return levelUps_; }
  int64_t boxesOpened() const { return boxesOpened_; }
  int64_t unitsAdded() const { return unitsAdded_; }
  int64_t questsClaimed() const { return questsClaimed_; }
  int64_t unitsFielded() const { return swaps_; }
  int64_t equipRounds() const { return equipRounds_; }

 private:
  void playStageBattle(BattleScene& screen);
  void pickNextStage(BattleScene& screen);
  void buyLevelUps(BattleScene& screen);
  void openBoxes(BattleScene& screen);
  void claimQuestRewards(BattleScene& screen);
  void addUnitsFromCards(BattleScene& screen);
  // The eight strongest units on the field, the rest on the bench.
  void fieldStrongest(BattleScene& screen);
  // Best equip for every fielded unit, whenever the inventory changed.
  void equipBest(BattleScene& screen);

  StageClock& clock_;
  int64_t levelUps_ = 0;
  int64_t boxesOpened_ = 0;
  int64_t unitsAdded_ = 0;
  int64_t questsClaimed_ = 0;
  int64_t swaps_ = 0;
  int64_t equipRounds_ = 0;
  size_t itemsSeen_ = 0;
  bool sawWorldMap_ = false;
};

}  // namespace bot
