#pragma once
// A player that needs no hands: once a simulated second it looks at the running screen and does
// what a patient player would, through the same operations the screens' buttons call — the title's
// start, the unit rows' level-ups, best equip for the fielded units, the item boxes on the ground,
// the battle skills as soon as they are ready, quest rewards, reward boxes (free ones, then the
// premium ones the crystals pay for), new units from the class cards it holds with the eight
// strongest fielded, skills as class levels allow them, class changes when a held card clearly
// beats a fielded unit's class, orbs beyond a reserve exchanged for gold, and on the world map the
// state and the next stage to fight.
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
  int64_t classChanges() const { return classChanges_; }
  int64_t exchanges() const { return exchanges_; }
  int64_t skillsLearned() const { return skillsLearned_; }
  int64_t skillsCast() const { return skillsCast_; }

 private:
  void playStageBattle(BattleScene& screen);
  // Every battle skill that is ready and paid for, cast at once.
  void castGlobalSkills(BattleScene& screen);
  void pickNextStage(BattleScene& screen);
  void buyLevelUps(BattleScene& screen);
  void openBoxes(BattleScene& screen);
  void claimQuestRewards(BattleScene& screen);
  void addUnitsFromCards(BattleScene& screen);
  // The eight strongest units on the field, the rest on the bench.
  void fieldStrongest(BattleScene& screen);
  // Best equip for every fielded unit, whenever the inventory changed.
  void equipBest(BattleScene& screen);
  // The skills the fielded units' class levels allow, paid with orbs (BotUpgrades.cpp).
  void learnSkills(BattleScene& screen);
  // Orbs beyond a reserve turned into gold at the shop's exchanges (BotUpgrades.cpp).
  void exchangeOrbs(BattleScene& screen);
  // Fielded units moved to a better class whenever a held card clearly beats theirs.
  void changeClasses(BattleScene& screen);

  StageClock& clock_;
  int64_t levelUps_ = 0;
  int64_t boxesOpened_ = 0;
  int64_t unitsAdded_ = 0;
  int64_t questsClaimed_ = 0;
  int64_t swaps_ = 0;
  int64_t equipRounds_ = 0;
  int64_t classChanges_ = 0;
  int64_t exchanges_ = 0;
  int64_t skillsLearned_ = 0;
  int64_t skillsCast_ = 0;
  int64_t skillLooks_ = 0;
  size_t itemsSeen_ = 0;
  bool sawWorldMap_ = false;
};

}  // namespace bot
