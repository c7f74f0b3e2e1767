#pragma once
// Claiming a quest's reward: a complete normal or daily quest pays its reward into the player state
// and moves on (QuestInfo::getRewardProcess); a tower or ether reward reaches the board at once.
#include <string>

#include "game/Refusal.h"

class BattleBoard;
class QuestInfo;
class UserData;

namespace game {

struct QuestClaim {
  Refusal refusal = Refusal::kNone;
  // The reward as the quest showed it before the claim (a main quest's next level has another).
  int rewardKind = 0;
  double rewardAmount = 0;
  std::string rewardText;

  bool done() const { return refusal == Refusal::kNone; }
};

// Normal and daily quests pay a reward; the weekday quests open a battle instead.
bool paysQuestReward(const QuestInfo& quest);
// Whether the quest's reward can be claimed now: a complete quest that pays one.
bool canClaimQuestReward(const QuestInfo& quest);

// Pays the reward and moves the quest on; a tower hit point reward sets the board's own tower (when
// the board has one) and moves the stage quest goal, an ether capacity reward the board's capacity;
// the claimed-rewards counter and its achievements follow. Refused, with nothing changed, when the
// quest cannot be claimed.
QuestClaim claimQuestReward(UserData& user, QuestInfo& quest, BattleBoard* board);

}  // namespace game
